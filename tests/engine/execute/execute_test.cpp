// Plan execution on real folders: moves and rows, skips, scope and links, cancelling, the journal.
#include "engine/execute/execute.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/execute/execute_entry.hpp"
#include "engine/execute/operation_label.hpp"
#include "engine/journal/recovery.hpp"
#include "engine/journal/sqlite.hpp"
#include "engine/paths/case_only_rename.hpp"
#include "engine/plan/extra_roots.hpp"
#include "engine/plan/plan_kind.hpp"
#include "engine/plan/plan_selection.hpp"
#include "engine/platform/file_info.hpp"
#include "support/cannot_run.hpp"
#include "support/printers.hpp"
#include "support/shm_folder.hpp"
#include "support/temp_home.hpp"

namespace clarova {

namespace {

using testing::make_dirs;
using testing::path_exists;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

// Builds the message expected for a skipped entry. The reason appears twice, as the parameter
// "raison" and in the text, so one equality check covers code, parameters and wording. For example
// ("saut.lien", "link.txt", "lien symbolique, jamais déplacé") gives the text "link.txt — lien
// symbolique, jamais déplacé".
Msg skip(std::string code, std::string name, std::string reason) {
  return Msg{code, {{"nom", name}, {"raison", reason}}, name + " — " + reason};
}

// Takes the detail and the text apart, unlike skip(), because the displayed text may put a prefix
// such as kOutside before the bare detail that goes into the parameters.
Msg failure(std::string code, std::string name, std::string detail, std::string text) {
  return Msg{code, {{"nom", name}, {"detail", detail}}, name + " — " + text};
}

// Begins the text of every "moteur.outsideScope" failure expected below. The "detail" parameter of
// those messages must not contain it.
const std::string kOutside = "Ce chemin sort du périmètre autorisé et a été refusé : ";

// Gives each test its own temporary home, root folder and journal path. GoogleTest builds a new
// fixture object per test, so the cancel flag and the collected events start clean each time.
class ExecuteTest : public ::testing::Test {
 protected:
  // Must stay declared before root_ and journal_path_: members are initialised in declaration
  // order and both of those are built from it.
  TempHome home_;
  // The last component matters: the expected labels, such as "Rangement de Bureau", are derived
  // from it.
  std::string root_ = home_.dir("home/Bureau");
  // The run, journal() and created_dir_order() each open this same file, so the checks read what
  // the run really stored, not what it held in memory.
  std::string journal_path_ = home_.data_home() + "/ZEV Clarova/clarova.sqlite";
  CancelFlag cancel_{false};
  // Grows with every run() of a test and is never emptied, so a test that compares it as a whole
  // should run one plan.
  std::vector<ProgressEvent> events_;

  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  // The entry planning `source` (relative to the root) to go to `destination`, filled
  // with what an analysis would have seen on disk.
  PlanEntry entry_for(const std::string& source, const std::string& destination,
                      CollisionPolicy policy = CollisionPolicy::KeepBoth) const {
    // The source should exist before this call. If nothing is there, the size, time and kind keep
    // the defaults of PlanEntry, which is not what an analysis would have recorded.
    PlanEntry entry;
    entry.id = at(source);
    entry.source = at(source);
    // An absolute destination is kept as it is and any other is placed under root_. A test that
    // needs a relative destination in the plan must therefore overwrite the field afterwards.
    entry.destination = destination.starts_with("/") ? destination : at(destination);
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // kept: "a.txt" stays "a.txt", while "Longs/a.txt" becomes "a.txt".
    entry.name = source.substr(source.find_last_of('/') + 1);
    entry.final_name = destination.substr(destination.find_last_of('/') + 1);
    entry.category = "documents";
    // Follow::No describes a link itself, not its target, so an entry for a link does not borrow
    // the size and time of the file it points to.
    if (auto info = platform::read_info(entry.source, platform::Follow::No)) {
      entry.size = info->size;
      entry.modified_ms = info->modified_ms;
      entry.kind = info->is_directory() ? EntryKind::Directory : EntryKind::File;
    }
    entry.selected = true;
    entry.policy = policy;
    return entry;
  }

  // A new file of the root and its entry.
  PlanEntry file(const std::string& source, const std::string& content, const std::string& destination,
                 CollisionPolicy policy = CollisionPolicy::KeepBoth) const {
    // The file is written first so that the entry records its present size and time. Whatever a
    // test does to the file after this call plays the part of a change made since the analysis.
    write_file(at(source), content);
    return entry_for(source, destination, policy);
  }

  // The id is the key of the operation in the journal. A second run under an id already stored
  // ends with a Db error, so a test that journals several plans must pass a different id for each.
  Plan plan_of(std::vector<PlanEntry> entries, std::string id = "op-1") const {
    Plan plan;
    plan.id = std::move(id);
    plan.location_path = root_;
    plan.destination_root = root_;
    plan.entries = std::move(entries);
    return plan;
  }

  Result<ExecutionResult> run(const Plan& plan) {
    // The events are collected through a callback that runs inside execute_plan. Tests that must
    // act in the middle of a run call execute_plan directly with a callback of their own.
    return execute_plan(plan, journal_path_, cancel_, [this](const ProgressEvent& event) { events_.push_back(event); });
  }

  Journal journal() const {
    auto journal = Journal::open(journal_path_);
    EXPECT_TRUE(journal) << journal.error().detail;
    return std::move(*journal);
  }

  std::vector<MoveRecord> moves(const std::string& id = "op-1") const {
    auto rows = journal().moves_of(id);
    EXPECT_TRUE(rows);
    return rows ? *rows : std::vector<MoveRecord>{};
  }

  // Gives nullopt when the journal has no operation with this id, which is how a test shows that a
  // refused run recorded nothing. The limit of 1000 is far above what one test writes.
  std::optional<OperationSummary> operation(const std::string& id = "op-1") const {
    auto history = journal().history(1000);
    EXPECT_TRUE(history);
    for (const auto& summary : *history)
      if (summary.id == id) return summary;
    return std::nullopt;
  }

  // Paths of created_dirs in the order they were written.
  std::vector<std::string> created_dir_order() const {
    // Reads the table directly to sort by rowid, which follows the order of insertion. That order
    // is what shows a parent folder was recorded before its child.
    auto db = sqlite::Database::open(journal_path_);
    EXPECT_TRUE(db);
    auto statement = db->prepare("SELECT path FROM created_dirs ORDER BY rowid");
    EXPECT_TRUE(statement);
    std::vector<std::string> out;
    // The step has two levels: the outer result tells whether the query worked, the inner value
    // whether there is another row. The column is read only after both have been checked.
    while (auto row = statement->step()) {
      if (!*row) break;
      out.push_back(statement->column_text(0));
    }
    return out;
  }
};

// The two files leave the selection in different ways: one is unticked, the other is still ticked
// but carries a blocking message. Neither counts in the total, raises a progress event, gets a
// move row or causes "Documents" to be created.
TEST_F(ExecuteTest, APlanWithNothingSelectedStillRecordsACompletedOperation) {
  PlanEntry unticked = file("a.txt", "alpha", "Documents/a.txt");
  unticked.selected = false;
  PlanEntry blocked = file("b.txt", "beta", "Documents/b.txt");
  blocked.blocked = Msg{"bloque.test", {}, "bloqué"};
  // Makes the blocked entry the one ticked entry and a rename. The label expected below is still
  // the tidying one, so a blocked entry must not influence how the operation is named.
  blocked.category = "renommage";

  const auto result = run(plan_of({unticked, blocked}));
  ASSERT_TRUE(result) << result.error().detail;
  // The positional values are operation id, succeeded, failed, skipped, errors and cancelled, in
  // the same order as the JSON keys checked in the next test.
  EXPECT_EQ(*result, (ExecutionResult{"op-1", 0, 0, 0, {}, false}));
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(path_exists(at("a.txt")));
  EXPECT_TRUE(path_exists(at("b.txt")));
  EXPECT_FALSE(path_exists(at("Documents")));

  const auto op = operation();
  ASSERT_TRUE(op);
  EXPECT_EQ(op->label, "Rangement de Bureau");
  EXPECT_EQ(op->location_path, root_);
  EXPECT_EQ(op->status, OperationStatus::Completed);
  EXPECT_EQ(op->total, 0u);
  EXPECT_TRUE(op->finished_ms);
  EXPECT_TRUE(moves().empty());
}

TEST_F(ExecuteTest, MovesEachSelectedEntryAndJournalsIt) {
  const std::vector<PlanEntry> entries = {file("a.txt", "alpha", "Documents/a.txt"),
                                          file("b.pdf", "beta!", "PDF/b.pdf")};
  const auto result = run(plan_of(entries));
  ASSERT_TRUE(result) << result.error().detail;
  EXPECT_EQ(*result, (ExecutionResult{"op-1", 2, 0, 0, {}, false}));
  // Pins the exact JSON, key names and key order included, so renaming or reordering a key in
  // to_json fails here even if the C++ values are still right.
  EXPECT_EQ(json::dump(to_json(*result)),
            R"({"operation_id":"op-1","succeeded":2,"failed":0,"skipped":0,"errors":[],"cancelled":false})");

  EXPECT_FALSE(path_exists(at("a.txt")));
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha");
  EXPECT_EQ(read_file(at("PDF/b.pdf")), "beta!");

  // One event per selected entry, with "current" counted from 1 and the name of the source as
  // label. Two entries therefore give 1 of 2 and then 2 of 2.
  EXPECT_EQ(events_, (std::vector<ProgressEvent>{{"rangement", 1, 2, "a.txt"}, {"rangement", 2, 2, "b.pdf"}}));
  EXPECT_EQ(json::dump(to_json(events_[0])), R"({"phase":"rangement","current":1,"total":2,"label":"a.txt"})");

  const auto op = operation();
  ASSERT_TRUE(op);
  EXPECT_EQ(op->label, "Rangement de Bureau");
  EXPECT_EQ(op->status, OperationStatus::Completed);
  EXPECT_EQ(op->total, 2u);
  EXPECT_EQ(op->succeeded, 2u);
  EXPECT_EQ(op->failed + op->skipped, 0u);

  const auto rows = moves();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].source, at("a.txt"));
  EXPECT_EQ(rows[0].destination, at("Documents/a.txt"));
  // The size is in bytes: "alpha" has 5.
  EXPECT_EQ(rows[0].size, 5u);
  EXPECT_EQ(rows[0].status, MoveStatus::Done);
  EXPECT_FALSE(rows[0].error);
  EXPECT_EQ(rows[1].destination, at("PDF/b.pdf"));
  EXPECT_EQ(rows[1].status, MoveStatus::Done);
  // Move ids grow in plan order, and the rows are expected back in that same order.
  EXPECT_LT(rows[0].id, rows[1].id);
}

TEST_F(ExecuteTest, MissingFoldersAreCreatedOutermostFirstAndRecordedWithTheirIdentity) {
  // "Documents" exists before the run, so it must not be listed among the created folders. Of
  // Documents/2024/Mars, just "Documents/2024" and "Documents/2024/Mars" are new.
  make_dirs(at("Documents"));
  const auto result = run(plan_of({file("a.txt", "alpha", "Documents/2024/Mars/a.txt")}));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->succeeded, 1u);
  EXPECT_EQ(read_file(at("Documents/2024/Mars/a.txt")), "alpha");

  EXPECT_EQ(created_dir_order(), (std::vector<std::string>{at("Documents/2024"), at("Documents/2024/Mars")}));
  const auto created = journal().created_dirs_of("op-1");
  ASSERT_TRUE(created);
  ASSERT_EQ(created->size(), 2u);
  // The presence of the identity is asserted first, because an empty one could otherwise equal an
  // empty result from file_identity and the comparison would prove nothing.
  for (const auto& dir : *created) {
    ASSERT_TRUE(dir.ident) << dir.path;
    EXPECT_EQ(dir.ident, platform::file_identity(dir.path));
  }
}

// Four entries each break one expectation of the analysis and the fifth shows a difference that is
// tolerated. Size, time, absence and link are told apart by their message codes.
TEST_F(ExecuteTest, EntriesThatNoLongerMatchTheAnalysisAreSkippedWithoutAMoveRow) {
  PlanEntry grown = file("grown.txt", "12345", "Documents/grown.txt");
  // The entry recorded 5 bytes and the file now holds 6, so the size alone reveals the change.
  write_file(at("grown.txt"), "123456");
  PlanEntry touched = file("touched.txt", "same", "Documents/touched.txt");
  // Size and content stay the same here. The recorded time is 5 seconds later than the one on
  // disk, so the time comparison has to catch it.
  touched.modified_ms += 5000;
  PlanEntry gone = file("gone.txt", "x", "Documents/gone.txt");
  ASSERT_EQ(unlink(at("gone.txt").c_str()), 0);
  write_file(at("target.txt"), "t");
  ASSERT_EQ(symlink(at("target.txt").c_str(), at("link.txt").c_str()), 0);
  PlanEntry link = entry_for("link.txt", "Documents/link.txt");
  PlanEntry unknown_time = file("unknown-time.txt", "data", "Documents/unknown-time.txt");
  // A recorded time of zero stands for an unknown one and is not compared. The item moves although
  // the file on disk has a quite different time, set on the next line.
  unknown_time.modified_ms = 0;
  testing::set_mtime_ms(at("unknown-time.txt"), 1'500'000'000'000);

  const auto result = run(plan_of({grown, touched, gone, link, unknown_time}));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->succeeded, 1u);
  EXPECT_EQ(result->skipped, 4u);
  // The messages come in plan order, one for each skipped entry. The entry that moved adds none.
  EXPECT_EQ(result->errors,
            (std::vector<Msg>{skip("saut.modifie", "grown.txt", "le fichier a été modifié depuis l'analyse"),
                              skip("saut.modifie", "touched.txt", "le fichier a été modifié depuis l'analyse"),
                              skip("saut.disparu", "gone.txt", "le fichier n'est plus à cet emplacement"),
                              skip("saut.lien", "link.txt", "lien symbolique, jamais déplacé")}));

  EXPECT_EQ(read_file(at("grown.txt")), "123456");
  EXPECT_EQ(read_file(at("touched.txt")), "same");
  EXPECT_TRUE(path_exists(at("link.txt")));
  EXPECT_EQ(read_file(at("Documents/unknown-time.txt")), "data");

  const auto rows = moves();
  // Skips are decided before a row is inserted, so five entries with four skips leave one row. The
  // skips survive as a count on the operation.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].source, at("unknown-time.txt"));
  EXPECT_EQ(operation()->skipped, 4u);
}

// Each round meets the same occupant at Documents/a.txt, which must keep its content under every
// policy. The source is written again each time, since KeepBoth moved it away in the first round.
TEST_F(ExecuteTest, ANameTakenSinceTheAnalysisFollowsThePolicy) {
  struct Case {
    CollisionPolicy policy;
    std::optional<std::string> lands_as;
    std::optional<Msg> message;
  };
  const Case cases[] = {
      {CollisionPolicy::KeepBoth, "a (2).txt", std::nullopt},
      {CollisionPolicy::Skip, std::nullopt,
       skip("saut.nomPris", "a.txt", "un fichier porte déjà ce nom à destination")},
      {CollisionPolicy::Ask, std::nullopt, skip("saut.decisionRequise", "a.txt", "votre décision est requise")},
  };
  write_file(at("Documents/a.txt"), "occupant");
  int run_number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(to_text(c.policy)));
    // Each round is an operation of its own: a repeated id would be refused by the journal, and
    // moves(id) must list the rows of one policy alone.
    const std::string id = "op-" + std::to_string(++run_number);
    const auto result = run(plan_of({file("a.txt", "mine", "Documents/a.txt", c.policy)}, id));
    ASSERT_TRUE(result);
    EXPECT_EQ(read_file(at("Documents/a.txt")), "occupant");
    if (c.lands_as) {
      EXPECT_EQ(result->succeeded, 1u);
      EXPECT_EQ(read_file(at("Documents/" + *c.lands_as)), "mine");
      ASSERT_EQ(moves(id).size(), 1u);
      EXPECT_EQ(moves(id)[0].destination, at("Documents/" + *c.lands_as));
    } else {
      EXPECT_EQ(result->skipped, 1u);
      EXPECT_EQ(result->errors, std::vector<Msg>{*c.message});
      EXPECT_EQ(read_file(at("a.txt")), "mine");
      EXPECT_TRUE(moves(id).empty());
    }
  }

  // "skip" and "ask" keep a name that is still free.
  const auto free = run(plan_of({file("b.txt", "b", "Documents/b.txt", CollisionPolicy::Ask)}, "op-free"));
  ASSERT_TRUE(free);
  EXPECT_EQ(free->succeeded, 1u);
  EXPECT_EQ(read_file(at("Documents/b.txt")), "b");
}

// The first destination lies inside the source by its text alone. The second does so only once the
// link is resolved: "Raccourci" leads to "Projet", so Raccourci/Neuf/Projet is really
// Projet/Neuf/Projet. Comparing the paths as written would miss it.
TEST_F(ExecuteTest, AFolderIsNeverMovedIntoItself) {
  make_dirs(at("Projet/Sous"));
  write_file(at("Projet/x.txt"), "x");
  ASSERT_EQ(symlink(at("Projet").c_str(), at("Raccourci").c_str()), 0);
  const PlanEntry direct = entry_for("Projet", "Projet/Sous/Neuf/Projet");
  const PlanEntry through_link = entry_for("Projet", "Raccourci/Neuf/Projet");

  const auto result = run(plan_of({direct, through_link}));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->failed, 2u);
  // The detail is a phrase here, not the path as in the other scope failures, and the text is
  // kOutside followed by that phrase.
  const Msg expected = failure("moteur.outsideScope", "Projet", "destination située dans le dossier source",
                               kOutside + "destination située dans le dossier source");
  EXPECT_EQ(result->errors, (std::vector<Msg>{expected, expected}));
  EXPECT_EQ(read_file(at("Projet/x.txt")), "x");
  // The check comes before missing folders are created, otherwise a refused move would leave an
  // empty "Neuf" inside the source.
  EXPECT_FALSE(path_exists(at("Projet/Sous/Neuf")));
  EXPECT_FALSE(path_exists(at("Projet/Neuf")));
  EXPECT_TRUE(moves().empty());
}

TEST_F(ExecuteTest, DestinationsOutsideTheScopeRootsFail) {
  const std::string elsewhere = home_.dir("home/Ailleurs");
  const std::string favourite = home_.dir("home/Favori");
  // Covers an absolute path elsewhere, a path that climbs out with "..", a relative path, and
  // "Bureaux", which begins with the text of "Bureau" without being below it. The last one fails
  // if the scope test compares prefixes without stopping at a component boundary. Messages repeat
  // the path as given, with its ".." left in.
  const std::vector<std::tuple<std::string, Msg>> refused = {
      {elsewhere + "/a.txt",
       failure("moteur.outsideScope", "a.txt", elsewhere + "/a.txt", kOutside + elsewhere + "/a.txt")},
      {root_ + "/../Ailleurs/a.txt",
       failure("moteur.outsideScope", "a.txt", root_ + "/../Ailleurs/a.txt", kOutside + root_ + "/../Ailleurs/a.txt")},
      {"Documents/a.txt", failure("moteur.invalid", "a.txt", "Chemin non absolu refusé : Documents/a.txt",
                                  "Chemin non absolu refusé : Documents/a.txt")},
      {root_ + "x/a.txt", failure("moteur.outsideScope", "a.txt", root_ + "x/a.txt", kOutside + root_ + "x/a.txt")},
  };
  std::vector<PlanEntry> entries;
  std::vector<Msg> expected;
  for (const auto& [destination, message] : refused) {
    // All the refused entries share one source. That works because a refused move leaves the file
    // in place, which is checked after the run.
    entries.push_back(file("a.txt", "alpha", destination));
    entries.back().destination = destination;  // exactly as given, even relative
    expected.push_back(message);
  }
  entries.push_back(file("b.txt", "beta", favourite + "/b.txt"));
  Plan plan = plan_of(entries);
  // Makes the favourite a scope root beside the destination root. Its file moves while the same
  // kind of path under "Ailleurs" is refused.
  plan.extra_roots = {favourite};

  const auto result = run(plan);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->errors, expected);
  EXPECT_EQ(result->failed, refused.size());
  EXPECT_EQ(result->succeeded, 1u);
  EXPECT_EQ(read_file(at("a.txt")), "alpha");
  EXPECT_EQ(read_file(favourite + "/b.txt"), "beta");
  EXPECT_FALSE(path_exists(elsewhere + "/a.txt"));
  EXPECT_EQ(moves().size(), 1u);
}

TEST_F(ExecuteTest, ADestinationWithoutParentFolderIsInvalid) {
  Plan plan = plan_of({file("a.txt", "alpha", "/")});
  // With "/" as the root, the destination "/" is not reported as out of scope, so the missing
  // parent folder is left as the reason for the failure.
  plan.destination_root = "/";
  const auto result = run(plan);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->errors, std::vector<Msg>{failure("moteur.invalid", "a.txt", "destination sans dossier parent",
                                                     "destination sans dossier parent")});
  EXPECT_EQ(read_file(at("a.txt")), "alpha");
}

// An unusable root is a mistake in the plan as a whole, so the run returns an error instead of a
// result with one failure per entry.
TEST_F(ExecuteTest, AnInvalidScopeRootEndsTheRunBeforeAnythingIsWritten) {
  for (const std::string root : {"Bureau", "/home/../etc"}) {
    SCOPED_TRACE(root);
    Plan plan = plan_of({file("a.txt", "alpha", "Documents/a.txt")});
    plan.extra_roots = {root};
    const auto result = run(plan);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().kind, ErrorKind::Db);
    // No operation was stored, which is also why the second round can use the same id again.
    EXPECT_FALSE(operation());
    EXPECT_EQ(read_file(at("a.txt")), "alpha");
  }
}

// Both destinations are inside the root. The second is refused because a rename is limited to the
// folder of its source, a narrower scope than the one for tidying.
TEST_F(ExecuteTest, RenamesStayInTheirFolder) {
  make_dirs(at("Autre"));
  PlanEntry same_folder = file("IMG_1.jpg", "one", "Vacances 1.jpg", CollisionPolicy::Skip);
  PlanEntry other_folder = file("IMG_2.jpg", "two", "Autre/Vacances 2.jpg", CollisionPolicy::Skip);
  same_folder.category = other_folder.category = "renommage";

  const auto result = run(plan_of({same_folder, other_folder}));
  ASSERT_TRUE(result);
  EXPECT_EQ(read_file(at("Vacances 1.jpg")), "one");
  EXPECT_EQ(result->errors, std::vector<Msg>{failure("moteur.outsideScope", "IMG_2.jpg", at("Autre/Vacances 2.jpg"),
                                                     kOutside + at("Autre/Vacances 2.jpg"))});
  EXPECT_EQ(read_file(at("IMG_2.jpg")), "two");
  // The label follows the category of the entries, not their outcome: both are renames, so it says
  // "Renommage" although one of them failed.
  EXPECT_EQ(operation()->label, "Renommage dans Bureau");
}

// Checks plan_kind and operation_label together, without touching the disk. The label names the
// last component of the destination root for a send and of the location for the other kinds.
TEST(OperationLabelTest, FollowsTheKindOfThePlan) {
  auto entry = [](std::string category, bool selected = true) {
    PlanEntry e;
    e.category = std::move(category);
    e.selected = selected;
    return e;
  };
  struct Case {
    std::optional<OperationKind> kind;
    std::vector<PlanEntry> entries;
    std::string location;
    OperationKind told;
    std::string label;
  };
  // Without a kind, the selected entries must all agree: two "favori" make a send even beside an
  // unticked "images", while "favori" with "renommage" falls back to tidying. For the location
  // "/", which has no last component, the label shows "/" itself. A quarantine has its own kind
  // but shares the label of tidying.
  const Case cases[] = {
      // A plan without a kind is told by its selected entries.
      {std::nullopt, {}, "/home/u/Bureau", OperationKind::Tidying, "Rangement de Bureau"},
      {std::nullopt,
       {entry("renommage"), entry("renommage")},
       "/home/u/Photos",
       OperationKind::Rename,
       "Renommage dans Photos"},
      {std::nullopt,
       {entry("favori"), entry("favori"), entry("images", false)},
       "/home/u/Bureau",
       OperationKind::Send,
       "Envoi vers Projets"},
      {std::nullopt,
       {entry("favori"), entry("renommage")},
       "/home/u/Bureau",
       OperationKind::Tidying,
       "Rangement de Bureau"},
      {std::nullopt, {entry("doublons")}, "/home/u/Bureau", OperationKind::Tidying, "Rangement de Bureau"},
      {std::nullopt, {entry("images")}, "/", OperationKind::Tidying, "Rangement de /"},
      // A plan's own kind wins over its entries, even with nothing selected.
      {OperationKind::Send, {entry("favori", false)}, "/home/u/Projets", OperationKind::Send, "Envoi vers Projets"},
      {OperationKind::Rename, {}, "/home/u/Photos", OperationKind::Rename, "Renommage dans Photos"},
      {OperationKind::Quarantine,
       {entry("doublons")},
       "/home/u/Bureau",
       OperationKind::Quarantine,
       "Rangement de Bureau"},
      {OperationKind::Tidying, {entry("renommage")}, "/home/u/Bureau", OperationKind::Tidying, "Rangement de Bureau"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Plan plan;
    plan.kind = c.kind;
    plan.location_path = c.location;
    // The same destination for every case, so a label that says "Projets" for a location such as
    // "/home/u/Bureau" can only have come from the destination root.
    plan.destination_root = "/home/u/Projets";
    plan.entries = c.entries;
    EXPECT_EQ(plan_kind(plan), c.told);
    EXPECT_EQ(operation_label(plan, plan_kind(plan)), c.label);
  }
}

TEST_F(ExecuteTest, CancellingStopsBeforeTheNextEntry) {
  std::vector<PlanEntry> entries;
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    entries.push_back(file(name, name, "Documents/" + name));
  }
  const auto result = execute_plan(plan_of(entries), journal_path_, cancel_, [this](const ProgressEvent& event) {
    events_.push_back(event);
    // The event for an entry is sent before that entry moves. Setting the flag at event 3 still
    // lets f3.txt finish; the flag is seen before f4.txt, so there is no fourth event.
    if (event.current == 3) cancel_.store(true);
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (ExecutionResult{"op-1", 3, 0, 0, {}, true}));
  EXPECT_EQ(events_.size(), 3u);
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    EXPECT_EQ(path_exists(at("Documents/" + name)), i <= 3) << name;
    EXPECT_EQ(path_exists(at(name)), i > 3) << name;
  }
  const auto op = operation();
  // A cancelled run still returns a result. The journal keeps the planned total of 10 beside 3
  // successes and marks the operation as interrupted, so the 7 untouched entries count neither as
  // failed nor as skipped.
  EXPECT_EQ(op->status, OperationStatus::Interrupted);
  EXPECT_EQ(op->total, 10u);
  EXPECT_EQ(op->succeeded, 3u);
  EXPECT_EQ(moves().size(), 3u);
}

TEST_F(ExecuteTest, AFailingProgressSinkIsIgnored) {
  // The callback throws on its first call, before the move. The exception must not leave
  // execute_plan, nor keep the entry from moving.
  const auto result = execute_plan(plan_of({file("a.txt", "alpha", "Documents/a.txt")}), journal_path_, cancel_,
                                   [](const ProgressEvent&) { throw std::runtime_error("fenêtre fermée"); });
  ASSERT_TRUE(result);
  EXPECT_EQ(result->succeeded, 1u);
}

TEST_F(ExecuteTest, MovesAcrossFileSystemsByVerifiedCopy) {
  testing::ShmFolder shm;
  // The test needs two devices: on a single one a plain rename would succeed and the copy would
  // never be exercised.
  if (shm.path().empty() || !testing::on_different_devices(shm.path(), root_))
    CLAROVA_CANNOT_RUN("/dev/shm is not another file system here");
  const std::string content(100'000, 'z');
  make_dirs(at("Dossier"));
  write_file(at("Dossier/x.txt"), "x");
  Plan plan =
      plan_of({file("a.bin", content, shm.path() + "/Docs/a.bin"), entry_for("Dossier", shm.path() + "/Dossier")});
  // The shared memory folder is outside root_, so without this both entries would be refused for
  // scope before the copy is tried.
  plan.extra_roots = {shm.path()};

  const auto result = run(plan);
  ASSERT_TRUE(result) << result.error().detail;
  EXPECT_EQ(result->succeeded, 1u);
  EXPECT_EQ(result->failed, 1u);
  EXPECT_EQ(read_file(shm.path() + "/Docs/a.bin"), content);
  EXPECT_FALSE(path_exists(at("a.bin")));
  // A folder is not copied across file systems: it stays whole where it was.
  EXPECT_EQ(read_file(at("Dossier/x.txt")), "x");
  EXPECT_FALSE(path_exists(shm.path() + "/Dossier"));
  ASSERT_EQ(result->errors.size(), 1u);
  EXPECT_EQ(result->errors[0].code, "moteur.io");

  const auto rows = moves();
  // The folder has a row although it did not move: its failure came after the row was inserted,
  // unlike skips and scope refusals, which leave none. The row is closed as failed and keeps the
  // error text.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].status, MoveStatus::Done);
  EXPECT_EQ(rows[1].status, MoveStatus::Failed);
  EXPECT_EQ(rows[1].destination, shm.path() + "/Dossier");
  ASSERT_TRUE(rows[1].error);
  EXPECT_TRUE(rows[1].error->starts_with("Problème de fichier : ")) << *rows[1].error;
  // Nothing was created for the folder that failed. The one new folder is the parent the file
  // needed.
  EXPECT_EQ(created_dir_order(), std::vector<std::string>{shm.path() + "/Docs"});
}

// Three links stand where category folders should be: "Documents" leads out of the root, "Images"
// to a folder inside it, and "Musique" to nothing. Only the one that ends inside the root may
// receive an item.
TEST_F(ExecuteTest, CategoryFoldersThatAreLinksMustLeadInsideTheRoot) {
  const std::string elsewhere = home_.dir("home/Ailleurs");
  make_dirs(at("Archives/Images"));
  ASSERT_EQ(symlink(elsewhere.c_str(), at("Documents").c_str()), 0);
  ASSERT_EQ(symlink(at("Archives/Images").c_str(), at("Images").c_str()), 0);
  ASSERT_EQ(symlink(at("nulle-part").c_str(), at("Musique").c_str()), 0);

  const auto result =
      run(plan_of({file("a.txt", "alpha", "Documents/a.txt"), file("c.txt", "gamma", "Documents/Sous/c.txt"),
                   file("m.mp3", "mu", "Musique/m.mp3"), file("b.jpg", "beta", "Images/b.jpg")}));
  ASSERT_TRUE(result);
  // For c.txt the message names Documents/Sous, the folder the item needs, although the link is
  // its parent. The checks that follow show that "Sous" was not created on the far side of the
  // link.
  EXPECT_EQ(result->errors, (std::vector<Msg>{
                                failure("moteur.outsideScope", "a.txt", at("Documents") + " (lien symbolique)",
                                        kOutside + at("Documents") + " (lien symbolique)"),
                                failure("moteur.outsideScope", "c.txt", at("Documents/Sous") + " (lien symbolique)",
                                        kOutside + at("Documents/Sous") + " (lien symbolique)"),
                                failure("moteur.outsideScope", "m.mp3", at("Musique") + " (lien symbolique)",
                                        kOutside + at("Musique") + " (lien symbolique)"),
                            }));
  EXPECT_EQ(read_file(at("a.txt")), "alpha");
  EXPECT_EQ(read_file(at("c.txt")), "gamma");
  EXPECT_FALSE(path_exists(elsewhere + "/a.txt"));
  EXPECT_FALSE(path_exists(elsewhere + "/Sous"));
  // A dangling link must not be repaired by creating its target.
  EXPECT_FALSE(path_exists(at("nulle-part")));

  EXPECT_EQ(read_file(at("Archives/Images/b.jpg")), "beta");
  // The row names the folder the link led to, so that undo never follows a link that
  // may point elsewhere by then.
  ASSERT_EQ(moves().size(), 1u);
  EXPECT_EQ(moves()[0].destination, at("Archives/Images/b.jpg"));
}

// A run opens and resolves each category folder once, and checks it again at every move:
// a folder changed between two entries is found out before the next item goes into it.
TEST_F(ExecuteTest, ACategoryFolderChangedDuringTheRunIsCheckedAgainAtTheNextMove) {
  // Every case starts with "Documents" holding a.txt and b.txt and changes it just before c.txt.
  // The answer depends on where the path leads at that moment: out of the root is refused,
  // elsewhere inside it is accepted, and a missing folder is created again.
  struct Case {
    std::string what;
    // Done to the folder "Documents", which already holds the first two items.
    std::function<void(const std::string& root, const std::string& elsewhere)> change;
    bool third_moves;
    std::string third_lands;  // relative to the root, when it moves
  };
  const std::vector<Case> cases = {
      {"replaced by a link that leads out of the root",
       [](const std::string& root, const std::string& elsewhere) {
         // Moving the folder aside instead of deleting it keeps the first two items, so the test
         // can check that they were left alone. It also frees the name for the link.
         ASSERT_EQ(::rename((root + "/Documents").c_str(), (root + "/Avant").c_str()), 0);
         ASSERT_EQ(::symlink(elsewhere.c_str(), (root + "/Documents").c_str()), 0);
       },
       false, ""},
      {"replaced by a link to another folder of the root",
       [](const std::string& root, const std::string&) {
         ASSERT_EQ(::rename((root + "/Documents").c_str(), (root + "/Avant").c_str()), 0);
         make_dirs(root + "/Autre");
         // The target is relative, so it is resolved from the folder that holds the link: "Autre"
         // means root + "/Autre", whatever the working directory is.
         ASSERT_EQ(::symlink("Autre", (root + "/Documents").c_str()), 0);
       },
       true, "Autre/c.txt"},
      {"moved away",
       [](const std::string& root, const std::string&) {
         ASSERT_EQ(::rename((root + "/Documents").c_str(), (root + "/Avant").c_str()), 0);
       },
       true, "Documents/c.txt"},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    const std::string root = home_.dir("cas-" + std::to_string(n) + "/Bureau");
    const std::string elsewhere = home_.dir("cas-" + std::to_string(n) + "/Ailleurs");
    // The plan is built by hand because at(), entry_for() and plan_of() are tied to root_, while
    // each case has a root of its own.
    Plan plan;
    plan.id = "op-cas-" + std::to_string(n);
    plan.location_path = plan.destination_root = root;
    for (const std::string name : {"a.txt", "b.txt", "c.txt"}) {
      write_file(root + "/" + name, "contenu de " + name);
      PlanEntry entry;
      entry.id = entry.source = root + "/" + name;
      entry.destination = root + "/Documents/" + name;
      entry.name = entry.final_name = name;
      entry.category = "documents";
      entry.size = read_file(entry.source).size();
      entry.selected = true;
      plan.entries.push_back(std::move(entry));
    }
    // The change comes just before the third entry.
    const auto result = execute_plan(plan, journal_path_, cancel_, [&](const ProgressEvent& event) {
      // Events precede their move, so at event 3 the first two items are already in "Documents"
      // and the third has not been checked yet.
      if (event.current == 3) c.change(root, elsewhere);
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->succeeded, c.third_moves ? 3u : 2u);
    EXPECT_EQ(read_file(root + "/Avant/a.txt"), "contenu de a.txt");
    EXPECT_EQ(read_file(root + "/Avant/b.txt"), "contenu de b.txt");
    EXPECT_FALSE(path_exists(elsewhere + "/c.txt")) << "nothing leaves the root through the link";
    const auto rows = moves(plan.id);
    if (!c.third_moves) {
      EXPECT_EQ(read_file(root + "/c.txt"), "contenu de c.txt");
      ASSERT_EQ(result->errors.size(), 1u);
      EXPECT_EQ(result->errors[0], failure("moteur.outsideScope", "c.txt", root + "/Documents (lien symbolique)",
                                           kOutside + root + "/Documents (lien symbolique)"));
      // Two rows for three entries: the refusal of c.txt happens before its row is inserted.
      EXPECT_EQ(rows.size(), 2u) << "no row for an item that never moved";
      continue;
    }
    EXPECT_FALSE(path_exists(root + "/c.txt"));
    EXPECT_EQ(read_file(root + "/" + c.third_lands), "contenu de c.txt");
    // The journal names the folder the item is really in, so undo finds it.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].destination, root + "/" + c.third_lands);
    EXPECT_EQ(rows[2].status, MoveStatus::Done);
  }
}

TEST_F(ExecuteTest, AResolvedRootAcceptsItsOwnLinkedPath) {
  // The user's Desktop is often a link to a folder elsewhere; the root resolves with it.
  const std::string real = home_.dir("disque/Bureau");
  const std::string linked = home_.home() + "/BureauLien";
  ASSERT_EQ(symlink(real.c_str(), linked.c_str()), 0);
  write_file(real + "/a.txt", "alpha");
  // Used for its other fields: the file it writes under root_ plays no part. The lines below point
  // the entry at the linked root instead.
  Plan plan = plan_of({file("a.txt", "unused", "Documents/a.txt")});
  plan.location_path = plan.destination_root = linked;
  plan.entries[0].source = linked + "/a.txt";
  plan.entries[0].destination = linked + "/Documents/a.txt";
  // The length of "alpha", not of "unused", which would be 6 and get the entry skipped as
  // modified. The zero time on the next line turns off the time comparison, since the recorded
  // time belongs to the other file.
  plan.entries[0].size = 5;
  plan.entries[0].modified_ms = 0;

  const auto result = run(plan);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->succeeded, 1u) << (result->errors.empty() ? "" : result->errors[0].text);
  EXPECT_EQ(read_file(real + "/Documents/a.txt"), "alpha");
}

TEST_F(ExecuteTest, ARootRepointedDuringTheRunLeadsNowhere) {
  // The run resolved its root when it began; a link put in the root's place later (the
  // Desktop moved away, a link to another folder left behind) is not followed.
  const std::string real = home_.dir("disque/Bureau");
  const std::string elsewhere = home_.dir("disque/Ailleurs");
  const std::string linked = home_.home() + "/BureauLien";
  ASSERT_EQ(symlink(real.c_str(), linked.c_str()), 0);
  write_file(real + "/a.txt", "alpha");
  // Same name and same size as the real file, so the size check would accept it. If the move is
  // refused, it is because of where the root now leads.
  write_file(elsewhere + "/a.txt", "alpha");
  auto journal = Journal::open(journal_path_);
  ASSERT_TRUE(journal);
  // execute_entry is called directly so that the link can change between the resolution of the
  // roots and the move. The operation that execute_plan would have recorded has to be inserted by
  // hand.
  ASSERT_TRUE(journal->insert_operation("op-1", "Rangement de Bureau", linked, 1, 1));
  const std::vector<ScopeRoot> roots = resolve_roots({linked});
  // Makes sure the root was resolved to the real folder before the link changes, otherwise the
  // refusal below would show nothing.
  ASSERT_EQ(roots[0].resolved, *platform::canonical_path(real));

  ASSERT_EQ(unlink(linked.c_str()), 0);
  ASSERT_EQ(symlink(elsewhere.c_str(), linked.c_str()), 0);
  PlanEntry entry = file("a.txt", "unused", "Documents/a.txt");
  entry.source = linked + "/a.txt";
  entry.destination = linked + "/Documents/a.txt";
  entry.size = 5;
  entry.modified_ms = 0;
  const EntryContext context{*journal, "op-1", roots, linked};
  const auto outcome = execute_entry(context, entry);
  EXPECT_EQ(outcome.kind, EntryOutcomeKind::Failed);
  ASSERT_TRUE(outcome.message);
  EXPECT_EQ(outcome.message->code, "moteur.outsideScope");
  EXPECT_EQ(read_file(elsewhere + "/a.txt"), "alpha");
  EXPECT_FALSE(path_exists(elsewhere + "/Documents"));
  EXPECT_EQ(read_file(real + "/a.txt"), "alpha");
  EXPECT_TRUE(journal->moves_of("op-1")->empty());
}

TEST_F(ExecuteTest, UnusualNames) {
  // A control character is cleaned out of the name the item takes.
  PlanEntry newline = file("ligne\ndeux.txt", "nl", "Documents/ligne\ndeux.txt");
  // A name that is not UTF-8 reaches the plan with U+FFFD: it is not found, never lost.
  write_file(at("caf\xe9.txt"), "latin1");
  // Called while the name still has its raw byte, so size and time are those of the real file. The
  // paths and the name are then rewritten as the plan would carry them.
  PlanEntry latin1 = entry_for("caf\xe9.txt", "Documents/caf\xe9.txt");
  // Replaces the single byte E9, which is not valid UTF-8 on its own, by the three bytes of
  // U+FFFD. The result names no file on disk, hence "saut.disparu". The argument must contain the
  // byte, because replace() throws when find() gives npos.
  const auto lossy = [](std::string bytes) { return bytes.replace(bytes.find('\xe9'), 1, "\xef\xbf\xbd"); };
  latin1.source = lossy(latin1.source);
  latin1.destination = lossy(latin1.destination);
  latin1.name = lossy(latin1.name);
  // The longest name a file system takes moves as is; where it is taken, its numbered
  // variant is shortened to fit.
  const std::string longest = std::string(251, 'n') + ".txt";
  PlanEntry longest_entry = file(longest, "long", "Documents/" + longest);
  write_file(at("Longs/" + longest), "occupant");
  PlanEntry longest_taken = file("Longs-source/" + longest, "mine", "Longs/" + longest);

  const auto result = run(plan_of({newline, latin1, longest_entry, longest_taken}));
  ASSERT_TRUE(result);
  EXPECT_EQ(read_file(at("Documents/ligne_deux.txt")), "nl");
  EXPECT_EQ(read_file(at("caf\xe9.txt")), "latin1");
  EXPECT_EQ(read_file(at("Documents/" + longest)), "long");
  // " (2)" takes 4 bytes, so the stem loses 4: 247 + 4 + 4 = 255. The shortening cuts the stem and
  // keeps both the number and the extension.
  const std::string numbered = std::string(247, 'n') + " (2).txt";
  EXPECT_EQ(read_file(at("Longs/" + numbered)), "mine");
  EXPECT_FALSE(path_exists(at("Longs-source/" + longest)));
  EXPECT_EQ(read_file(at("Longs/" + longest)), "occupant");

  EXPECT_EQ(result->succeeded, 3u);
  ASSERT_EQ(result->errors.size(), 1u);
  EXPECT_EQ(result->errors[0], skip("saut.disparu", "caf\xef\xbf\xbd.txt", "le fichier n'est plus à cet emplacement"));

  const auto rows = moves();
  // The entry that was not found has no row, so the fourth entry of the plan is the third row.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].destination, at("Documents/ligne_deux.txt"));
  EXPECT_EQ(rows[2].destination, at("Longs/" + numbered));
  EXPECT_EQ(rows[2].status, MoveStatus::Done);
}

TEST_F(ExecuteTest, AJournalThatIsNotADatabaseMovesNothing) {
  const std::string garbage(10'000, 'g');
  write_file(journal_path_, garbage);
  const auto result = run(plan_of({file("a.txt", "alpha", "Documents/a.txt")}));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ErrorKind::Db);
  EXPECT_EQ(read_file(at("a.txt")), "alpha");
  EXPECT_FALSE(path_exists(at("Documents")));
  // The unreadable file is left byte for byte as it was, not replaced by a fresh journal. Since no
  // move can be recorded, none is made.
  EXPECT_EQ(read_file(journal_path_), garbage);
}

// Both plans take the default id "op-1". The second is refused when its operation is inserted,
// before its own file is touched, even though its entries are different.
TEST_F(ExecuteTest, APlanRunsOnlyOnce) {
  ASSERT_TRUE(run(plan_of({file("a.txt", "alpha", "Documents/a.txt")})));
  const auto again = run(plan_of({file("b.txt", "beta", "Documents/b.txt")}));
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().kind, ErrorKind::Db);
  EXPECT_EQ(read_file(at("b.txt")), "beta");
}

// Two names for one file whose names differ only by case stand for a file system that
// ignores case (where "photo.jpg" finds "Photo.JPG"): the rename goes through without
// any collision handling.
TEST_F(ExecuteTest, ACaseOnlyRenameIsAPlainRename) {
  write_file(at("Photo.JPG"), "pixels");
  ASSERT_EQ(link(at("Photo.JPG").c_str(), at("photo.jpg").c_str()), 0);
  // Skip makes the test strict: if the existing "photo.jpg" were taken for a collision, the entry
  // would be skipped instead of succeeding.
  PlanEntry entry = entry_for("Photo.JPG", "photo.jpg", CollisionPolicy::Skip);
  entry.category = "renommage";

  const auto result = run(plan_of({entry}));
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (ExecutionResult{"op-1", 1, 0, 0, {}, false}));
  // The old name is not checked. Under POSIX, renaming one hard link onto another of the same file
  // leaves both names in place.
  EXPECT_EQ(read_file(at("photo.jpg")), "pixels");
  EXPECT_FALSE(path_exists(at("photo (2).jpg")));
  ASSERT_EQ(moves().size(), 1u);
  EXPECT_EQ(moves()[0].destination, at("photo.jpg"));
  EXPECT_EQ(moves()[0].status, MoveStatus::Done);
}

// Equal content or a shared inode is not enough: the name must also match when case is ignored,
// and the destination must be the item itself, not a link to it. An identical path is no rename at
// all.
TEST_F(ExecuteTest, WhatNamesTheSourceItself) {
  write_file(at("Photo.JPG"), "pixels");
  ASSERT_EQ(link(at("Photo.JPG").c_str(), at("photo.jpg").c_str()), 0);
  ASSERT_EQ(link(at("Photo.JPG").c_str(), at("copie.jpg").c_str()), 0);
  ASSERT_EQ(symlink(at("Photo.JPG").c_str(), at("PHOTO.jpg").c_str()), 0);
  ASSERT_EQ(symlink(root_.c_str(), at("Ici").c_str()), 0);

  EXPECT_TRUE(is_case_only_rename(at("Photo.JPG"), at("photo.jpg")));
  // "Ici" is a link to the root, so this path reaches the same item through another spelling of
  // its folder. It counts as the source itself although the names are equal.
  EXPECT_TRUE(is_case_only_rename(at("Photo.JPG"), at("Ici/Photo.JPG")));
  EXPECT_FALSE(is_case_only_rename(at("Photo.JPG"), at("Photo.JPG")));
  EXPECT_FALSE(is_case_only_rename(at("Photo.JPG"), at("copie.jpg")));   // another name, same file
  EXPECT_FALSE(is_case_only_rename(at("Photo.JPG"), at("PHOTO.jpg")));   // a link to it is another item
  EXPECT_FALSE(is_case_only_rename(at("Photo.JPG"), at("PHOTO.JPEG")));  // nothing there
  EXPECT_FALSE(is_case_only_rename(at("Photo.JPG"), at("Absent/photo.jpg")));
}

// A move that happened is never recorded as failed, even when the check after it fails.
TEST_F(ExecuteTest, AMoveWhoseCheckFailsStaysUndoable) {
  auto journal = Journal::open(journal_path_);
  ASSERT_TRUE(journal);
  ASSERT_TRUE(journal->insert_operation("op-1", "Rangement de Bureau", root_, 1, 1));
  const std::vector<ScopeRoot> roots = resolve_roots({root_});
  EntryContext context{*journal, "op-1", roots, root_};
  // Replaces the check after the move with one that always fails. The file itself moves normally,
  // so the test sees a real move followed by a bad verdict.
  context.verify = [](const MoveEnds& ends, std::uint64_t) -> MovedCheck {
    return {fail(EngineError::io(ends.to_path + " fait 9 octets au lieu de 5")), std::nullopt};
  };

  const PlanEntry entry = file("a.txt", "alpha", "Documents/a.txt");
  const auto outcome = execute_entry(context, entry);
  const std::string detail = at("Documents/a.txt") + " fait 9 octets au lieu de 5";
  EXPECT_EQ(outcome.kind, EntryOutcomeKind::Failed);
  EXPECT_EQ(outcome.message, failure("moteur.io", "a.txt", detail, "Problème de fichier : " + detail));
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha");

  const auto rows = journal->moves_of("op-1");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  // The outcome says failed but the row says done, with the error kept beside it. A failed row
  // would claim that the item never left, and undo would have no reason to bring it back.
  EXPECT_EQ((*rows)[0].status, MoveStatus::Done);
  EXPECT_EQ((*rows)[0].destination, at("Documents/a.txt"));
  EXPECT_EQ((*rows)[0].error, "Problème de fichier : " + detail);
}

// Holds the journal's write lock from another connection for `hold`, from a thread.
class JournalLocker {
 public:
  // Returns once the lock is held, or after about 5 seconds without it, so locked() must be
  // checked before relying on the lock. The thread keeps its own copy of the path, since the
  // caller's string could go away first.
  JournalLocker(const std::string& path, std::chrono::milliseconds hold)
      : thread_([path, hold, this] {
          auto db = sqlite::Database::open(path);
          // BEGIN IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the
          // first write. If it cannot be had, the thread ends and locked_ stays false.
          if (!db || !db->execute("BEGIN IMMEDIATE")) return;
          locked_ = true;
          std::this_thread::sleep_for(hold);
          (void)db->execute("COMMIT");
        }) {
    while (!locked_ && thread_.joinable() && std::chrono::steady_clock::now() < started_ + std::chrono::seconds(5))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Waits for the thread, so destroying or resetting the locker blocks until the hold time is over
  // and the connection is closed.
  ~JournalLocker() { thread_.join(); }
  bool locked() const { return locked_; }

 private:
  // This and locked_ are declared before thread_ so that both are initialised when the thread
  // starts. Declared after it, locked_ could be set back to false once the thread had already set
  // it.
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::atomic<bool> locked_{false};
  std::thread thread_;
};

// Moves "a.txt" to "Documents/a.txt" as one entry of operation "op-1" while, between the
// move and the row's update, another connection holds the journal's write lock for
// longer than one busy timeout. `locker` holds that connection until reset.
EntryOutcome move_with_journal_held(Journal& journal, const std::string& journal_path, const std::string& root,
                                    const PlanEntry& entry, int done_attempts, std::unique_ptr<JournalLocker>& locker) {
  EXPECT_TRUE(journal.insert_operation("op-1", "Rangement de Bureau", root, 1, 1));
  const std::vector<ScopeRoot> roots = resolve_roots({root});
  EntryContext context{journal, "op-1", roots, root};
  // The number of times the update of the row is tried. With one attempt the lock outlasts it;
  // with kDoneAttempts the update has to get through.
  context.done_attempts = done_attempts;
  // The check after a move is a plain function pointer: the lock is taken through a static.
  static std::function<void()> lock_now;
  // The closure refers to arguments of this function but is kept in a static, so it may be called
  // only while execute_entry below is running. Each call of the helper replaces it.
  lock_now = [&] { locker = std::make_unique<JournalLocker>(journal_path, std::chrono::milliseconds(6500)); };
  context.verify = [](const MoveEnds& ends, std::uint64_t size) -> MovedCheck {
    // At this point the row is inserted and the file has moved, so the lock hinders just the
    // update that closes the row. The real check then runs, so the outcome is not that of a
    // made-up failure.
    lock_now();
    return check_moved_at(ends, size);
  };
  return execute_entry(context, entry);
}

TEST_F(ExecuteTest, AJournalHeldElsewhereRightAfterAMoveIsWaitedFor) {
  auto journal = Journal::open(journal_path_);
  ASSERT_TRUE(journal);
  std::unique_ptr<JournalLocker> locker;
  const auto outcome = move_with_journal_held(*journal, journal_path_, root_, file("a.txt", "alpha", "Documents/a.txt"),
                                              kDoneAttempts, locker);
  // Without the lock the move would succeed anyway and the test would prove nothing.
  ASSERT_TRUE(locker && locker->locked());
  EXPECT_EQ(outcome.kind, EntryOutcomeKind::Succeeded);
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha");
  const auto rows = journal->moves_of("op-1");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].status, MoveStatus::Done);
}

TEST_F(ExecuteTest, AMoveWhoseRowCannotBeSettledCountsAsMovedAndIsLeftToRecovery) {
  auto journal = Journal::open(journal_path_);
  ASSERT_TRUE(journal);
  std::unique_ptr<JournalLocker> locker;
  const auto outcome =
      move_with_journal_held(*journal, journal_path_, root_, file("a.txt", "alpha", "Documents/a.txt"), 1, locker);
  ASSERT_TRUE(locker && locker->locked());
  // Succeeded would claim a closed row and Failed would claim that the file stayed. This third
  // outcome says it moved and where to, while the row is still open.
  EXPECT_EQ(outcome.kind, EntryOutcomeKind::MovedUnconfirmed) << "moved: never reported as failed";
  EXPECT_EQ(outcome.destination, at("Documents/a.txt"));
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha");
  locker.reset();  // the lock is released

  // The operation is still "running": recovery settles the row from the disk.
  const auto notes = recover_interrupted(*journal);
  EXPECT_FALSE(notes.empty());
  const auto rows = journal->moves_of("op-1");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].status, MoveStatus::Done);
}

TEST_F(ExecuteTest, ExtraRootsMustBeFavourites) {
  const std::string favourite = home_.dir("home/Favori");
  const std::string other = home_.dir("home/Autre");
  ASSERT_EQ(symlink(favourite.c_str(), (home_.home() + "/FavLien").c_str()), 0);
  const std::vector<std::string> favourites = {favourite};

  // A plan without extra roots passes whatever the favourites are.
  Plan plan = plan_of({});
  EXPECT_TRUE(check_extra_roots(plan, favourites));
  // A trailing slash or a link that leads to a favourite still counts as that favourite, so the
  // paths are not compared as plain text.
  plan.extra_roots = {favourite + "/", home_.home() + "/FavLien"};
  EXPECT_TRUE(check_extra_roots(plan, favourites));
  // The first root is accepted and the next two are not. The error names the earlier of these,
  // "Autre", so roots are checked in order and the first bad one ends the check.
  plan.extra_roots = {favourite, other, home_.home() + "/absent"};
  EXPECT_EQ(check_extra_roots(plan, favourites).error(), EngineError::outside_scope(other));
  // A path that does not exist cannot be shown to be a favourite, so it is refused like any other
  // folder.
  plan.extra_roots = {home_.home() + "/absent"};
  EXPECT_EQ(check_extra_roots(plan, favourites).error(), EngineError::outside_scope(home_.home() + "/absent"));
  // Cut at its NUL this root would be the favourite itself.
  plan.extra_roots = {favourite + std::string(1, '\0') + "/Autre"};
  const auto with_nul = check_extra_roots(plan, favourites);
  ASSERT_FALSE(with_nul);
  // Invalid, not outside the scope: the path is rejected for its form before it is compared with
  // the favourites.
  EXPECT_EQ(with_nul.error().kind, ErrorKind::Invalid);

  // From the journal's "favoris" setting.
  auto db = journal();
  plan.extra_roots = {favourite};
  // The setting has not been written yet, and its absence means no favourites, so even this folder
  // is refused. The same plan passes once the setting lists it.
  EXPECT_EQ(check_extra_roots(plan, db).error(), EngineError::outside_scope(favourite));
  // The setting is a JSON array of objects with "path" and "label". The check goes by the path;
  // the label is for display.
  ASSERT_TRUE(db.set_setting("favoris", json::dump(Json::array({Json{{"path", favourite}, {"label", "Favori"}}}))));
  EXPECT_TRUE(check_extra_roots(plan, db));
}

}  // namespace
}  // namespace clarova
