// The history's reads: order and limits, the undoable flag, the last undoable, totals.
#include "engine/journal/history.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/journal/sqlite.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::TempHome;

// Each test gets its own instance of this fixture, so its own temporary home and its own journal.
// The helpers fill that journal with rows, and the tests then read it through the history
// functions.
class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so journal() is not reached while
    // journal_ is still empty.
    auto opened = Journal::open(path());
    ASSERT_TRUE(opened) << opened.error().detail;
    journal_.emplace(std::move(*opened));
  }
  std::string path() const { return home_.data_home() + "/ZEV Clarova/clarova.sqlite"; }
  Journal& journal() { return *journal_; }

  // The label and the location are built from the id so that tests can predict them: "op" gives
  // "Rangement de op" and "/home/ana/op". The total is fixed at 2 however many moves the test
  // adds. An ASSERT in this helper leaves the helper, not the test that called it.
  void add_operation(const std::string& id, std::int64_t started_ms) {
    ASSERT_TRUE(journal().insert_operation(id, "Rangement de " + id, "/home/ana/" + id, started_ms, 2));
  }
  // Moves added to the same operation share one source and one destination, so tests tell them
  // apart by size, status or id.
  void add_move(const std::string& op, MoveStatus status, std::uint64_t size = 10) {
    auto id = journal().insert_move(op, "/s/" + op, "/d/" + op, size, 0, 1);
    ASSERT_TRUE(id) << id.error().detail;
    // A fresh move is pending, so Pending needs no update. Undone is reached the way a real undo
    // reaches it: the move is done first, then marked undone at time 5.
    if (status == MoveStatus::Undone) {
      ASSERT_TRUE(journal().update_move(*id, MoveStatus::Done, "/d/" + op, std::nullopt));
      ASSERT_TRUE(journal().mark_move_undone(*id, 5));
    } else if (status != MoveStatus::Pending) {
      ASSERT_TRUE(journal().update_move(*id, status, "/d/" + op, std::nullopt));
    }
  }
  // Writes raw SQL through a separate connection, as a damaged or foreign writer would.
  void raw(const char* sql) {
    // The connection closes when this helper returns, while the fixture's journal stays open on
    // the same file.
    auto db = sqlite::Database::open(path());
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute(sql));
  }
  // Ids come back in the order the history lists them, so callers can check the order too. A
  // failed read is recorded as a test failure and gives an empty list.
  std::vector<std::string> history_ids(std::optional<std::uint32_t> limit) {
    auto listed = history(journal(), limit);
    EXPECT_TRUE(listed) << listed.error().detail;
    std::vector<std::string> ids;
    if (listed)
      for (const auto& s : *listed) ids.push_back(s.id);
    return ids;
  }
  // The search covers what history lists without a limit, which is the fifty newest operations. An
  // older one would be reported as not listed.
  OperationSummary summary_of(const std::string& id) {
    auto listed = history(journal(), std::nullopt);
    EXPECT_TRUE(listed);
    for (const auto& s : *listed)
      if (s.id == id) return s;
    // This failure is non-fatal because gtest's fatal assertions need a function returning void.
    // The test goes on with a default summary.
    ADD_FAILURE() << "operation " << id << " not listed";
    return {};
  }

  TempHome home_;
  // Optional because the journal can be opened only once SetUp runs. It is declared after home_
  // and so is destroyed before it.
  std::optional<Journal> journal_;
};

TEST_F(HistoryTest, EmptyJournal) {
  EXPECT_TRUE(history_ids(std::nullopt).empty());
  // The result has two levels: the outer one tells whether the read worked, the inner one whether
  // an operation was found. An empty journal is a successful read that finds nothing.
  auto last = last_undoable(journal());
  ASSERT_TRUE(last);
  EXPECT_FALSE(*last);
  auto stats = statistics(journal());
  ASSERT_TRUE(stats);
  EXPECT_EQ(*stats, Statistics{});
  EXPECT_EQ(to_json(*stats).dump(), R"({"files_sorted":0,"bytes_moved":0,"operations":0})");
}

TEST_F(HistoryTest, NewestFirstAndLimits) {
  // 37 and 60 share no factor, so the start times are 1000 to 1059, once each, in shuffled order:
  // 1000, 1037, 1014 and so on. Insertion order therefore differs from time order, and a listing
  // by insertion would fail below.
  for (int i = 0; i < 60; ++i) add_operation("op-" + std::to_string(i), 1000 + (i * 37) % 60);
  const auto all = history_ids(100);
  ASSERT_EQ(all.size(), 60u);
  auto listed = history(journal(), 100);
  ASSERT_TRUE(listed);
  std::int64_t previous = INT64_MAX;
  for (const auto& s : *listed) {
    EXPECT_LE(s.started_ms, previous);
    previous = s.started_ms;
  }
  // Without a limit the history stops at 50 of the 60 operations. A limit of 0 is taken literally
  // and lists nothing; it does not mean the default.
  EXPECT_EQ(history_ids(std::nullopt).size(), 50u);
  EXPECT_TRUE(history_ids(0).empty());
  const auto three = history_ids(3);
  EXPECT_EQ(three, (std::vector<std::string>{all[0], all[1], all[2]}));
  // 1059 is the highest start time given out, so the first entry is the newest of all and not just
  // of those listed.
  EXPECT_EQ(summary_of(all[0]).started_ms, 1059);
}

TEST_F(HistoryTest, SummaryCarriesTheOperationRow) {
  add_operation("op", 1000);
  add_move("op", MoveStatus::Done);
  // The counters 1, 2 and 3 match neither each other nor the single move on purpose: they must
  // come back as stored, with the total of 2 from the insertion. The undoable flag and in_place
  // are worked out from the move instead.
  ASSERT_TRUE(journal().finish_operation("op", OperationStatus::Completed, 2000, 1, 2, 3));
  const OperationSummary s = summary_of("op");
  EXPECT_EQ(
      to_json(s).dump(),
      R"({"id":"op","label":"Rangement de op","location_path":"/home/ana/op","status":"completed",)"
      R"("started_ms":1000,"finished_ms":2000,"total":2,"succeeded":1,"failed":2,"skipped":3,"undoable":true,"kind":"rangement",)"
      R"("in_place":1})");

  add_operation("running", 3000);
  // An operation that has not finished still has the finished_ms key in its JSON, with null as its
  // value.
  EXPECT_EQ(to_json(summary_of("running"))["finished_ms"], nullptr);
  EXPECT_EQ(to_json(summary_of("running"))["status"], "running");
}

TEST_F(HistoryTest, UndoableCountsDoneMovesCreatedFilesAndFoldersOfMovelessOperations) {
  struct Case {
    const char* id;
    std::vector<MoveStatus> moves;
    int created_files;
    int created_dirs;
    bool undoable;
  };
  // Done moves and created files count as something to undo. Created folders count only when the
  // operation has no moves at all: one folder alone is enough, but two folders beside two undone
  // moves are not, nor is one folder beside failed, skipped and pending moves.
  const Case cases[] = {
      {"one-done-move", {MoveStatus::Done}, 0, 0, true},
      {"done-among-undone", {MoveStatus::Undone, MoveStatus::Done}, 0, 0, true},
      {"created-file-only", {}, 1, 0, true},
      {"created-folder-only", {}, 0, 1, true},
      {"fully-undone-with-folders", {MoveStatus::Undone, MoveStatus::Undone}, 0, 2, false},
      {"failed-skipped-pending", {MoveStatus::Failed, MoveStatus::Skipped, MoveStatus::Pending}, 0, 1, false},
      {"nothing", {}, 0, 0, false},
  };
  std::int64_t t = 1;
  // All operations are written before any is checked, and several reuse the same paths, such as
  // "/d/0". A count that took in another operation's rows would show up as a wrong flag.
  for (const Case& c : cases) {
    add_operation(c.id, t++);
    for (MoveStatus status : c.moves) add_move(c.id, status);
    for (int i = 0; i < c.created_files; ++i)
      ASSERT_TRUE(journal().insert_created_file(c.id, "/f/" + std::to_string(i), std::nullopt));
    for (int i = 0; i < c.created_dirs; ++i)
      ASSERT_TRUE(journal().insert_created_dir(c.id, "/d/" + std::to_string(i), std::nullopt));
  }
  for (const Case& c : cases) EXPECT_EQ(summary_of(c.id).undoable, c.undoable) << c.id;
  // What is still in place is the count behind the flag, as its JSON tells it.
  const std::pair<const char*, int> in_place[] = {
      {"one-done-move", 1},
      {"done-among-undone", 1},
      {"created-file-only", 1},
      {"created-folder-only", 1},
      {"fully-undone-with-folders", 0},
      {"failed-skipped-pending", 0},
      {"nothing", 0},
  };
  for (const auto& [id, n] : in_place) EXPECT_EQ(to_json(summary_of(id))["in_place"], n) << id;

  // Once its file is gone from created_files, an item creation is no longer undoable.
  ASSERT_TRUE(journal().delete_created_file("created-file-only", "/f/0"));
  EXPECT_FALSE(summary_of("created-file-only").undoable);
}

TEST_F(HistoryTest, LastUndoableSkipsUndoneAndReturnsPartiallyUndone) {
  add_operation("older", 100);
  add_move("older", MoveStatus::Done);
  add_operation("partial", 200);
  // One move still done and one undone leave something in place, so this operation must be found
  // ahead of "older", which started earlier.
  add_move("partial", MoveStatus::Done);
  add_move("partial", MoveStatus::Undone);
  ASSERT_TRUE(journal().set_operation_status("partial", OperationStatus::PartiallyUndone));
  // Newest: status "undone" yet still holding a created file row, so undoable.
  add_operation("undone", 300);
  ASSERT_TRUE(journal().insert_created_file("undone", "/f", std::nullopt));
  ASSERT_TRUE(journal().set_operation_status("undone", OperationStatus::Undone));
  // This confirms the setup: the flag looks at the rows alone and is true here. If last_undoable
  // relied on the flag without the status, it would return this operation instead of "partial".
  ASSERT_TRUE(summary_of("undone").undoable);
  // Newer still but nothing to undo.
  add_operation("empty", 400);

  auto last = last_undoable(journal());
  ASSERT_TRUE(last);
  ASSERT_TRUE(*last);
  EXPECT_EQ((*last)->id, "partial");
  EXPECT_EQ((*last)->status, OperationStatus::PartiallyUndone);
  EXPECT_TRUE((*last)->undoable);
}

TEST_F(HistoryTest, KnownOperationAndWhetherItCanBeUndone) {
  struct Case {
    const char* id;
    MoveStatus move;
    std::optional<OperationStatus> status;  // set after the moves; nullopt keeps "running"
    bool can;
  };
  // An operation can be undone when something is still in place and its status is not Undone.
  // Being still in the running state does not prevent it.
  const Case cases[] = {
      {"done", MoveStatus::Done, OperationStatus::Completed, true},
      {"partial", MoveStatus::Done, OperationStatus::PartiallyUndone, true},
      {"all-undone", MoveStatus::Undone, OperationStatus::Undone, false},
      {"only-failed", MoveStatus::Failed, OperationStatus::Completed, false},
      // Marked undone while a move is still done (an older writer): not offered again.
      {"marked-undone", MoveStatus::Done, OperationStatus::Undone, false},
      {"still-running", MoveStatus::Done, std::nullopt, true},
  };
  for (const Case& c : cases) {
    add_operation(c.id, 100);
    add_move(c.id, c.move);
    if (c.status) ASSERT_TRUE(journal().set_operation_status(c.id, *c.status));
    auto known = known_operation(journal(), c.id);
    ASSERT_TRUE(known) << c.id;
    EXPECT_EQ(known->id, c.id);
    EXPECT_EQ(known->label, std::string("Rangement de ") + c.id);
    EXPECT_EQ(can_undo(*known), c.can) << c.id;
  }
  auto unknown = known_operation(journal(), "absent");
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().kind, ErrorKind::NotFound);
  // The detail of a NotFound error is the id that was asked for, with no sentence around it.
  EXPECT_EQ(unknown.error().detail, "absent");
}

TEST_F(HistoryTest, LastUndoableLooksOnlyAtTheFiftyNewest) {
  add_operation("ancient", 1);
  add_move("ancient", MoveStatus::Done);
  // With these 49 operations, "ancient" is the fiftieth newest and still within reach. One more
  // pushes it to fifty-first, and its done move is then no longer found.
  for (int i = 0; i < 49; ++i) add_operation("recent-" + std::to_string(i), 100 + i);
  auto found = last_undoable(journal());
  ASSERT_TRUE(found);
  ASSERT_TRUE(*found);
  EXPECT_EQ((*found)->id, "ancient");

  add_operation("recent-49", 200);
  auto gone = last_undoable(journal());
  ASSERT_TRUE(gone);
  EXPECT_FALSE(*gone);
}

TEST_F(HistoryTest, StatisticsCountOnlyDoneMoves) {
  add_operation("a", 1);
  add_move("a", MoveStatus::Done, 100);
  add_move("a", MoveStatus::Done, 23);
  add_move("a", MoveStatus::Undone, 1000);
  add_move("a", MoveStatus::Failed, 2000);
  add_operation("b", 2);
  add_move("b", MoveStatus::Done, 4'000'000'000'000ULL);
  add_move("b", MoveStatus::Pending, 3000);
  add_operation("c", 3);

  auto stats = statistics(journal());
  ASSERT_TRUE(stats);
  // Three moves are done: 100 + 23 + 4,000,000,000,000 bytes gives the sum, which does not fit in
  // 32 bits. The undone, failed and pending sizes are left out, while operation "c" counts
  // although it has no moves.
  EXPECT_EQ(*stats, (Statistics{3, 4'000'000'000'123ULL, 3}));
  EXPECT_EQ(to_json(*stats).dump(), R"({"files_sorted":3,"bytes_moved":4000000000123,"operations":3})");
}

TEST_F(HistoryTest, OperationMovesInIdOrderAndEmptyForUnknownId) {
  add_operation("op", 1);
  add_move("op", MoveStatus::Done, 1);
  add_move("op", MoveStatus::Failed, 2);
  add_move("op", MoveStatus::Pending, 3);
  auto moves = operation_moves(journal(), "op");
  ASSERT_TRUE(moves);
  ASSERT_EQ(moves->size(), 3u);
  EXPECT_LT((*moves)[0].id, (*moves)[1].id);
  EXPECT_LT((*moves)[1].id, (*moves)[2].id);
  EXPECT_EQ((*moves)[1].status, MoveStatus::Failed);

  // This update sets the status and the error text and leaves the destination as it was, which the
  // JSON below confirms.
  ASSERT_TRUE(journal().update_move_status((*moves)[1].id, MoveStatus::Failed, std::string("disque plein")));
  moves = operation_moves(journal(), "op");
  ASSERT_TRUE(moves);
  const Json json = to_json((*moves)[1]);
  EXPECT_EQ(json.dump(), R"({"id":)" + std::to_string((*moves)[1].id) +
                             R"(,"operation_id":"op","source":"/s/op","destination":"/d/op","size":2,)"
                             R"("status":"failed","error":"disque plein","created_ms":1,"undo_left":null})");
  EXPECT_EQ(to_json((*moves)[0])["error"], nullptr);

  // An unknown operation gives an empty list here, not an error, unlike known_operation, which
  // answers NotFound.
  auto none = operation_moves(journal(), "inconnue");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST_F(HistoryTest, UnknownStoredStatusesFallBack) {
  // The operations come first because the moves refer to them. Matching a status is exact, case
  // included, so "Completed" with a capital is as unknown as "bizarre". Unknown operation statuses
  // read as running and unknown move statuses as pending.
  raw("INSERT INTO operations (id, label, location_path, status, started_ms) VALUES "
      "('weird', 'l', '/p', 'bizarre', 1), ('cased', 'l', '/p', 'Completed', 2), ('ok', 'l', '/p', 'undone', 3);"
      "INSERT INTO moves (operation_id, source, destination, status, created_ms) VALUES "
      "('weird', '/a', '/b', 'perdu', 1), ('weird', '/c', '/d', 'skipped', 2);");
  EXPECT_EQ(summary_of("weird").status, OperationStatus::Running);
  EXPECT_EQ(summary_of("cased").status, OperationStatus::Running);
  EXPECT_EQ(summary_of("ok").status, OperationStatus::Undone);

  auto moves = operation_moves(journal(), "weird");
  ASSERT_TRUE(moves);
  ASSERT_EQ(moves->size(), 2u);
  EXPECT_EQ((*moves)[0].status, MoveStatus::Pending);
  EXPECT_EQ((*moves)[1].status, MoveStatus::Skipped);
  EXPECT_EQ(to_json((*moves)[0])["status"], "pending");
}

TEST_F(HistoryTest, StatusTextsRoundTrip) {
  // A status added to either enum has to be added to these lists by hand, or its text goes
  // untested.
  for (auto s : {OperationStatus::Running, OperationStatus::Completed, OperationStatus::Interrupted,
                 OperationStatus::Undone, OperationStatus::PartiallyUndone})
    EXPECT_EQ(operation_status_from_text(to_text(s)), s) << to_text(s);
  for (auto s : {MoveStatus::Pending, MoveStatus::Done, MoveStatus::Failed, MoveStatus::Skipped, MoveStatus::Undone})
    EXPECT_EQ(move_status_from_text(to_text(s)), s) << to_text(s);
  // The exact text is checked once because a round trip alone would still pass if both conversions
  // changed together, and journals already on disk hold the old spelling.
  EXPECT_EQ(to_text(OperationStatus::PartiallyUndone), "partially-undone");
}

}  // namespace
}  // namespace clarova
