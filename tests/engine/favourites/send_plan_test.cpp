// Sending items to a favourite folder: only a favourite is accepted, names are kept or
// numbered so that both items stay, links and folders holding the favourite are
// blocked, and the plan runs and is undone by the executor like any other, with every
// file's content checked by its hash.
#include "engine/favourites/send_plan.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/duplicates/sha256.hpp"
#include "engine/execute/execute.hpp"
#include "engine/journal/journal.hpp"
#include "engine/platform/clock.hpp"
#include "engine/undo/undo.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::make_dirs;
using testing::path_exists;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

// Builds plans that send items to a favourite folder, then compares their entries, blocked items
// and numbering with real files in a temporary home. The tests give send_to_favorite_plan the
// favourites directly, through the fixture's send() or with a list of their own. Executing a plan
// is different: it reads the favourites from the journal, so store_favourites() has to come before
// execute_plan. The last test follows one plan through the run, the journal and the undo,
// comparing hashes at each end. The two messages here are compared whole, text included.
Msg link_blocked() { return Msg{"bloque.lien", {}, "Les liens symboliques ne sont pas déplacés."}; }
// Expected for the favourite itself as well as for a folder above it.
Msg recursion_blocked() { return Msg{"bloque.recursion", {}, "Ce dossier serait déplacé à l'intérieur de lui-même."}; }

// Hashes the content by its size, so a NUL byte in a file would not cut it short.
std::string hash_of(const std::string& path) {
  const std::string content = read_file(path);
  return sha256_hex(std::as_bytes(std::span(content.data(), content.size()))).value_or("<no hash>");
}

class SendPlanTest : public ::testing::Test {
 protected:
  // An empty argument gives the home folder with a trailing slash, which the test of blocked items
  // uses as a spelling of its own.
  std::string at(const std::string& relative) const { return home_.root() + "/home/" + relative; }

  Result<Plan> send(const std::vector<std::string>& paths) {
    return send_to_favorite_plan(paths, favourite_, favourites_);
  }

  std::vector<std::string> final_names(const std::vector<PlanEntry>& entries) const {
    std::vector<std::string> names;
    for (const PlanEntry& entry : entries) names.push_back(entry.final_name);
    return names;
  }

  // The favourites written to the journal's "favoris" setting.
  void store_favourites() {
    auto journal = Journal::open(journal_path_);
    ASSERT_TRUE(journal);
    Json listed = Json::array();
    // Same shape as the setting the program reads: an array of objects, each with a "path" and a
    // "label".
    for (const std::string& path : favourites_) listed.push_back(Json{{"path", path}, {"label", "favori"}});
    ASSERT_TRUE(journal->set_setting("favoris", listed.dump()));
  }

  TempHome home_;
  // Made canonical because the plans give their destinations under the resolved folder and the
  // tests compare them as text. The initialisers below use home_ and favourite_, so the order of
  // these members matters.
  std::string favourite_ = std::filesystem::canonical(home_.dir("home/Favoris")).string();
  std::vector<std::string> favourites_ = {std::filesystem::canonical(home_.dir("home/Autre favori")).string(),
                                          favourite_};
  std::string journal_path_ = home_.data_home() + "/ZEV Clarova/clarova.sqlite";
};

TEST_F(SendPlanTest, OnlyAFavouriteFolderIsAccepted) {
  write_file(at("Bureau/a.txt"), "a");
  make_dirs(favourite_ + "/sous");
  ASSERT_EQ(::symlink(favourite_.c_str(), at("vers favori").c_str()), 0);
  const std::vector<std::string> paths = {at("Bureau/a.txt")};

  struct Case {
    std::string favorite;
    std::vector<std::string> favourites;
    std::optional<EngineError> error;  // nullopt: accepted
  };
  // The first three spell one folder in three ways and must give the same destination root. Being
  // inside a favourite, as "sous" is, does not make a folder one, and with an empty list even the
  // real folder is refused.
  const Case cases[] = {
      {favourite_, favourites_, std::nullopt},
      {favourite_ + "//./", favourites_, std::nullopt},
      {at("vers favori"), favourites_, std::nullopt},  // the same folder once made canonical
      {favourite_ + "/sous", favourites_, EngineError::outside_scope(favourite_ + "/sous")},
      {at("Bureau"), favourites_, EngineError::outside_scope(at("Bureau"))},
      {at("absent"), favourites_, EngineError::outside_scope(at("absent"))},
      {"Favoris", favourites_, EngineError::outside_scope("Favoris")},
      {favourite_, {}, EngineError::outside_scope(favourite_)},
      {favourite_ + std::string(1, '\0'), favourites_,
       EngineError::invalid("Chemin refusé : il contient un caractère nul (" + favourite_ + "\\0)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.favorite));
    auto plan = send_to_favorite_plan(paths, c.favorite, c.favourites);
    if (c.error) {
      // The whole error is compared, so the path it names must be the one given and not a resolved
      // form.
      EXPECT_EQ(plan, fail(*c.error));
    } else {
      ASSERT_TRUE(plan) << plan.error().detail;
      EXPECT_EQ(plan->destination_root, favourite_);
      ASSERT_EQ(plan->entries.size(), 1u);
      EXPECT_EQ(plan->entries[0].destination, favourite_ + "/a.txt");
    }
  }
}

TEST_F(SendPlanTest, EntriesDescribeEachItemAndThePlanItsFavourite) {
  write_file(at("Bureau/rapport.pdf"), "12345");
  // A fixed time lets the entry below be compared whole, modification time included.
  testing::set_mtime_ms(at("Bureau/rapport.pdf"), 1'700'000'000'000);
  write_file(at("Bureau/Projet/plan.txt"), "p");
  const std::string given = home_.root() + "/home//Bureau/./rapport.pdf";

  // Taken before planning, as the lower bound for the plan's creation time.
  const std::int64_t before = platform::now_ms();
  auto plan = send({given, at("Bureau/Projet")});
  ASSERT_TRUE(plan) << plan.error().detail;
  EXPECT_EQ(plan->id.size(), 36u);
  // In the 36-character text form of a UUID, the character at index 14 is the version digit, here
  // 4 for a random one.
  EXPECT_EQ(plan->id[14], '4');
  EXPECT_EQ(plan->location_path, favourite_);
  EXPECT_EQ(plan->destination_root, favourite_);
  EXPECT_TRUE(plan->blocked.empty());
  EXPECT_EQ(plan->collisions, 0u);
  // Just the five bytes of rapport.pdf: the folder counts for 0, although it holds a file of one
  // byte.
  EXPECT_EQ(plan->total_size, 5u);
  EXPECT_GE(plan->created_ms, before);
  EXPECT_EQ(plan->limited_to, std::nullopt);
  EXPECT_TRUE(plan->extra_roots.empty());
  ASSERT_EQ(plan->entries.size(), 2u);

  // The id keeps the text as given; the source names the item from its folder resolved.
  PlanEntry file;
  file.id = given;
  file.source = at("Bureau/rapport.pdf");
  file.destination = favourite_ + "/rapport.pdf";
  file.name = "rapport.pdf";
  file.final_name = "rapport.pdf";
  file.category = "favori";
  file.size = 5;
  file.modified_ms = 1'700'000'000'000;
  file.kind = EntryKind::File;
  file.selected = true;
  file.collision = false;
  file.policy = CollisionPolicy::KeepBoth;
  // Comparing the whole entry also covers the members left at their defaults above, so a stray
  // warning or block would show.
  EXPECT_EQ(plan->entries[0], file);

  const PlanEntry& folder = plan->entries[1];
  EXPECT_EQ(folder.source, at("Bureau/Projet"));
  EXPECT_EQ(folder.destination, favourite_ + "/Projet");
  EXPECT_EQ(folder.kind, EntryKind::Directory);
  EXPECT_EQ(folder.size, 0u);
  EXPECT_GT(folder.modified_ms, 0);
  EXPECT_TRUE(folder.selected);
  EXPECT_EQ(folder.blocked, std::nullopt);
}

TEST_F(SendPlanTest, TakenNamesAreNumberedSoThatBothItemsStay) {
  // The names differ in where the number goes: before a double extension in "archive (2).tar.gz",
  // but at the very end for a folder with a dot in its name and for a name that starts with its
  // dot.
  for (const char* name : {"a.txt", "archive.tar.gz", ".env", "Dossier.v2/x", "c.txt"})
    write_file(at("Bureau/") + name, "1");
  for (const char* name : {"a.txt", ".env", "Dossier.v2/y"}) write_file(at("Téléchargements/") + name, "2");
  // With both c.txt and c (2).txt present, the numbering has to go on to 3.
  for (const char* name : {"archive.tar.gz", "c.txt", "c (2).txt"}) write_file(favourite_ + "/" + name, "fav");
  write_file(at("Bureau/b.txt"), "b");
  ASSERT_EQ(::symlink("absent", (favourite_ + "/b.txt").c_str()), 0);  // a dangling link takes its name too

  // Order decides who keeps the plain name. Bureau/a.txt finds it free in the favourite; the
  // second a.txt then meets the name the plan has just given out and becomes "a (2).txt".
  auto plan = send({at("Bureau/a.txt"), at("Téléchargements/a.txt"), at("Bureau/archive.tar.gz"), at("Bureau/b.txt"),
                    at("Bureau/Dossier.v2"), at("Téléchargements/Dossier.v2"), at("Bureau/.env"),
                    at("Téléchargements/.env"), at("Bureau/c.txt")});
  ASSERT_TRUE(plan) << plan.error().detail;
  const std::vector<std::string> expected = {"a.txt",     "a (2).txt",  "archive (2).tar.gz",
                                             "b (2).txt", "Dossier.v2", "Dossier.v2 (2)",
                                             ".env",      ".env (2)",   "c (3).txt"};
  EXPECT_EQ(final_names(plan->entries), expected);
  std::vector<bool> collisions;
  for (const PlanEntry& entry : plan->entries) {
    collisions.push_back(entry.collision);
    EXPECT_EQ(entry.destination, favourite_ + "/" + entry.final_name);
    EXPECT_EQ(entry.policy, CollisionPolicy::KeepBoth);
    EXPECT_TRUE(entry.warnings.empty());
  }
  // True where the final name differs from the item's own: six of the nine, which is the count
  // checked next.
  EXPECT_EQ(collisions, (std::vector<bool>{false, true, true, true, false, true, false, true, true}));
  EXPECT_EQ(plan->collisions, 6u);
}

// The numbering stops at 9999 as every plan's does: with all numbered names taken the
// plan announces the last one, and the run looks for a free name again.
TEST_F(SendPlanTest, NumberingStopsAt9999) {
  write_file(favourite_ + "/n.txt", "fav");
  // Together with n.txt this takes each number up to 9998 and leaves 9999 as the single free one.
  for (int n = 2; n <= 9998; ++n) write_file(favourite_ + "/n (" + std::to_string(n) + ").txt", "fav");
  write_file(at("Bureau/n.txt"), "1");
  write_file(at("Téléchargements/n.txt"), "2");

  auto plan = send({at("Bureau/n.txt"), at("Téléchargements/n.txt")});
  ASSERT_TRUE(plan) << plan.error().detail;
  // The first takes the last free number; the second finds none free, by the disk or the plan.
  EXPECT_EQ(final_names(plan->entries), (std::vector<std::string>{"n (9999).txt", "n (9999).txt"}));
  // Both count as collisions, although the second shares its announced name with the first.
  EXPECT_EQ(plan->collisions, 2u);
}

TEST_F(SendPlanTest, LinksAndFoldersHoldingTheFavouriteAreBlockedOthersLeftOut) {
  write_file(at("Bureau/vrai.txt"), "v");
  ASSERT_EQ(::symlink("vrai.txt", at("Bureau/lien.txt").c_str()), 0);
  // A link to the root, so that the path through it below ends in a real folder reached by way of
  // a link.
  ASSERT_EQ(::symlink(home_.root().c_str(), at("Bureau/vers maison").c_str()), 0);
  ASSERT_EQ(::mkfifo(at("Bureau/tube").c_str(), 0600), 0);
  write_file(favourite_ + "/déjà.txt", "déjà");
  write_file(at("Bureau/déjà.txt"), "autre");

  // Eleven paths go in: four come back blocked, one is planned and six are left out without
  // failing the plan. Those six are the item already in the favourite, the absent file, the
  // relative path, the path with "..", the one with a NUL and the pipe. The file vrai.txt exists,
  // so its three bad spellings are dropped for their form alone.
  auto plan = send({
      at("Bureau/lien.txt"),
      favourite_,
      at(""),
      at("Bureau/vers maison/home"),  // the folder holding the favourite, reached through a link
      favourite_ + "/déjà.txt",       // already there: left out, its name still counts
      at("Bureau/déjà.txt"),
      at("Bureau/absent.txt"),
      "home/Bureau/vrai.txt",
      at("Bureau/../Bureau/vrai.txt"),
      at("Bureau/vrai.txt") + std::string(1, '\0'),
      at("Bureau/tube"),
  });
  ASSERT_TRUE(plan) << plan.error().detail;
  // The loop below indexes plan->blocked by position, so a wrong count has to stop the test here.
  ASSERT_EQ(plan->blocked.size(), 4u);
  // Each named from its own folder resolved: the link's folder is followed, the link itself is not.
  struct Blocked {
    std::string given, source;
    Msg reason;
  };
  const std::vector<Blocked> blocked = {
      {at("Bureau/lien.txt"), at("Bureau/lien.txt"), link_blocked()},
      {favourite_, favourite_, recursion_blocked()},
      {at(""), home_.root() + "/home", recursion_blocked()},
      {at("Bureau/vers maison/home"), home_.root() + "/home", recursion_blocked()},
  };
  for (std::size_t i = 0; i < blocked.size(); ++i) {
    SCOPED_TRACE(blocked[i].given);
    EXPECT_EQ(plan->blocked[i].id, blocked[i].given);
    EXPECT_EQ(plan->blocked[i].source, blocked[i].source);
    // The reason is checked per item: the link is refused for being a link, the three folders for
    // holding the favourite or being it.
    EXPECT_EQ(plan->blocked[i].blocked, blocked[i].reason);
    EXPECT_FALSE(plan->blocked[i].selected);
    EXPECT_EQ(plan->blocked[i].size, 0u);
  }
  EXPECT_EQ(plan->blocked[0].kind, EntryKind::Symlink);
  EXPECT_EQ(plan->blocked[1].kind, EntryKind::Directory);

  ASSERT_EQ(plan->entries.size(), 1u);
  EXPECT_EQ(plan->entries[0].source, at("Bureau/déjà.txt"));
  // The favourite holds déjà.txt, and the left-out item was given number 2 before it was dropped,
  // so the next one of that name gets 3.
  EXPECT_EQ(plan->entries[0].final_name, "déjà (3).txt");
  // The second "home", the item already there and the one after it were numbered.
  EXPECT_EQ(plan->collisions, 3u);
  // The five bytes of "autre". Neither the blocked items nor the item already in the favourite
  // adds its size.
  EXPECT_EQ(plan->total_size, 5u);
}

TEST_F(SendPlanTest, ItemsSharingAFolderAreLeftOutOrPlannedAlike) {
  for (const char* name : {"x.txt", "y.txt"}) write_file(favourite_ + "/" + name, "déjà");
  for (const char* name : {"a.txt", "b.txt"}) write_file(at("Bureau/") + name, "ab");
  ASSERT_EQ(::symlink(favourite_.c_str(), at("vers favori").c_str()), 0);

  // Each folder comes back, spelt the same or through a link: the link's folder is the
  // favourite, whose items are left out.
  auto plan = send({favourite_ + "/x.txt", at("Bureau/a.txt"), favourite_ + "/y.txt", at("vers favori/x.txt"),
                    at("Bureau/b.txt"), at("vers favori/y.txt")});
  ASSERT_TRUE(plan) << plan.error().detail;
  std::vector<std::string> sources;
  for (const PlanEntry& entry : plan->entries) sources.push_back(entry.source);
  EXPECT_EQ(sources, (std::vector<std::string>{at("Bureau/a.txt"), at("Bureau/b.txt")}));
  // The favourite holds no a.txt or b.txt, so the names stay plain.
  EXPECT_EQ(final_names(plan->entries), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_TRUE(plan->blocked.empty());
}

TEST_F(SendPlanTest, APlanRunsAndIsUndoneLikeAnyOther) {
  write_file(at("Bureau/a.txt"), "premier a");
  write_file(at("Téléchargements/a.txt"), "second a, plus long");
  write_file(at("Bureau/Projet/plan.txt"), "plan du projet");
  write_file(at("Bureau/Projet/notes/n.md"), "# notes");
  write_file(favourite_ + "/a.txt", "a déjà au favori");
  // Runs parallel to landed below: the first four files move, two of them inside Projet, and the
  // fifth is the favourite's own a.txt, which must stay as it is.
  const std::vector<std::string> sources = {at("Bureau/a.txt"), at("Téléchargements/a.txt"),
                                            at("Bureau/Projet/plan.txt"), at("Bureau/Projet/notes/n.md"),
                                            favourite_ + "/a.txt"};
  std::vector<std::string> hashes;
  // Hashed before the run, since the files are gone from these paths afterwards.
  for (const std::string& path : sources) hashes.push_back(hash_of(path));

  auto plan = send({at("Bureau/a.txt"), at("Téléchargements/a.txt"), at("Bureau/Projet")});
  ASSERT_TRUE(plan) << plan.error().detail;
  // The plain name belongs to the file already in the favourite, so the two sent files start at 2.
  EXPECT_EQ(final_names(plan->entries), (std::vector<std::string>{"a (2).txt", "a (3).txt", "Projet"}));
  EXPECT_EQ(plan->kind, OperationKind::Send);
  // The run reads the favourites in force from the journal's settings, as the program keeps them.
  store_favourites();

  CancelFlag never{false};
  auto run = execute_plan(*plan, journal_path_, never, {});
  ASSERT_TRUE(run) << run.error().detail;
  // Three items succeed, not four files: the folder Projet is one entry and moves with all it
  // holds.
  EXPECT_EQ(*run, (ExecutionResult{plan->id, 3, 0, 0, {}, false}));
  const std::vector<std::string> landed = {favourite_ + "/a (2).txt", favourite_ + "/a (3).txt",
                                           favourite_ + "/Projet/plan.txt", favourite_ + "/Projet/notes/n.md",
                                           favourite_ + "/a.txt"};
  for (std::size_t i = 0; i < landed.size(); ++i) {
    EXPECT_EQ(hash_of(landed[i]), hashes[i]) << landed[i];
    // The fifth path is the same in both lists and must still exist, so just the first four are
    // checked as gone.
    if (i < 4) {
      EXPECT_FALSE(path_exists(sources[i])) << sources[i];
    }
  }

  auto journal = Journal::open(journal_path_);
  ASSERT_TRUE(journal);
  auto ops = journal->history(10);
  ASSERT_TRUE(ops);
  ASSERT_EQ(ops->size(), 1u);
  EXPECT_EQ(ops->front().label, "Envoi vers Favoris");
  EXPECT_EQ(ops->front().kind, OperationKind::Send);
  EXPECT_EQ(ops->front().succeeded, 3u);

  // The operation is found in the journal under the plan's own id.
  auto undone = undo_operation(plan->id, journal_path_, never, {});
  ASSERT_TRUE(undone) << undone.error().detail;
  EXPECT_EQ(*undone, (UndoResult{plan->id, 3, 0, 0, {}}));
  // All five are compared, so the favourite's own a.txt has to come through the undo unchanged as
  // well.
  for (std::size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(hash_of(sources[i]), hashes[i]) << sources[i];
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(path_exists(landed[i])) << landed[i];
  // Read through the handle opened before the undo, which sees the new status because both work on
  // the same database file.
  EXPECT_EQ(journal->history(10)->front().status, OperationStatus::Undone);
}

}  // namespace
}  // namespace clarova
