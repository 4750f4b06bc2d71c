// Building tidying plans: category folders, names, blocked entries, warnings, favourites.
#include "engine/plan/plan.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/execute/execute.hpp"
#include "engine/plan/plan_checks.hpp"
#include "engine/rules/category_folder.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

namespace fs = std::filesystem;
using testing::TempHome;
using testing::write_file;

// Messages written out in full here, so that a changed code, parameter or text shows.
const Msg kInvalidPath{"bloque.cheminInvalide", {}, "Chemin refusé pour raison de sécurité."};
// Expected messages are compared as a whole, code, parameters and text together, so a change of
// wording in the engine must be repeated here.
const Msg kOutsideRoot{"bloque.horsPerimetre", {}, "Destination hors du dossier autorisé."};
const Msg kRecursion{"bloque.recursion", {}, "Ce dossier serait déplacé à l'intérieur de lui-même."};
const Msg kLink{"bloque.lien", {}, "Les liens symboliques ne sont pas déplacés."};
const Msg kRecent{"avert.recent", {}, "Modifié il y a moins d'une minute."};
const Msg kSkip{"avert.collisionSkip", {}, "Un fichier porte déjà ce nom : sera laissé en place."};
const Msg kAsk{"avert.collisionAsk", {}, "Un fichier porte déjà ce nom : votre décision est requise."};

// The provider appears twice, as a parameter for a translated text and inside the ready-made
// sentence, and both must agree with what the plan produces.
Msg cloud(const std::string& provider) {
  return Msg{"avert.fichierCloud",
             {{"service", provider}},
             "Fichier synchronisé avec " + provider + " : le déplacement sera répercuté."};
}

// The name is the numbered one the file will receive, not the one it has now.
Msg keep_both(const std::string& name) {
  return Msg{"avert.collisionKeepBoth",
             {{"nom", name}},
             "Un fichier porte déjà ce nom : sera enregistré sous « " + name + " »."};
}

PlanOptions options_with(CollisionPolicy policy = CollisionPolicy::KeepBoth) {
  PlanOptions options;
  options.policy = policy;
  return options;
}

// A fixture folder "Bureau" whose items the tests describe as a scan would.
class PlanTest : public ::testing::Test {
 protected:
  // A sortable regular file of the analysed folder, created on disk too.
  ScanEntry file(const std::string& name, const std::string& category, std::uint64_t size = 10) {
    const std::string path = desk_ + "/" + name;
    // The file on disk gets exactly as many bytes as the entry claims, so totals computed from
    // entries match the real files.
    write_file(path, std::string(size, 'x'));
    ScanEntry entry;
    // Identifiers run e1, e2 and so on within one test. Tests use them to tell which entries came
    // through, and in which order.
    entry.id = "e" + std::to_string(++next_id_);
    entry.path = path;
    entry.name = name;
    entry.parent = desk_;
    entry.size = size;
    // A fixed date, unrelated to the one the disk gives the file just written. A test that really
    // executes the plan has to replace it.
    entry.modified_ms = 1'700'000'000'000;
    entry.kind = EntryKind::File;
    entry.category = category;
    return entry;
  }

  // A directory the scan left out as "non-empty-directory".
  ScanEntry directory(const std::string& name) {
    const std::string path = desk_ + "/" + name;
    // Writing a file inside creates the directory as well, and makes it truly non-empty, as the
    // ignore reason and child count below say.
    write_file(path + "/dedans.txt", "x");
    ScanEntry entry;
    entry.id = "e" + std::to_string(++next_id_);
    entry.path = path;
    entry.name = name;
    entry.parent = desk_;
    entry.kind = EntryKind::Directory;
    // With an ignore reason set, the entry is planned only if a test also lists its path in
    // explicit_directories. No category is set either.
    entry.ignored = IgnoreReason::NonEmptyDirectory;
    entry.child_count = 1;
    return entry;
  }

  ScanResult scan_of(std::vector<ScanEntry> entries, const std::string& folder = {}) {
    ScanResult scan;
    scan.location.id = "scan";
    // An empty argument stands for the fixture's own folder; tests pass another one to analyse a
    // different or an invalid location.
    scan.location.path = folder.empty() ? desk_ : folder;
    scan.location.label = "Bureau";
    scan.location.exists = true;
    scan.entries = std::move(entries);
    return scan;
  }

  Plan plan(const ScanResult& scan, const PlanOptions& options, const std::vector<std::string>& favourites = {}) {
    // Runs a build that is expected to succeed. EXPECT is used because ASSERT needs a function
    // returning void; after a failure an empty Plan is returned, so the caller's own size
    // assertion stops the test before it indexes entries.
    auto built = build_plan(scan, options, favourites);
    EXPECT_TRUE(built) << built.error().detail;
    return built ? std::move(*built) : Plan{};
  }

  TempHome home_;
  // Depends on home_ being declared above it, because members are initialised in declaration
  // order.
  std::string desk_ = home_.dir("Bureau");
  int next_id_ = 0;
};

bool looks_like_uuid_v4(const std::string& id) {
  // The length is checked first, which keeps the fixed positions below within the string. Position
  // 14 holds the version digit, 4 for a random identifier.
  if (id.size() != 36 || id[14] != '4') return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // Fails both ways: a dash in the wrong place and another character where a dash belongs.
    if (dash != (id[i] == '-')) return false;
    if (!dash && std::string_view("0123456789abcdef").find(id[i]) == std::string_view::npos) return false;
  }
  // The variant digit of such an identifier is 8, 9, a or b.
  return std::string_view("89ab").find(id[19]) != std::string_view::npos;
}

// ---- the ordinary case ----

TEST_F(PlanTest, FileGoesToItsCategoryFolderInTheAnalysedFolder) {
  ScanEntry photo = file("IMG_0001.JPG", "images", 2048);
  const Plan built = plan(scan_of({photo}), options_with(CollisionPolicy::Skip));

  ASSERT_EQ(built.entries.size(), 1u);
  const PlanEntry& entry = built.entries[0];
  EXPECT_EQ(entry.id, photo.id);
  EXPECT_EQ(entry.source, photo.path);
  EXPECT_EQ(entry.destination, desk_ + "/Images/IMG_0001.JPG");
  EXPECT_EQ(entry.name, "IMG_0001.JPG");
  EXPECT_EQ(entry.final_name, "IMG_0001.JPG");
  EXPECT_EQ(entry.category, "images");
  EXPECT_EQ(entry.size, 2048u);
  EXPECT_EQ(entry.modified_ms, photo.modified_ms);
  EXPECT_EQ(entry.kind, EntryKind::File);
  EXPECT_TRUE(entry.selected);
  EXPECT_FALSE(entry.collision);
  // The policy is copied to the entry even when nothing collides, since a collision may still
  // appear between the plan and its execution.
  EXPECT_EQ(entry.policy, CollisionPolicy::Skip);
  EXPECT_EQ(entry.matched_rule, std::nullopt);
  EXPECT_TRUE(entry.warnings.empty());
  EXPECT_EQ(entry.blocked, std::nullopt);

  EXPECT_TRUE(looks_like_uuid_v4(built.id)) << built.id;
  EXPECT_EQ(built.location_path, desk_);
  EXPECT_EQ(built.destination_root, desk_);
  EXPECT_TRUE(built.blocked.empty());
  EXPECT_EQ(built.collisions, 0u);
  EXPECT_EQ(built.total_size, 2048u);
  // A loose lower bound: it tells a real clock reading in milliseconds from zero or from a value
  // in seconds.
  EXPECT_GT(built.created_ms, 1'600'000'000'000);
  EXPECT_EQ(built.limited_to, std::nullopt);
  EXPECT_TRUE(built.extra_roots.empty());

  // Building twice from the same analysis must give a new identifier, so two plans can be told
  // apart even when their contents match.
  const Plan again = plan(scan_of({photo}), options_with(CollisionPolicy::Skip));
  EXPECT_NE(again.id, built.id);
}

// An analysis used up by the build gives the same plan as one it only reads, with blocked,
// left out, colliding and renamed entries among them.
TEST_F(PlanTest, PlanFromAnAnalysisUsedUpIsTheSame) {
  write_file(desk_ + "/Images/photo.jpg", "taken");
  ScanEntry link = file("lien", "images");
  link.kind = EntryKind::Symlink;
  ScanEntry hidden = file(".cache", "documents");
  hidden.ignored = IgnoreReason::Hidden;
  const ScanResult scan = scan_of({file("photo.jpg", "images"), file("rapport?.pdf", "pdf"), link, hidden,
                                   directory("Projet"), file("note.txt", "documents")});
  PlanOptions options = options_with();
  options.explicit_directories = {desk_ + "/Projet"};
  for (const CollisionPolicy policy : {CollisionPolicy::KeepBoth, CollisionPolicy::Ask}) {
    options.policy = policy;
    const Plan read = plan(scan, options);
    // The build below receives an rvalue and may empty it, so it gets a copy; scan itself is
    // needed intact for the next policy.
    ScanResult copy = scan;
    auto used_up = build_plan(std::move(copy), options, std::vector<std::string>{});
    ASSERT_TRUE(used_up);
    // The identifier and the creation time differ from one build to the next. They are copied over
    // so that the comparison covers everything else.
    used_up->id = read.id;
    used_up->created_ms = read.created_ms;
    EXPECT_EQ(*used_up, read);
    // Six entries go in and the hidden one is left out. The link is blocked, which leaves four
    // planned and one blocked.
    EXPECT_EQ(read.entries.size() + read.blocked.size(), 5u);
  }
}

TEST_F(PlanTest, FinalNameIsTheCleanedName) {
  const Plan built =
      plan(scan_of({file("rapport?.pdf", "pdf"), file("con.txt", "documents"), file("notes\x01.txt", "documents")}),
           options_with());
  ASSERT_EQ(built.entries.size(), 3u);
  EXPECT_EQ(built.entries[0].final_name, "rapport_.pdf");
  EXPECT_EQ(built.entries[0].destination, desk_ + "/PDF/rapport_.pdf");
  // The original name is kept beside the cleaned one, since the source on disk still bears it.
  EXPECT_EQ(built.entries[0].name, "rapport?.pdf");
  EXPECT_EQ(built.entries[1].final_name, "_con.txt");
  EXPECT_EQ(built.entries[2].destination, desk_ + "/Documents/notes_.txt");
}

// ---- the category folder ----

TEST_F(PlanTest, CategoryFolderFollowsNamesAliasesAndExistingFolders) {
  struct Case {
    const char* label;
    std::vector<std::string> existing_dirs;
    std::vector<std::string> existing_files;
    std::string category;
    std::vector<std::pair<std::string, std::string>> names;
    std::vector<std::pair<std::string, std::vector<std::string>>> aliases;
    std::string expected;
  };
  // Here the accent is a separate code point, bytes CC 81, after a plain E. When editing these
  // literals, do not put a hexadecimal digit right after \x81, or the escape would absorb it.
  const std::string decomposed_videos = "VIDE\xCC\x81OS";    // "VIDÉOS" with a combining accent
  const std::string decomposed_ete = "e\xCC\x81te\xCC\x81";  // "été" decomposed
  // The candidates are the user's name, the table's name and the aliases, each cleaned first. An
  // exact match of any candidate is looked for before a match that ignores case: with "Images" and
  // "photos" on disk and the user name "Photos", "Images" wins. A match returns the folder's own
  // spelling, so "IMAGES" or a decomposed "VIDÉOS" is reused instead of a near twin being created.
  // Accents are compared, so "Videos" does not serve for "Vidéos".
  const Case cases[] = {
      {"nothing there", {}, {}, "images", {}, {}, "Images"},
      {"alias matches an existing folder", {"photos"}, {}, "images", {}, {{"images", {"Photos"}}}, "photos"},
      {"no alias, other folder ignored", {"photos"}, {}, "images", {}, {}, "Images"},
      {"table folder in other case", {"IMAGES"}, {}, "images", {}, {}, "IMAGES"},
      {"exact match wins over case-insensitive", {"IMAGES", "Images", "images"}, {}, "images", {}, {}, "Images"},
      {"exact table folder beats user name in other case",
       {"Images", "photos"},
       {},
       "images",
       {{"images", "Photos"}},
       {},
       "Images"},
      {"a file is not a folder", {}, {"photos"}, "images", {}, {{"images", {"Photos"}}}, "Images"},
      {"user category without name", {}, {}, "factures", {}, {}, "À classer"},
      {"user category with name", {}, {}, "factures", {{"factures", "Mes factures"}}, {}, "Mes factures"},
      {"user name matched in other case",
       {"mes factures"},
       {},
       "factures",
       {{"factures", "Mes Factures"}},
       {},
       "mes factures"},
      {"blank user name falls back to the table", {}, {}, "images", {{"images", " \t "}}, {}, "Images"},
      {"user name keys are exact", {}, {}, "images", {{"Images", "Photos"}}, {}, "Images"},
      {"slash in user name cleaned", {}, {}, "factures", {{"factures", "Clients/2024"}}, {}, "Clients_2024"},
      {"control character in user name cleaned", {}, {}, "factures", {{"factures", "Fac\ttures"}}, {}, "Fac_tures"},
      {"alias cleaned before matching", {"Pho_tos"}, {}, "images", {}, {{"images", {"Pho:tos"}}}, "Pho_tos"},
      {"aliases of another key ignored", {"photos"}, {}, "images", {}, {{"videos", {"photos"}}}, "Images"},
      {"decomposed existing folder matches", {decomposed_videos}, {}, "videos", {}, {}, decomposed_videos},
      {"decomposed user name matches precomposed folder",
       {"ÉTÉ"},
       {},
       "personnel",
       {{"personnel", decomposed_ete}},
       {},
       "ÉTÉ"},
      {"accents still count", {"Videos"}, {}, "videos", {}, {}, "Vidéos"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case has a root of its own, otherwise folders made for one case would be found by the
    // next.
    const std::string root = home_.dir("racine" + std::to_string(++n));
    for (const std::string& dir : c.existing_dirs) fs::create_directory(root + "/" + dir);
    for (const std::string& name : c.existing_files) write_file(root + "/" + name, "x");
    PlanOptions options = options_with();
    options.destination_root = root;
    options.folder_names = c.names;
    options.folder_aliases = c.aliases;

    const Plan built = plan(scan_of({file("photo.jpg", c.category)}), options);
    ASSERT_EQ(built.entries.size(), 1u) << c.label;
    EXPECT_EQ(built.entries[0].destination, root + "/" + c.expected + "/photo.jpg") << c.label;
    // The category key stays as given, even when an unnamed user category is sent to the "À
    // classer" folder.
    EXPECT_EQ(built.entries[0].category, c.category) << c.label;
  }
}

TEST_F(PlanTest, LinkToAFolderIsNotAnExistingCategoryFolder) {
  const std::string elsewhere = home_.dir("ailleurs");
  // The link leads to a real directory under a name that matches the alias below. Reusing it would
  // send files outside the root, so it must count neither in the listing nor as a match.
  fs::create_directory_symlink(elsewhere, desk_ + "/photos");
  fs::create_directory(desk_ + "/Archives");
  fs::create_directory(desk_ + "/b");
  write_file(desk_ + "/fichier", "x");
  const ExistingFolders listed = existing_folders(desk_, 100);
  // The file and the link are missing from the list, and the order is by name, whatever order the
  // disk gives.
  EXPECT_EQ(listed.names, (std::vector<std::string>{"Archives", "b"}));
  EXPECT_TRUE(listed.complete);
  // A root that does not exist gives an empty list instead of an error, since a plan may aim at a
  // folder still to be created.
  EXPECT_TRUE(existing_folders(desk_ + "/absent", 100).names.empty());

  PlanOptions options = options_with();
  options.folder_aliases = {{"images", {"photos"}}};
  const Plan built = plan(scan_of({file("photo.jpg", "images")}), options);
  ASSERT_EQ(built.entries.size(), 1u);
  EXPECT_EQ(built.entries[0].destination, desk_ + "/Images/photo.jpg");
}

// A root of many items is read only up to a limit: past it, a candidate is looked up by
// its exact name, so an existing folder of that name is still reused, while a differently
// cased one is found only among the items listed.
TEST_F(PlanTest, ExistingFoldersOfALargeRootAreReadUpToALimit) {
  for (const std::string name : {"a", "b", "c", "d", "e", "f"}) fs::create_directory(desk_ + "/" + name);
  for (std::uint64_t limit : {0, 1, 5}) {
    const ExistingFolders cut = existing_folders(desk_, limit);
    // Six folders exist, so each of these limits cuts the listing. The flag must say so, because
    // an incomplete list cannot prove that a folder is absent.
    EXPECT_FALSE(cut.complete) << limit;
    EXPECT_EQ(cut.names.size(), limit) << limit;
  }
  // A limit equal to the number of items still counts as a whole reading: only an item beyond the
  // limit makes it incomplete.
  for (std::uint64_t limit : {6, 7}) {
    const ExistingFolders whole = existing_folders(desk_, limit);
    EXPECT_TRUE(whole.complete) << limit;
    EXPECT_EQ(whole.names, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"})) << limit;
  }

  // Images that go by an alias: the table's own folder, "Images", unless one exists.
  fs::create_directory(desk_ + "/Photos");
  fs::create_directory_symlink(home_.dir("ailleurs"), desk_ + "/Liens");
  write_file(desk_ + "/Clichés", "a file, not a folder");
  struct Case {
    const char* label;
    std::string alias;
    ExistingFolders listed;
    std::string expected;
  };
  // The listings are made up here, so each case controls what was read and what has to be looked
  // up on disk. "../Bureau" would in fact lead back to the analysed folder, so it has to be turned
  // down as a name, not because it is absent. In the last case "Photos" exists on disk, but a
  // complete listing without it is taken at its word.
  const std::vector<Case> cases{
      {"exact name past the limit", "Photos", {{}, false}, "Photos"},
      {"exact name listed", "Photos", {{"Photos"}, false}, "Photos"},
      {"other case listed", "photos", {{"Photos"}, false}, "Photos"},
      {"other case past the limit", "photos", {{}, false}, "Images"},
      {"a link is no folder", "Liens", {{}, false}, "Images"},
      {"a file is no folder", "Clichés", {{}, false}, "Images"},
      {"a name that is a path is not looked up", "../Bureau", {{}, false}, "Images"},
      {"the whole listing read: no lookup", "Photos", {{}, true}, "Images"},
  };
  for (const Case& c : cases) {
    PlanOptions options = options_with();
    options.folder_aliases = {{"images", {c.alias}}};
    CategoryFolders folders(options, c.listed, desk_);
    EXPECT_EQ(folders.folder_for("images"), c.expected) << c.label;
  }
}

// ---- the root ----

TEST_F(PlanTest, DestinationRootIsNormalisedAndMayNotExistYet) {
  PlanOptions options = options_with();
  // Neither "Rangement" nor "neuf" is created. The path is tidied as text, and the entry stays
  // selected although its folder does not exist.
  options.destination_root = home_.root() + "/./Rangement//neuf/";
  const Plan built = plan(scan_of({file("a.pdf", "pdf")}), options);
  EXPECT_EQ(built.destination_root, home_.root() + "/Rangement/neuf");
  EXPECT_EQ(built.location_path, desk_);
  ASSERT_EQ(built.entries.size(), 1u);
  EXPECT_EQ(built.entries[0].destination, home_.root() + "/Rangement/neuf/PDF/a.pdf");
  EXPECT_TRUE(built.entries[0].selected);
}

TEST_F(PlanTest, RelativeOrClimbingDestinationRootFailsTheBuild) {
  const ScanResult scan = scan_of({file("a.pdf", "pdf")});
  PlanOptions options = options_with();

  options.destination_root = "Bureau/rangé";
  auto relative = build_plan(scan, options, std::vector<std::string>{});
  ASSERT_FALSE(relative);
  // A chosen root that is relative fails the whole build, instead of yielding a plan in which each
  // entry is blocked.
  EXPECT_EQ(relative.error(), EngineError::invalid("Chemin non absolu refusé : Bureau/rangé"));

  // The second path is relative as well as climbing, and is still reported as outside the scope.
  // Both errors carry the text as it was chosen, before any tidying.
  for (const std::string& climbing : {desk_ + "/../ailleurs", std::string("../ailleurs")}) {
    options.destination_root = climbing;
    auto outside = build_plan(scan, options, std::vector<std::string>{});
    ASSERT_FALSE(outside) << climbing;
    EXPECT_EQ(outside.error(), EngineError::outside_scope(climbing));
  }
}

TEST_F(PlanTest, ItemAlreadyInItsCategoryFolderIsLeftOut) {
  // Analysing .../Images with the parent as root: photo.png is where it would go.
  const std::string images = home_.dir("Ana/Images");
  ScanEntry photo = file("photo.png", "images");
  // The fixture wrote the file in "Bureau"; only the entry is moved to "Images". Leaving it out
  // therefore rests on comparing the source path with the planned one, not on finding a file
  // there.
  photo.path = images + "/photo.png";
  photo.parent = images;
  ScanEntry text = file("note.txt", "documents");
  text.path = images + "/note.txt";
  text.parent = images;
  PlanOptions options = options_with();
  // With this root the category folder of an image is .../Ana/Images, the very folder being
  // analysed, so photo.png would land on itself. The note goes to a different folder and stays in
  // the plan.
  options.destination_root = home_.root() + "/Ana";

  const Plan built = plan(scan_of({photo, text}, images), options);
  ASSERT_EQ(built.entries.size(), 1u);
  EXPECT_EQ(built.entries[0].id, text.id);
  EXPECT_EQ(built.entries[0].destination, home_.root() + "/Ana/Documents/note.txt");
  // An item already in place is not blocked either: there is nothing to warn about, so it appears
  // in neither list.
  EXPECT_TRUE(built.blocked.empty());
}

// ---- which entries are planned ----

TEST_F(PlanTest, OnlySortableEntriesAndChosenDirectoriesArePlanned) {
  ScanEntry link = file("lien", "images");
  link.kind = EntryKind::Symlink;
  // A link as a scan delivers it has no category and carries an ignore reason. It is passed over
  // in silence, unlike the links in other tests, which are left sortable and end up blocked.
  link.category.reset();
  link.ignored = IgnoreReason::Symlink;
  ScanEntry hidden = file(".cache", "documents");
  hidden.category.reset();
  hidden.ignored = IgnoreReason::Hidden;
  ScanEntry chosen = directory("Projet");
  ScanEntry empty_chosen = directory("Vide");
  empty_chosen.ignored = IgnoreReason::EmptyDirectory;
  ScanEntry not_chosen = directory("Autre");
  ScanEntry slash_chosen = directory("Slash");  // listed with a trailing "/": not the same text
  ScanEntry sorted = directory("Images");
  // Listed among the chosen directories further down, yet still left out: being chosen lifts the
  // reasons "empty" and "non-empty" but not "already sorted".
  sorted.ignored = IgnoreReason::AlreadySorted;
  ScanEntry plain = file("a.pdf", "pdf");

  PlanOptions options = options_with();
  // Paths are matched as exact text, so the trailing separator makes the fourth one miss its
  // entry. The hidden file is listed too, and being listed does not bring it in.
  options.explicit_directories = {chosen.path, empty_chosen.path, slash_chosen.path + "/", sorted.path, hidden.path};
  const Plan built =
      plan(scan_of({link, hidden, chosen, empty_chosen, not_chosen, slash_chosen, sorted, plain}), options);

  // Left are the two chosen folders and the plain file, in the order of the scan, not in that of
  // explicit_directories.
  ASSERT_EQ(built.entries.size(), 3u);
  EXPECT_TRUE(built.blocked.empty());
  EXPECT_EQ(built.entries[0].id, chosen.id);
  // A directory has no category from the scan, so it is filed under the one for items still to be
  // sorted.
  EXPECT_EQ(built.entries[0].category, "a-classer");
  EXPECT_EQ(built.entries[0].destination, desk_ + "/À classer/Projet");
  EXPECT_EQ(built.entries[0].kind, EntryKind::Directory);
  EXPECT_TRUE(built.entries[0].selected);
  EXPECT_EQ(built.entries[1].id, empty_chosen.id);
  EXPECT_EQ(built.entries[1].destination, desk_ + "/À classer/Vide");
  EXPECT_EQ(built.entries[2].id, plain.id);
}

TEST_F(PlanTest, LinkAndRecursiveMoveAreBlocked) {
  ScanEntry link = file("raccourci", "documents");
  link.kind = EntryKind::Symlink;  // crafted: a scan never leaves a link sortable
  ScanEntry project = directory("Projet");
  ScanEntry plain = file("a.pdf", "pdf", 7);
  PlanOptions options = options_with();
  options.explicit_directories = {project.path};

  // The project is not part of this first scan, so its path in the options matches nothing and has
  // no effect.
  const Plan built = plan(scan_of({link, plain}), options);
  ASSERT_EQ(built.blocked.size(), 1u);
  EXPECT_EQ(built.blocked[0].id, link.id);
  EXPECT_EQ(built.blocked[0].blocked, kLink);
  EXPECT_FALSE(built.blocked[0].selected);
  // A blocked entry still carries the destination it would have had, so that it can be shown with
  // the reason.
  EXPECT_EQ(built.blocked[0].destination, desk_ + "/Documents/raccourci");
  // Only the plain file's 7 bytes count; the 10 bytes of the blocked link do not.
  EXPECT_EQ(built.total_size, 7u);

  // The root lies inside the folder being moved.
  options.destination_root = project.path + "/rangement";
  const Plan recursive = plan(scan_of({project, plain}), options);
  ASSERT_EQ(recursive.blocked.size(), 1u);
  EXPECT_EQ(recursive.blocked[0].id, project.id);
  EXPECT_EQ(recursive.blocked[0].blocked, kRecursion);
  EXPECT_EQ(recursive.blocked[0].destination, project.path + "/rangement/À classer/Projet");
  ASSERT_EQ(recursive.entries.size(), 1u);
  EXPECT_EQ(recursive.entries[0].id, plain.id);
}

TEST_F(PlanTest, BlockedReasonsComeInTheirOrder) {
  // These entries exist only in memory, since blocked_reason is called directly with a candidate
  // path and a root.
  ScanEntry dir;
  dir.path = "/a/Projet";
  dir.kind = EntryKind::Directory;
  ScanEntry link;
  link.path = "/a/lien";
  link.kind = EntryKind::Symlink;
  ScanEntry plain;
  plain.path = "/a/Projet";
  plain.kind = EntryKind::File;
  struct Case {
    const ScanEntry* entry;
    std::string candidate;
    std::string root;
    std::optional<Msg> expected;
  };
  // When several reasons apply, the first wins: invalid path, then outside the root, then
  // recursion, then link. A link sent to "/a/../b/x" is thus reported as invalid, not as a link.
  // "/a/Projets/Projet" begins with the text "/a/Projet" but is not inside it. A directory sent
  // exactly onto itself counts as recursion, because a path is inside itself.
  const Case cases[] = {
      {&plain, "/a/Documents/x", "/a", std::nullopt},
      {&plain, "a/Documents/x", "a", kInvalidPath},
      {&link, "/a/../b/x", "/a", kInvalidPath},
      {&link, "/b/Documents/lien", "/a", kOutsideRoot},
      {&plain, "/ab/x", "/a", kOutsideRoot},  // a text prefix is not containment
      {&dir, "/a/Projet/sous/Projet", "/a", kRecursion},
      {&dir, "/a/Projet", "/a", kRecursion},
      {&plain, "/a/Projet/sous/x", "/a", std::nullopt},  // only a directory can contain itself
      {&dir, "/a/Projets/Projet", "/a", std::nullopt},
      {&link, "/a/Documents/lien", "/a", kLink},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(blocked_reason(*c.entry, c.candidate, c.root), c.expected) << c.candidate;
  }
}

TEST_F(PlanTest, AnalysedFolderThatIsNotAbsoluteBlocksEverything) {
  ScanEntry entry = file("a.pdf", "pdf");
  entry.path = "Bureau/a.pdf";
  // No root was chosen, so the analysed folder serves as root just as it is. The build succeeds
  // and blocks the entry, whereas a relative root chosen in the options makes it fail.
  const Plan built = plan(scan_of({entry}, "Bureau"), options_with());
  EXPECT_TRUE(built.entries.empty());
  ASSERT_EQ(built.blocked.size(), 1u);
  EXPECT_EQ(built.blocked[0].blocked, kInvalidPath);
  // An invalid destination is not reported as a collision.
  EXPECT_FALSE(built.blocked[0].collision);
  EXPECT_EQ(built.destination_root, "Bureau");
}

// ---- warnings and collisions ----

TEST_F(PlanTest, WarningsFollowTheRiskOrderThenTheCollision) {
  ScanEntry synced = file("photo.jpg", "images");
  synced.risks = {Risk::cloud("Dropbox"), Risk{RiskKind::RecentlyModified, {}}};
  ScanEntry recent = file("b.jpg", "images");
  // The external volume risk has no message of its own here, so this entry ends with a single
  // warning.
  recent.risks = {Risk{RiskKind::RecentlyModified, {}}, Risk{RiskKind::ExternalVolume, {}}};
  // Puts a file where the synced photo would go, so that the collision warning has to follow the
  // two risk warnings.
  write_file(desk_ + "/Images/photo.jpg", "ancienne");

  const Plan built = plan(scan_of({synced, recent}), options_with(CollisionPolicy::Skip));
  ASSERT_EQ(built.entries.size(), 2u);
  EXPECT_EQ(built.entries[0].warnings, (std::vector<Msg>{cloud("Dropbox"), kRecent, kSkip}));
  EXPECT_EQ(built.entries[1].warnings, (std::vector<Msg>{kRecent}));
}

// A file whose name says a browser or a torrent client is still writing it is planned but
// left unticked with its warning; a name that only contains such an ending is not one.
TEST_F(PlanTest, DownloadsInProgressAreLeftUntickedWithTheirWarning) {
  const Msg downloading{"avert.telechargement", {}, "Téléchargement en cours"};
  struct Case {
    std::string name;
    bool in_progress;
  };
  // The ending must be the last extension and is compared without regard to case. "film.part.mkv"
  // has it in the middle, and "part" alone has no dot before it, so neither counts as a download
  // in progress.
  const Case cases[] = {
      {"film.mkv.part", true},   {"setup.exe.crdownload", true}, {"page.html.download", true},
      {"iso.img.partial", true}, {"notes.pdf.opdownload", true}, {"serie.mkv.!qB", true},
      {"album.zip.!ut", true},   {"FILM.MKV.PART", true},        {"Setup.CrDownload", true},
      {"x.!QB", true},           {"rapport.partiel.pdf", false}, {"part", false},
      {"download.pdf", false},   {"film.part.mkv", false},       {"photo.jpg", false},
  };
  std::vector<ScanEntry> entries;
  for (const Case& c : cases) entries.push_back(file(c.name, "a-classer"));
  ScanEntry recent = file("video.mp4.part", "a-classer");
  recent.risks = {Risk{RiskKind::RecentlyModified, {}}};
  entries.push_back(recent);

  const Plan built = plan(scan_of(entries), options_with());
  // An unfinished download stays among the entries rather than the blocked ones, so the user can
  // still tick it.
  ASSERT_EQ(built.entries.size(), std::size(cases) + 1);
  std::uint64_t selected_size = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const PlanEntry& entry = built.entries[i];
    EXPECT_EQ(entry.name, cases[i].name);
    EXPECT_EQ(entry.selected, !cases[i].in_progress);
    EXPECT_EQ(entry.blocked, std::nullopt);
    EXPECT_EQ(entry.warnings, cases[i].in_progress ? std::vector<Msg>{downloading} : std::vector<Msg>{});
    // Adds up what should count: five of the names are ordinary files of 10 bytes each, so the
    // plan's total must be 50.
    if (entry.selected) selected_size += entry.size;
  }
  // The risk warnings come first, then the download's.
  EXPECT_FALSE(built.entries.back().selected);
  EXPECT_EQ(built.entries.back().warnings, (std::vector<Msg>{kRecent, downloading}));
  EXPECT_EQ(built.total_size, selected_size);
}

// A folder moved as a whole was chosen by hand, whatever its name; a hidden ".x.part" is
// left out by the scan and never reaches the plan.
TEST_F(PlanTest, TheDownloadRuleConcernsFilesOnly) {
  ScanEntry folder = directory("x.part");
  ScanEntry hidden = file(".x.part", "a-classer");
  hidden.ignored = IgnoreReason::Hidden;
  PlanOptions options = options_with();
  options.explicit_directories = {folder.path};

  const Plan built = plan(scan_of({folder, hidden}), options);
  ASSERT_EQ(built.entries.size(), 1u);
  EXPECT_EQ(built.entries[0].name, "x.part");
  // The same ending on a file would clear this flag and add a warning.
  EXPECT_TRUE(built.entries[0].selected);
  EXPECT_TRUE(built.entries[0].warnings.empty());
}

TEST_F(PlanTest, CollisionPoliciesDecideNameWarningAndSelection) {
  struct Case {
    CollisionPolicy policy;
    std::string final_name;
    std::vector<Msg> warnings;
    bool selected;
  };
  // KeepBoth changes the name and stays ticked. Skip keeps the name and stays ticked too, its
  // warning saying that the file will be left in place. Ask unticks the entry until the user
  // decides.
  const Case cases[] = {
      {CollisionPolicy::KeepBoth, "photo (3).jpg", {keep_both("photo (3).jpg")}, true},
      {CollisionPolicy::Skip, "photo.jpg", {kSkip}, true},
      {CollisionPolicy::Ask, "photo.jpg", {kAsk}, false},
  };
  write_file(desk_ + "/Images/photo.jpg", "ancienne");
  // With number 2 taken as well, KeepBoth has to reach 3, which shows that it tests each numbered
  // name against the disk.
  write_file(desk_ + "/Images/photo (2).jpg", "ancienne");
  const ScanResult scan = scan_of({file("photo.jpg", "images", 5), file("autre.jpg", "images", 3)});
  for (const Case& c : cases) {
    const Plan built = plan(scan, options_with(c.policy));
    ASSERT_EQ(built.entries.size(), 2u);
    const PlanEntry& entry = built.entries[0];
    EXPECT_TRUE(entry.collision);
    EXPECT_EQ(entry.policy, c.policy);
    EXPECT_EQ(entry.final_name, c.final_name);
    EXPECT_EQ(entry.destination, desk_ + "/Images/" + c.final_name);
    EXPECT_EQ(entry.warnings, c.warnings);
    EXPECT_EQ(entry.selected, c.selected);
    EXPECT_FALSE(built.entries[1].collision);
    EXPECT_EQ(built.collisions, 1u);
    // The total follows the ticked entries: 5 + 3 = 8 bytes, or only the 3 of the other image when
    // the collision awaits a decision.
    EXPECT_EQ(built.total_size, c.selected ? 8u : 3u);
  }
}

TEST_F(PlanTest, KeepBothNumbersBeforeTheWholeExtension) {
  write_file(desk_ + "/Archives/sauvegarde.TAR.GZ", "x");
  write_file(desk_ + "/Documents/README", "x");
  // A dangling link still takes the name.
  fs::create_directories(desk_ + "/PDF");
  // The folder is created just before because making a link does not create its parents. The
  // target is absent, so the name counts as taken only if the link itself is examined.
  fs::create_symlink(desk_ + "/nulle-part", desk_ + "/PDF/lettre.pdf");
  const Plan built =
      plan(scan_of({file("sauvegarde.TAR.GZ", "archives"), file("README", "documents"), file("lettre.pdf", "pdf")}),
           options_with());
  ASSERT_EQ(built.entries.size(), 3u);
  EXPECT_EQ(built.entries[0].final_name, "sauvegarde (2).TAR.GZ");
  EXPECT_EQ(built.entries[1].final_name, "README (2)");
  EXPECT_EQ(built.entries[2].final_name, "lettre (2).pdf");
  EXPECT_EQ(built.collisions, 3u);
  // Called directly, keep_both_name must agree with the name the plan chose for the same folder.
  EXPECT_EQ(keep_both_name(desk_ + "/Documents", "README"), "README (2)");
}

TEST_F(PlanTest, PreviewAndExecutionChooseTheSameNumberedName) {
  // "x.pdf" is taken and a dangling link already holds "x (2).pdf": both the preview and
  // the move must pass over it.
  write_file(desk_ + "/PDF/x.pdf", "earlier");
  fs::create_symlink(desk_ + "/nulle-part", desk_ + "/PDF/x (2).pdf");
  ScanEntry x = file("x.pdf", "pdf");
  x.modified_ms = 0;  // the fixture's date is not the file's; unknown is not compared
  Plan built = plan(scan_of({x}), options_with());
  ASSERT_EQ(built.entries.size(), 1u);
  EXPECT_EQ(built.entries[0].final_name, "x (3).pdf");

  // Cancellation is never requested; the flag has to outlive the call that reads it.
  CancelFlag never{false};
  const auto result = execute_plan(built, home_.data_home() + "/ZEV Clarova/clarova.sqlite", never, {});
  ASSERT_TRUE(result) << result.error().display();
  EXPECT_EQ(result->succeeded, 1u) << (result->errors.empty() ? "" : result->errors[0].text);
  // The 10 bytes are those the fixture wrote, which proves that the source itself arrived under
  // the previewed name. The checks after it make sure that neither occupant was replaced.
  EXPECT_EQ(testing::read_file(desk_ + "/PDF/x (3).pdf"), std::string(10, 'x'));
  EXPECT_EQ(testing::read_file(desk_ + "/PDF/x.pdf"), "earlier");
  EXPECT_TRUE(fs::is_symlink(desk_ + "/PDF/x (2).pdf"));
}

TEST_F(PlanTest, EntriesOfOnePlanAreComparedWithTheDiskOnly) {
  // Both names clean to "rapport_.pdf": the plan does not treat them as colliding.
  const Plan built =
      plan(scan_of({file("rapport?.pdf", "pdf"), file("rapport:.pdf", "pdf")}), options_with(CollisionPolicy::Ask));
  ASSERT_EQ(built.entries.size(), 2u);
  // Both "?" and ":" are cleaned to "_", so two sources share one destination. Under the Ask
  // policy a collision would untick the entry, yet both stay ticked because nothing is on disk
  // yet.
  for (const PlanEntry& entry : built.entries) {
    EXPECT_EQ(entry.destination, desk_ + "/PDF/rapport_.pdf");
    EXPECT_FALSE(entry.collision);
    EXPECT_TRUE(entry.selected);
  }
  EXPECT_EQ(built.collisions, 0u);
}

TEST_F(PlanTest, BlockedEntryCollisionIsCountedButNeverSelected) {
  ScanEntry link = file("lien.txt", "documents");
  link.kind = EntryKind::Symlink;
  write_file(desk_ + "/Documents/lien.txt", "x");
  // Skip would normally leave a colliding entry ticked, so the cleared selection below comes from
  // the blocking alone.
  const Plan built = plan(scan_of({link}), options_with(CollisionPolicy::Skip));
  ASSERT_EQ(built.blocked.size(), 1u);
  EXPECT_TRUE(built.blocked[0].collision);
  EXPECT_EQ(built.blocked[0].warnings, (std::vector<Msg>{kSkip}));
  EXPECT_FALSE(built.blocked[0].selected);
  // The count covers blocked entries as well as planned ones, while the total size leaves them
  // out.
  EXPECT_EQ(built.collisions, 1u);
  EXPECT_EQ(built.total_size, 0u);
}

// ---- the selection limit ----

TEST_F(PlanTest, SelectionLimitSkipsBlockedEntriesAndOpenCollisions) {
  // Each size fills a decimal place of its own, so a total tells which entries were counted: 430
  // can only be 30 + 400, the files c and d.
  ScanEntry asked = file("pris.pdf", "pdf", 1);
  write_file(desk_ + "/PDF/pris.pdf", "x");
  ScanEntry link = file("lien", "documents", 2);
  link.kind = EntryKind::Symlink;
  ScanEntry c = file("c.pdf", "pdf", 30);
  ScanEntry d = file("d.pdf", "pdf", 400);
  ScanEntry e = file("e.pdf", "pdf", 5000);
  ScanEntry f = file("f.pdf", "pdf", 60000);
  const ScanResult scan = scan_of({asked, link, c, d, e, f});

  PlanOptions options = options_with(CollisionPolicy::Ask);
  options.max_selected = 2;
  const Plan limited = plan(scan, options);
  // The blocked link is held apart, leaving five entries, of which the first is unticked because
  // its collision awaits an answer.
  ASSERT_EQ(limited.entries.size(), 5u);
  std::vector<std::string> selected;
  for (const PlanEntry& entry : limited.entries) {
    if (entry.selected) selected.push_back(entry.id);
  }
  // The limit goes to the first entries that can be ticked, in scan order. Neither the open
  // collision nor the blocked link uses up a place.
  EXPECT_EQ(selected, (std::vector<std::string>{c.id, d.id}));
  EXPECT_EQ(limited.limited_to, 2u);
  EXPECT_EQ(limited.total_size, 430u);

  options.max_selected = 10;
  const Plan roomy = plan(scan, options);
  EXPECT_EQ(roomy.limited_to, std::nullopt);
  // The four free files: 30 + 400 + 5000 + 60000. The colliding file's single byte is missing from
  // it.
  EXPECT_EQ(roomy.total_size, 65430u);

  options.max_selected = 5;  // exactly the number of entries: no limit to report
  EXPECT_EQ(plan(scan, options).limited_to, std::nullopt);
  // Zero is a limit like another, not a way to say "no limit": it is reported and nothing stays
  // ticked.
  options.max_selected = 0;
  const Plan none = plan(scan, options);
  EXPECT_EQ(none.limited_to, 0u);
  EXPECT_EQ(none.total_size, 0u);
}

// ---- destinations among the favourites ----

class PlanDestinationTest : public PlanTest {
 protected:
  void SetUp() override {
    // Plans report favourite folders with links resolved, so the expected paths are resolved too;
    // the temporary root may itself contain a link.
    projets_ = fs::canonical(home_.dir("Projets")).string();
    const std::string photos = home_.dir("Médias/Photos");
    // A second way to the photos folder, to test that a favourite is recognised by where a path
    // leads rather than by its text.
    fs::create_directory_symlink(photos, home_.root() + "/vers-photos");
    photos_link_ = home_.root() + "/vers-photos";
    photos_ = fs::canonical(photos).string();
  }

  std::string projets_;
  std::string photos_;
  std::string photos_link_;
};

TEST_F(PlanDestinationTest, ChosenFavouriteFoldersReceiveTheirEntries) {
  ScanEntry a = file("a.pdf", "pdf");
  ScanEntry b = file("b?.jpg", "images");
  ScanEntry c = file("c.pdf", "pdf");
  ScanEntry d = file("d.pdf", "pdf");
  write_file(projets_ + "/c.pdf", "x");
  PlanOptions options = options_with(CollisionPolicy::Skip);
  // The choices are listed in another order than the entries, and two of them differ from the
  // favourites as text: one goes through the link, the other ends in "/./".
  options.destinations = {{b.path, photos_link_}, {a.path, projets_ + "/./"}, {c.path, projets_}};

  const Plan built = plan(scan_of({a, b, c, d}), options, {photos_, projets_});
  ASSERT_EQ(built.entries.size(), 4u);
  EXPECT_EQ(built.entries[0].destination, projets_ + "/a.pdf");
  EXPECT_EQ(built.entries[0].category, "pdf");
  // The cleaned name is used here as well, and the file goes straight into the favourite without a
  // category folder.
  EXPECT_EQ(built.entries[1].destination, photos_ + "/b_.jpg");
  EXPECT_TRUE(built.entries[2].collision);
  EXPECT_EQ(built.entries[2].warnings, (std::vector<Msg>{kSkip}));
  // An entry without a choice of its own keeps to its category folder under the ordinary root.
  EXPECT_EQ(built.entries[3].destination, desk_ + "/PDF/d.pdf");
  // Each favourite appears once although two files go to "Projets", and the order is that of the
  // entries, not of the choices.
  EXPECT_EQ(built.extra_roots, (std::vector<std::string>{projets_, photos_}));
  EXPECT_EQ(built.destination_root, desk_);
}

TEST_F(PlanDestinationTest, FolderThatIsNoFavouriteFailsTheBuild) {
  ScanEntry a = file("a.pdf", "pdf");
  const ScanResult scan = scan_of({a});
  const std::vector<std::string> favourites{projets_};
  const std::string not_favourite = home_.dir("Autre");
  const std::string absent = home_.root() + "/absent";
  // A favourite stands for that one folder: a subfolder of it is refused like any other folder.
  const std::string inside_favourite = home_.dir("Projets/sous");
  for (const std::string& folder : {not_favourite, absent, inside_favourite, std::string("Projets")}) {
    PlanOptions options = options_with();
    // The folder under test sits between a valid choice and another invalid one, so the error must
    // name the first bad folder. One bad choice fails the whole build rather than falling back to
    // the category folder.
    options.destinations = {{a.path, projets_}, {a.path, folder}, {"/autre", absent + "2"}};
    auto built = build_plan(scan, options, favourites);
    ASSERT_FALSE(built) << folder;
    EXPECT_EQ(built.error(), EngineError::outside_scope(folder));
  }
}

TEST_F(PlanDestinationTest, EntryAlreadyInItsFavouriteIsLeftOut) {
  ScanEntry a = file("a.pdf", "pdf");
  a.path = projets_ + "/a.pdf";
  PlanOptions options = options_with();
  options.destinations = {{a.path, projets_}};
  const Plan built = plan(scan_of({a}), options, {projets_});
  EXPECT_TRUE(built.entries.empty());
  // A favourite is listed as an extra root only if a planned entry goes there, and the single
  // entry was left out.
  EXPECT_TRUE(built.extra_roots.empty());
}

TEST_F(PlanDestinationTest, JournalSuppliesTheFavourites) {
  auto journal = Journal::open(home_.data_home() + "/ZEV Clarova/clarova.sqlite");
  ASSERT_TRUE(journal) << journal.error().detail;
  ScanEntry a = file("a.pdf", "pdf");
  const ScanResult scan = scan_of({a});

  // Without a chosen destination, an empty list of favourites is no obstacle: the journal holds
  // none yet and the build succeeds.
  auto no_destination = build_plan(scan, options_with(), *journal);
  ASSERT_TRUE(no_destination);
  EXPECT_EQ(no_destination->entries.at(0).destination, desk_ + "/PDF/a.pdf");

  PlanOptions options = options_with();
  options.destinations = {{a.path, photos_}};
  auto without_favourites = build_plan(scan, options, *journal);
  ASSERT_FALSE(without_favourites);
  EXPECT_EQ(without_favourites.error(), EngineError::outside_scope(photos_));

  // The favourite is stored by its link while the option names the resolved folder, so the build
  // must resolve the stored path before comparing. The setting is read at each build: the same
  // call failed just before.
  ASSERT_TRUE(journal->set_setting("favoris", "[{\"path\": \"" + photos_link_ + "\", \"label\": \"Photos\"}]"));
  auto with_favourite = build_plan(scan, options, *journal);
  ASSERT_TRUE(with_favourite) << with_favourite.error().detail;
  EXPECT_EQ(with_favourite->entries.at(0).destination, photos_ + "/a.pdf");
  EXPECT_EQ(with_favourite->extra_roots, (std::vector<std::string>{photos_}));
}

// ---- the record ----

TEST_F(PlanTest, PlanSurvivesItsJsonForm) {
  ScanEntry synced = file("photo.jpg", "images", 12);
  synced.risks = {Risk::cloud("OneDrive")};
  write_file(desk_ + "/Images/photo.jpg", "x");
  ScanEntry link = file("lien", "documents");
  link.kind = EntryKind::Symlink;
  ScanEntry other = file("b.pdf", "pdf");
  const std::string favourite = fs::canonical(home_.dir("Favori")).string();
  PlanOptions options = options_with(CollisionPolicy::KeepBoth);
  // Three entries are planned and one may be ticked, which gives limited_to a value to carry
  // through the JSON form.
  options.max_selected = 1;
  options.destinations = {{other.path, favourite}};

  const Plan built = plan(scan_of({synced, link, other, file("c.txt", "documents")}), options, {favourite});
  // These checks make sure that the optional parts are filled in. A field left empty could be lost
  // in the JSON form without the final comparison noticing.
  ASSERT_EQ(built.limited_to, 1u);
  ASSERT_EQ(built.extra_roots.size(), 1u);
  ASSERT_EQ(built.blocked.size(), 1u);
  ASSERT_EQ(built.entries[0].warnings.size(), 2u);

  // The plan goes through actual text and back, so escaping and number formatting are tested along
  // with the field names.
  auto parsed = json::parse(json::dump(to_json(built), 2));
  ASSERT_TRUE(parsed) << parsed.error().detail;
  auto read = plan_from_json(*parsed);
  ASSERT_TRUE(read) << read.error().detail;
  EXPECT_EQ(*read, built);
}

}  // namespace
}  // namespace clarova
