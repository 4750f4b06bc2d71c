// The folder scan on real folders: each item's entry, what is left alone, progress, cancelling.
#include "engine/scan/scan.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/environment.hpp"
#include "engine/scan/scan_entry_builder.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::make_dirs;
using testing::set_mtime_ms;
using testing::write_file;

// Runs scan_location and count_sortable over real files, folders, links and a FIFO made in a
// temporary home, then checks the entries, summary, warnings, errors and progress events that come
// back. The fixture's helpers create items under folder_, scan() scans that folder and gathers the
// events, and entry() finds an item by name. These helpers share folder_, so a test that wants
// another folder reassigns it before creating items. Tests that need the error itself or another
// path call scan_location directly. The listing order is left open, so checks go by name or by an
// entry's position.
constexpr std::int64_t long_ago = 1'600'000'000'000;  // September 2020

// Risks are compared whole, so this value also pins the empty second field of a recently modified
// risk.
const Risk recent{RiskKind::RecentlyModified, {}};

// GoogleTest builds a new fixture for each test, so no item made by one test is seen by another.
// Both flags stay false; the cancelling test uses a flag of its own.
class ScanTest : public ::testing::Test {
 protected:
  CancelFlag never_{false};
  CancelFlag cancel_{false};
  // A file (or folder) dated long ago, so that no "recently-modified" risk blurs the checks.
  std::string file(const std::string& name, std::string_view content = "", std::int64_t modified = long_ago) {
    // The name may hold a slash, as in "plein/un", to put the file inside a sub-folder of the
    // scanned folder.
    const std::string path = folder_ + "/" + name;
    write_file(path, content);
    // The date must be set after the content, since writing the file moves its modification time
    // to now.
    set_mtime_ms(path, modified);
    return path;
  }
  // No date is set on the folder, so the tests on sub-folders leave its risks unchecked.
  std::string dir(const std::string& name) {
    const std::string path = folder_ + "/" + name;
    make_dirs(path);
    return path;
  }
  // The target is stored as text and need not exist, which is how a dangling link is made. EXPECT
  // is used because an ASSERT cannot return from a function that gives back a value.
  std::string link(const std::string& name, const std::string& target) {
    const std::string path = folder_ + "/" + name;
    EXPECT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    return path;
  }

  // Returns the scan's result, or an empty ScanResult after recording a failure, so the caller's
  // own checks still run. The error text is read only when the check fails, since GoogleTest
  // evaluates the streamed part only then.
  ScanResult scan(const ScanOptions& options = {}, std::vector<ProgressEvent>* events = nullptr) {
    ProgressSink sink;
    // With no vector given the sink stays empty, so such calls also cover a scan without a
    // listener. The lambda appends and never clears, so a vector used for two scans must be
    // emptied in between.
    if (events != nullptr) sink = [events](const ProgressEvent& event) { events->push_back(event); };
    auto result = scan_location(folder_, options, cancel_, sink);
    EXPECT_TRUE(result) << result.error().detail;
    return result ? std::move(*result) : ScanResult{};
  }

  // The reference points into the given result, which must therefore be a named object that
  // outlives it and not a temporary.
  static const ScanEntry& entry(const ScanResult& result, std::string_view name) {
    for (const ScanEntry& e : result.entries)
      if (e.name == name) return e;
    ADD_FAILURE() << "no entry " << name;
    // Static, so that the reference returned for a missing name stays valid. The failure above is
    // not fatal, and the test goes on with a default entry.
    static const ScanEntry none;
    return none;
  }

  // Must be declared before folder_: members are initialised in declaration order, and folder_ is
  // built from home_.
  testing::TempHome home_;
  std::string folder_ = home_.dir("Bureau");
};

TEST_F(ScanTest, EmptyFolder) {
  std::vector<ProgressEvent> events;
  const ScanResult result = scan({}, &events);
  EXPECT_EQ(result.location.id, "scan");
  EXPECT_EQ(result.location.path, folder_);
  EXPECT_EQ(result.location.label, "Bureau");
  EXPECT_FALSE(result.location.system_detected);
  EXPECT_TRUE(result.location.exists);
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_TRUE(result.entries.empty());
  const ScanSummary& s = result.summary;
  // The duration differs from run to run, so it is copied from the result itself and every other
  // field is compared exactly.
  EXPECT_EQ(s, (ScanSummary{0, 0, 0, 0, 0, {}, s.duration_ms, std::nullopt}));
  // An empty list must be written as [] and not as null.
  EXPECT_EQ(to_json(s)["by_category"], Json::array());
  // The closing event is sent even when there was nothing to scan.
  EXPECT_EQ(events, (std::vector<ProgressEvent>{{"analyse-terminee", 0, 0, ""}}));
}

TEST_F(ScanTest, OneFileIsDescribedInFull) {
  const std::string path = file("Facture EDF.PDF", "0123456789");
  const ScanResult result = scan();
  ASSERT_EQ(result.entries.size(), 1u);
  // The whole entry is compared, so the fields not set below, such as ignored, child_count and
  // risks, must still hold their defaults.
  ScanEntry expected;
  expected.id = "e1";
  expected.path = path;
  expected.name = "Facture EDF.PDF";
  expected.parent = folder_;
  expected.extension = "pdf";
  expected.mime = "application/pdf";
  expected.size = 10;
  expected.modified_ms = long_ago;
  expected.kind = EntryKind::File;
  expected.category = "administratif";  // the name rule comes before the PDF rule
  EXPECT_EQ(result.entries[0], expected);
  const ScanSummary& s = result.summary;
  EXPECT_EQ(s, (ScanSummary{1, 0, 0, 10, 1, {{"administratif", 1, 10}}, s.duration_ms, std::nullopt}));
}

TEST_F(ScanTest, ExtensionIsTheLowerCaseTextAfterTheLastDot) {
  // A dot at the very start opens no extension, so ".env" has none, but in "..x" the last dot is
  // the second character and gives "x". "fin." yields an empty string, which is distinct from
  // having no extension. "ÉPS" shows that lower-casing goes beyond ASCII.
  const std::pair<std::string_view, std::optional<std::string>> cases[] = {
      {"Facture EDF.PDF", "pdf"},
      {"archive.tar.gz", "gz"},
      {".env", std::nullopt},
      {".bashrc.bak", "bak"},
      {"..x", "x"},
      {"fin.", ""},
      {"Makefile", std::nullopt},
      {"ÉTÉ.ÉPS", "éps"},
      {"a.B c", "b c"},
  };
  for (const auto& [name, extension] : cases) EXPECT_EQ(scan_extension(name), extension) << name;
}

TEST_F(ScanTest, StopsAtTheEntryLimit) {
  // Five items against a limit of four, the smallest case in which one is left out.
  for (const char* name : {"a", "b", "c", "d", "e"}) file(name);
  ScanOptions options;
  options.entry_limit = 4;
  std::vector<ProgressEvent> events;
  const ScanResult result = scan(options, &events);

  ASSERT_EQ(result.entries.size(), 4u);
  // Which four files are kept depends on the listing order, so only their numbering, e1 to e4, is
  // checked.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(result.entries[i].id, "e" + std::to_string(i + 1));
  EXPECT_EQ(result.summary.truncated_at, 4u);
  EXPECT_EQ(result.summary.files, 4u);
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0],
            (Msg{"avert.tronque", {{"n", "4"}}, "Analyse limitée aux 4 premiers éléments pour préserver la mémoire."}));
  // The closing event counts all five items found, although only four became entries.
  EXPECT_EQ(events, (std::vector<ProgressEvent>{{"analyse-terminee", 5, 5, ""}}));

  options.entry_limit = 5;  // exactly as many items as the limit: nothing left out
  // The sink appends, so without this the closing event of the first scan would still be in the
  // list.
  events.clear();
  const ScanResult full = scan(options, &events);
  EXPECT_EQ(full.entries.size(), 5u);
  EXPECT_EQ(full.summary.truncated_at, std::nullopt);
  EXPECT_TRUE(full.warnings.empty());
  EXPECT_EQ(events, (std::vector<ProgressEvent>{{"analyse-terminee", 5, 5, ""}}));

  options.entry_limit = std::nullopt;
  EXPECT_EQ(scan(options).entries.size(), 5u);
  EXPECT_EQ(ScanOptions{}.entry_limit, 50000u);
}

// Each left-alone item has one expected reason, and several would fit more than one, which pins
// the order of the tests. For example, ".git" is hidden and empty, yet it is reported as a system
// item.
TEST_F(ScanTest, ItemsLeftAloneAndWhy) {
  file("Thumbs.db");
  file("desktop.ini");
  // macOS keeps a folder's custom icon in a file whose name ends with a carriage return, so the
  // name has to be matched with that character.
  file("Icon\r");
  file(".DS_Store");  // hidden and system: the system test comes first
  file(".env");
  file("Raccourci.LNK");
  file("site.url");
  file("programme.desktop");
  dir("node_modules/paquet");
  dir("$RECYCLE.BIN");
  dir("System Volume Information");
  file("AUTORUN.INF");
  dir(".git");
  // With the file below, this gives ".secret" two direct children, which are counted although the
  // folder itself is ignored as hidden.
  dir(".secret/a");
  file(".secret/b");
  file("garde.txt");

  const ScanResult result = scan();
  const std::pair<std::string_view, IgnoreReason> cases[] = {
      {"Thumbs.db", IgnoreReason::SystemFile},
      {"desktop.ini", IgnoreReason::SystemFile},
      {"Icon\r", IgnoreReason::SystemFile},
      {".DS_Store", IgnoreReason::SystemFile},
      {".env", IgnoreReason::Hidden},
      {"Raccourci.LNK", IgnoreReason::Shortcut},
      {"site.url", IgnoreReason::Shortcut},
      {"programme.desktop", IgnoreReason::Shortcut},
      {"node_modules", IgnoreReason::SystemFile},
      {"$RECYCLE.BIN", IgnoreReason::SystemFile},
      {".git", IgnoreReason::SystemFile},
      {".secret", IgnoreReason::Hidden},
      {"System Volume Information", IgnoreReason::SystemFile},
      {"AUTORUN.INF", IgnoreReason::SystemFile},
  };
  for (const auto& [name, reason] : cases) {
    const ScanEntry& e = entry(result, name);
    EXPECT_EQ(e.ignored, reason) << name;
    // An item left alone gets no category, whatever its name or extension would have matched.
    EXPECT_EQ(e.category, std::nullopt) << name;
  }
  // Sub-folders are counted even when they are left alone for another reason.
  EXPECT_EQ(entry(result, "node_modules").child_count, 1u);
  EXPECT_EQ(entry(result, ".secret").child_count, 2u);
  EXPECT_EQ(entry(result, ".git").child_count, 0u);
  // The extension is still filled in for an ignored item, in lower case.
  EXPECT_EQ(entry(result, "Raccourci.LNK").extension, "lnk");
  EXPECT_EQ(entry(result, "garde.txt").ignored, std::nullopt);

  // The 14 rows of the table above; "garde.txt" is the only item left to sort.
  EXPECT_EQ(result.summary.ignored, 14u);
  EXPECT_EQ(result.summary.files, 1u);
  EXPECT_EQ(result.summary.sortable, 1u);
}

TEST_F(ScanTest, IncludeHiddenKeepsDotItemsSortableButNotSystemItems) {
  file(".env", "abc");
  file(".DS_Store");
  dir(".git");
  ScanOptions options;
  options.include_hidden = true;
  const ScanResult result = scan(options);
  EXPECT_EQ(entry(result, ".env").ignored, std::nullopt);
  EXPECT_EQ(entry(result, ".env").extension, std::nullopt);
  // ".env" has no extension and matches no rule, so it falls into the catch-all category.
  EXPECT_EQ(entry(result, ".env").category, "a-classer");
  EXPECT_EQ(entry(result, ".DS_Store").ignored, IgnoreReason::SystemFile);
  EXPECT_EQ(entry(result, ".git").ignored, IgnoreReason::SystemFile);
  // Only ".env" counts as a file here: ".DS_Store" stays ignored, and ignored files are not part
  // of this number.
  EXPECT_EQ(result.summary.files, 1u);
  EXPECT_EQ(result.summary.total_size, 3u);
}

// Covers the reasons a sub-folder is left alone and their order: a known sorted name or an
// application bundle is recognised before the folder is judged empty or not. The names compare
// without regard to case or to composed and decomposed accents.
TEST_F(ScanTest, SubFolders) {
  dir("images");                 // already sorted, even though empty
  dir("À CLASSER");              // precomposed, upper case
  // This name and the one above differ in their bytes, so they are two folders with 0 and 1
  // children. A file system that folds case or Unicode form would merge them, and the counts would
  // no longer hold.
  dir("a\xCC\x80 classer/x");    // decomposed "à"
  // A hex escape takes in every hex digit that follows it, and the "v" after \x81 ends it here.
  dir("De\xCC\x81veloppement");  // decomposed "é"
  dir("Photos.app/Contents");
  dir("vide");
  file("plein/un");
  file("plein/deux");
  dir("Projets Clients/x");

  const ScanResult result = scan();
  const std::tuple<std::string_view, std::optional<IgnoreReason>, std::uint64_t> cases[] = {
      {"images", IgnoreReason::AlreadySorted, 0},
      {"À CLASSER", IgnoreReason::AlreadySorted, 0},
      {"a\xCC\x80 classer", IgnoreReason::AlreadySorted, 1},
      {"De\xCC\x81veloppement", IgnoreReason::AlreadySorted, 0},
      {"Photos.app", IgnoreReason::ApplicationBundle, 1},
      {"vide", IgnoreReason::EmptyDirectory, 0},
      {"plein", IgnoreReason::NonEmptyDirectory, 2},
      {"Projets Clients", IgnoreReason::NonEmptyDirectory, 1},
  };
  for (const auto& [name, reason, children] : cases) {
    const ScanEntry& e = entry(result, name);
    EXPECT_EQ(e.kind, EntryKind::Directory) << name;
    EXPECT_EQ(e.ignored, reason) << name;
    EXPECT_EQ(e.child_count, children) << name;
    // The size of a folder is reported as 0, whatever it contains.
    EXPECT_EQ(e.size, 0u) << name;
    EXPECT_EQ(e.mime, std::nullopt) << name;
  }
  EXPECT_EQ(entry(result, "Photos.app").extension, "app");
  EXPECT_EQ(result.summary.ignored, 8u);
  EXPECT_EQ(result.summary.sortable, 0u);

  ScanOptions options;
  // Each name differs in case from its folder, once in either direction. "vide" also shows that a
  // given name wins over the empty-folder reason, while "plein", not listed, keeps its own.
  options.extra_sorted_folder_names = {"projets clients", "Vide"};
  const ScanResult with_names = scan(options);
  EXPECT_EQ(entry(with_names, "Projets Clients").ignored, IgnoreReason::AlreadySorted);
  EXPECT_EQ(entry(with_names, "vide").ignored, IgnoreReason::AlreadySorted);
  EXPECT_EQ(entry(with_names, "plein").ignored, IgnoreReason::NonEmptyDirectory);
}

TEST_F(ScanTest, SymbolicLinksAreLeftAlone) {
  const std::string target = file("cible.pdf", "contenu");
  link("lien.pdf", target);
  // A dangling link: following it would fail, so the scan has to describe the link itself.
  link("perdu", folder_ + "/absent");
  link(".cache-lien", home_.root());  // a link is a link first, whatever its name
  dir("vrai");
  link("vers-dossier", folder_ + "/vrai");

  const ScanResult result = scan();
  for (std::string_view name : {"lien.pdf", "perdu", ".cache-lien", "vers-dossier"}) {
    const ScanEntry& e = entry(result, name);
    EXPECT_EQ(e.kind, EntryKind::Symlink) << name;
    EXPECT_EQ(e.ignored, IgnoreReason::Symlink) << name;
    // The target of "lien.pdf" holds 7 bytes, so a size of 0 shows that the link was not followed.
    // The missing child count shows the same for the link to a folder.
    EXPECT_EQ(e.size, 0u) << name;
    EXPECT_EQ(e.mime, std::nullopt) << name;
    EXPECT_EQ(e.category, std::nullopt) << name;
    EXPECT_EQ(e.child_count, std::nullopt) << name;
  }
  EXPECT_EQ(entry(result, "lien.pdf").extension, "pdf");
  EXPECT_EQ(result.summary.ignored, 5u);  // the four links and the empty folder
  EXPECT_EQ(result.summary.files, 1u);
}

// The FIFO carries an image extension, so its kind must be tested before any rule on names.
// Opening a FIFO for reading normally blocks until a writer comes, so a scan that opened it would
// hang here.
TEST_F(ScanTest, FifosAndSocketsAreSystemItemsNeverSorted) {
  ASSERT_EQ(mkfifo((folder_ + "/pipe.jpg").c_str(), 0600), 0);
  file("photo.jpg", "pixels");

  const ScanResult result = scan();
  const ScanEntry& pipe = entry(result, "pipe.jpg");
  EXPECT_EQ(pipe.kind, EntryKind::Other);
  EXPECT_EQ(pipe.ignored, IgnoreReason::SystemFile);
  EXPECT_EQ(pipe.category, std::nullopt);
  EXPECT_EQ(entry(result, "photo.jpg").kind, EntryKind::File);
  EXPECT_EQ(result.summary.files, 1u);
}

// Ages of 30 seconds and 10 minutes fall on either side of the limit for a recent change, without
// pinning its exact value. A date of 0 stands for an unknown one and is not flagged, while a date
// one hour ahead is.
TEST_F(ScanTest, RecentChangesAreFlaggedAgainstOneScanInstant) {
  // Taken before the scan, so the ages seen by the scan are slightly larger than the ones written
  // below.
  const std::int64_t now = platform::now_ms();
  file("trente-secondes.txt", "", now - 30'000);
  file("dix-minutes.txt", "", now - 600'000);
  file("date-inconnue.txt", "", 0);
  file("futur.txt", "", now + 3'600'000);

  const ScanResult result = scan();
  EXPECT_EQ(entry(result, "trente-secondes.txt").risks, std::vector<Risk>{recent});
  EXPECT_TRUE(entry(result, "dix-minutes.txt").risks.empty());
  EXPECT_EQ(entry(result, "date-inconnue.txt").modified_ms, 0);
  EXPECT_TRUE(entry(result, "date-inconnue.txt").risks.empty());
  EXPECT_EQ(entry(result, "futur.txt").risks, std::vector<Risk>{recent});
}

TEST_F(ScanTest, CloudFolderRiskComesFirst) {
  // Reassigned before any item is made, because file() and scan() both work in folder_.
  folder_ = home_.dir("Dropbox");
  file("ancien.txt");
  file("nouveau.txt", "", platform::now_ms());
  const ScanResult result = scan();
  ASSERT_FALSE(result.warnings.empty());
  EXPECT_EQ(result.warnings[0].code, "avert.cloud");
  EXPECT_EQ(entry(result, "ancien.txt").risks, std::vector<Risk>{Risk::cloud("Dropbox")});
  // Vectors compare in order, so the cloud risk has to come before the recent one.
  EXPECT_EQ(entry(result, "nouveau.txt").risks, (std::vector<Risk>{Risk::cloud("Dropbox"), recent}));
}

TEST_F(ScanTest, PathThatIsNotAFolder) {
  const std::string path = file("note.txt");
  auto on_file = scan_location(path, {}, never_, {});
  ASSERT_FALSE(on_file);
  EXPECT_EQ(on_file.error(), EngineError::not_found(path));

  // A link to the file resolves first: the error names the file itself.
  const std::string via_link = link("raccourci", path);
  // Here the resolved path is reported, not the link that was passed in.
  auto through_link = scan_location(via_link, {}, never_, {});
  ASSERT_FALSE(through_link);
  EXPECT_EQ(through_link.error(), EngineError::not_found(path));

  // "absent" does not exist, so the path cannot be resolved, and the error must carry it exactly
  // as given, ".." included.
  const std::string missing = folder_ + "/absent/../absent";
  auto absent = scan_location(missing, {}, never_, {});
  ASSERT_FALSE(absent);
  EXPECT_EQ(absent.error(), EngineError::not_found(missing));
  EXPECT_EQ(count_sortable(missing, {}).error(), EngineError::not_found(missing));
}

TEST_F(ScanTest, FolderReachedThroughALinkIsReportedByItsResolvedPath) {
  file("a.txt");
  // The link lies outside the scanned folder; inside it, it would add a second entry. The
  // comparison with folder_ also needs the temporary home's own path to be free of links.
  const std::string via = home_.root() + "/raccourci-bureau";
  ASSERT_EQ(::symlink(folder_.c_str(), via.c_str()), 0);
  auto result = scan_location(via + "/./", {}, never_, {});
  ASSERT_TRUE(result) << result.error().detail;
  EXPECT_EQ(result->location.path, folder_);
  EXPECT_EQ(result->location.label, "Bureau");
  ASSERT_EQ(result->entries.size(), 1u);
  EXPECT_EQ(result->entries[0].parent, folder_);
  EXPECT_EQ(result->entries[0].path, folder_ + "/a.txt");
}

TEST_F(ScanTest, FolderThatCannotBeListed) {
  if (platform::running_as_root()) GTEST_SKIP() << "permission bits do not stop root";
  file("a.txt");
  ASSERT_EQ(::chmod(folder_.c_str(), 0), 0);
  // The mode is put back right after the scan and before the first ASSERT, which could otherwise
  // return and leave the folder locked.
  auto result = scan_location(folder_, {}, never_, {});
  ::chmod(folder_.c_str(), 0755);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ErrorKind::PermissionDenied);
}

// Without a listing, the scan cannot tell whether the folder is empty. The child count stays
// unset, neither of the two folder reasons applies, and the folder remains sortable in the
// catch-all category with a size of 0.
TEST_F(ScanTest, SubFolderThatCannotBeListedStaysSortable) {
  if (platform::running_as_root()) GTEST_SKIP() << "permission bits do not stop root";
  const std::string locked = dir("verrouillé");
  // Must be created before the chmod below, after which nothing can be added to the folder.
  file("verrouillé/dedans");
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  const ScanResult result = scan();
  ::chmod(locked.c_str(), 0755);
  const ScanEntry& e = entry(result, "verrouillé");
  EXPECT_EQ(e.kind, EntryKind::Directory);
  EXPECT_EQ(e.child_count, std::nullopt);
  EXPECT_EQ(e.ignored, std::nullopt);
  EXPECT_EQ(e.category, "a-classer");
  EXPECT_EQ(result.summary.directories, 1u);
  EXPECT_EQ(result.summary.sortable, 1u);
  EXPECT_EQ(result.summary.by_category, (std::vector<CategoryCount>{{"a-classer", 1, 0}}));
}

// A folder whose own path is close to PATH_MAX: an item with a long name inside it is
// listed, but its full path is too long for lstat, even for root. Removed by hand, since
// a recursive removal by full path cannot reach such an item.
class DeepFolder {
 public:
  // Builds a path of exactly 3950 bytes under base, which must itself be shorter than that, or the
  // unsigned subtraction below would wrap. From a base of 40 bytes, fifteen steps of 251 give
  // 3805, and the last part is a slash and 144 letters. A 250-byte name then makes 3950 + 1 + 250
  // = 4201 bytes, over the limit, and no part exceeds the usual 255 bytes for a name.
  DeepFolder(const std::string& base, const std::vector<std::string>& long_names) : names_(long_names) {
    // 3950 bytes: room left for a short name, none for a 250-byte one (PATH_MAX is 4096).
    path_ = base;
    while (path_.size() + 251 < 3950) path_ += "/" + std::string(250, 'd');
    path_ += "/" + std::string(3950 - path_.size() - 1, 'e');
    make_dirs(path_);
    // The long names can be reached only relative to this descriptor, so it stays open until the
    // destructor has removed them.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    // The path limit applies to the text passed in the call, so a bare 250-byte name is accepted
    // here.
    for (const std::string& name : names_) ::close(::openat(fd_, name.c_str(), O_CREAT | O_WRONLY, 0644));
  }
  // Runs when the test body ends, before the fixture and its temporary home are destroyed, so the
  // files out of reach by full path are gone by then.
  ~DeepFolder() {
    for (const std::string& name : names_) ::unlinkat(fd_, name.c_str(), 0);
    ::close(fd_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> names_;
  int fd_ = -1;
};

TEST_F(ScanTest, ItemWhoseMetadataCannotBeReadIsReportedUnreadable) {
  // 246 letters and ".pdf" make 250 bytes, the length the path above was sized for.
  const std::vector<std::string> names{std::string(246, 'a') + ".pdf", std::string(246, 'b') + ".pdf"};
  DeepFolder deep(folder_, names);
  testing::write_file(deep.path() + "/court.txt", "x");
  auto result = scan_location(deep.path(), {}, never_, {});
  ASSERT_TRUE(result) << result.error().detail;
  ASSERT_EQ(result->entries.size(), 3u);

  std::vector<std::string> unreadable_ids;
  // The id carries the item's place in the listing, with "x" instead of "e" when it could not be
  // read. If "court.txt" were listed second, the ids would be x1, e2 and x3.
  for (std::size_t i = 0; i < result->entries.size(); ++i) {
    const ScanEntry& e = result->entries[i];
    if (e.name == "court.txt") {
      EXPECT_EQ(e.id, "e" + std::to_string(i + 1));
      EXPECT_EQ(e.category, "documents");
      continue;
    }
    unreadable_ids.push_back(e.id);
    EXPECT_EQ(e.id, "x" + std::to_string(i + 1));
    EXPECT_EQ(e.kind, EntryKind::Other);
    EXPECT_EQ(e.ignored, IgnoreReason::Unreadable);
    // The name ends with ".pdf", yet nothing is derived from it when the metadata is missing.
    EXPECT_EQ(e.extension, std::nullopt);
    EXPECT_EQ(e.mime, std::nullopt);
    EXPECT_EQ(e.category, std::nullopt);
    EXPECT_EQ(e.size, 0u);
    EXPECT_EQ(e.modified_ms, 0);
    EXPECT_TRUE(e.risks.empty());
    EXPECT_EQ(e.path, deep.path() + "/" + e.name);
  }
  ASSERT_EQ(unreadable_ids.size(), 2u);
  EXPECT_NE(unreadable_ids[0], unreadable_ids[1]);
  EXPECT_EQ(result->summary.ignored, 2u);
  EXPECT_EQ(result->summary.files, 1u);
}

TEST_F(ScanTest, NamesThatAreNotUtf8BecomeLossyText) {
  // folder_ keeps the raw byte, so the helpers create items by the real name, while the result
  // must show U+FFFD, which is EF BF BD in UTF-8.
  folder_ = home_.dir("dossier\xff");
  file("caf\xe9.txt", "abc");
  const ScanResult result = scan();
  const std::string folder_text = home_.root() + "/dossier\xEF\xBF\xBD";
  EXPECT_EQ(result.location.path, folder_text);
  EXPECT_EQ(result.location.label, "dossier\xEF\xBF\xBD");
  ASSERT_EQ(result.entries.size(), 1u);
  const ScanEntry& e = result.entries[0];
  EXPECT_EQ(e.name, "caf\xEF\xBF\xBD.txt");
  EXPECT_EQ(e.path, folder_text + "/caf\xEF\xBF\xBD.txt");
  EXPECT_EQ(e.parent, folder_text);
  EXPECT_EQ(e.kind, EntryKind::File);  // read through the real bytes
  EXPECT_EQ(e.size, 3u);
  EXPECT_EQ(e.mime, "text/plain");
  EXPECT_EQ(e.category, "documents");
  // The replaced text is valid UTF-8, so the result can be written as JSON.
  EXPECT_FALSE(json::dump(to_json(result)).empty());
}

// Every 250th item announces itself, the last one included when the folder ends on a
// multiple of 250; the closing event follows with the count.
TEST_F(ScanTest, ProgressEvery250ItemsThenTheClosingEvent) {
  struct Case {
    int items;
    std::vector<std::uint64_t> announced;
  };
  // For 501 items, events come at 250 and 500, then the closing one gives 501.
  const std::vector<Case> cases = {
      {0, {}}, {249, {}}, {250, {250}}, {501, {250, 500}}, {1000, {250, 500, 750, 1000}},
  };
  // The folder grows from one case to the next, so the cases must stay in ascending order of size.
  // Going from 249 to 250 items creates only "f249".
  int made = 0;
  for (const Case& c : cases) {
    for (; made < c.items; ++made) file("f" + std::to_string(made));
    std::vector<ProgressEvent> events;
    const ScanResult result = scan({}, &events);
    ASSERT_EQ(result.entries.size(), static_cast<std::size_t>(c.items));
    std::vector<ProgressEvent> expected;
    // Entry n sits at index n - 1. The total stays 0 while the scan runs, and only the closing
    // event gives it.
    for (std::uint64_t n : c.announced) expected.push_back({"analyse", n, 0, result.entries[n - 1].name});
    const auto count = static_cast<std::uint64_t>(c.items);
    expected.push_back({"analyse-terminee", count, count, ""});
    EXPECT_EQ(events, expected) << c.items << " items";
  }
}

// A folder of several chunks (made on more than one thread where there are two cores):
// every item once, numbered in the listing's order, each described from its own name, and
// the progress in order.
TEST_F(ScanTest, LargeFolderGivesEveryItemOnceInTheListingOrder) {
  std::set<std::string> made;
  for (int i = 0; i < 1300; ++i)
    made.insert(std::filesystem::path(file("f" + std::to_string(i) + (i % 2 ? ".pdf" : ".jpg"), "abc")).filename());
  for (int i = 0; i < 20; ++i) made.insert(std::filesystem::path(dir("d" + std::to_string(i))).filename());
  std::vector<ProgressEvent> events;
  const ScanResult result = scan({}, &events);
  ASSERT_EQ(result.entries.size(), made.size());
  std::set<std::string> seen;
  for (std::size_t i = 0; i < result.entries.size(); ++i) {
    const ScanEntry& e = result.entries[i];
    EXPECT_EQ(e.id, "e" + std::to_string(i + 1));
    EXPECT_EQ(e.path, folder_ + "/" + e.name);
    EXPECT_EQ(e.kind, e.name.starts_with('d') ? EntryKind::Directory : EntryKind::File) << e.name;
    EXPECT_EQ(e.size, e.kind == EntryKind::File ? 3u : 0u) << e.name;
    EXPECT_EQ(e.extension, e.name.ends_with(".pdf")   ? std::optional<std::string>("pdf")
                           : e.name.ends_with(".jpg") ? std::optional<std::string>("jpg")
                                                      : std::nullopt);
    seen.insert(e.name);
  }
  // With the equal sizes checked above, equal sets mean that no item is missing and none comes
  // twice.
  EXPECT_EQ(seen, made);
  EXPECT_EQ(result.summary.files, 1300u);
  std::vector<ProgressEvent> expected;
  // The 1320 items give events at 250, 500, 750, 1000 and 1250. The strict comparison is enough
  // only because 1320 is not a multiple of 250.
  for (std::uint64_t n = 250; n < made.size(); n += 250)
    expected.push_back({"analyse", n, 0, result.entries[n - 1].name});
  expected.push_back({"analyse-terminee", made.size(), made.size(), ""});
  EXPECT_EQ(events, expected);
}

TEST_F(ScanTest, ListenerThatFailsDoesNotStopTheScan) {
  for (int i = 0; i < 260; ++i) file("f" + std::to_string(i));
  int calls = 0;
  auto result = scan_location(folder_, {}, never_, [&calls](const ProgressEvent&) {
    ++calls;
    throw std::runtime_error("écouteur en panne");
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(result->entries.size(), 260u);
  // One call at item 250 and one for the closing event: the first exception does not keep the
  // second from being sent.
  EXPECT_EQ(calls, 2);
}

TEST_F(ScanTest, CancellationStopsTheScanWithoutAResult) {
  // More than 250 items are needed, so that the first progress event arrives while some are still
  // to be scanned.
  for (int i = 0; i < 300; ++i) file("f" + std::to_string(i));
  CancelFlag cancel{true};
  ScanOptions options;
  std::vector<ProgressEvent> events;
  auto sink = [&events](const ProgressEvent& event) { events.push_back(event); };

  auto at_once = scan_location(folder_, options, cancel, sink);
  ASSERT_FALSE(at_once);
  EXPECT_EQ(at_once.error(), EngineError::cancelled());
  EXPECT_TRUE(events.empty());

  // Set while the scan runs: the next item stops it, and no closing event follows.
  cancel = false;
  // The listener sets the flag at item 250, with 50 items left, so the scan ends with the
  // cancelled error and this single event.
  auto midway = scan_location(folder_, options, cancel, [&](const ProgressEvent& event) {
    events.push_back(event);
    cancel = true;
  });
  ASSERT_FALSE(midway);
  EXPECT_EQ(midway.error(), EngineError::cancelled());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, "analyse");

  EXPECT_EQ(count_sortable(folder_, options), 300u);  // the count ignores the flag
}

TEST_F(ScanTest, SortableItemsAreClassifiedAndSummedByCategoryInTableOrder) {
  file("notes.txt", "12");
  file("photo.jpg", "123");
  file("image.png", "12345");
  file("doc.pdf", "1234567");
  file("Facture.pdf", "1234");
  file("inconnu.zzz", "1");
  file(".cache");  // ignored items count nowhere in the categories
  dir("rangé/x");

  const ScanResult result = scan();
  // The rows follow the category table, not the size, the count or the order of creation. "images"
  // sums 3 and 5 bytes, and "Facture.pdf" goes to "administratif" by its name and not to "pdf".
  EXPECT_EQ(result.summary.by_category,
            (std::vector<CategoryCount>{
                {"documents", 1, 2}, {"pdf", 1, 7}, {"images", 2, 8}, {"administratif", 1, 4}, {"a-classer", 1, 1}}));
  EXPECT_EQ(result.summary.files, 6u);
  EXPECT_EQ(result.summary.directories, 0u);
  // The hidden ".cache" and the non-empty folder "rangé".
  EXPECT_EQ(result.summary.ignored, 2u);
  EXPECT_EQ(result.summary.total_size, 22u);
  EXPECT_EQ(result.summary.sortable, 6u);
  EXPECT_EQ(count_sortable(folder_, {}), 6u);

  // The given rules replace the built-in ones; a category outside the table is kept on
  // the entry but has no row in the summary.
  ScanOptions options;
  options.rules = {Rule{"r1", "Textes", true, 1, false, {ExtensionIs{{"txt"}}}, "mes-textes", false},
                   Rule{"r2", "Images", true, 2, false, {MimeStartsWith{"image/"}}, "travail", false}};
  const ScanResult custom = scan(options);
  EXPECT_EQ(entry(custom, "notes.txt").category, "mes-textes");
  EXPECT_EQ(entry(custom, "doc.pdf").category, "a-classer");
  // Without the built-in rules, the two PDF files join "inconnu.zzz" in the catch-all: 7 + 4 + 1 =
  // 12 bytes. "mes-textes" has no row, so the rows add up to 5 items while the summary still
  // counts 6 files.
  EXPECT_EQ(custom.summary.by_category, (std::vector<CategoryCount>{{"travail", 2, 8}, {"a-classer", 3, 12}}));
  EXPECT_EQ(custom.summary.files, 6u);
}

TEST_F(ScanTest, CountSortableMatchesTheSummaryOfAMixedFolder) {
  file("a.txt");
  file("b.pdf");
  file(".env");
  file("Thumbs.db");
  dir("images");
  dir("vide");
  // The link's target lies in the same folder and counts once as a file; the link to it adds
  // nothing.
  const std::string target = file("c.png");
  link("lien", target);
  const ScanResult result = scan();
  // "a.txt", "b.pdf" and "c.png"; the other five items are each left alone for some reason.
  EXPECT_EQ(result.summary.sortable, 3u);
  EXPECT_EQ(count_sortable(folder_, {}), result.summary.sortable);
}

}  // namespace
}  // namespace clarova
