// An undo cut short is settled as an execution cut short is: the move it was taking back
// is finished or rolled back from what the disk shows, its own partial copy is removed,
// and the operation says what happened. The disk states are made by hand here; the crash
// test (undo_crash_test.cpp) makes them by killing a real undo.
#include "engine/undo/undo_settle.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/journal/history.hpp"
#include "engine/journal/recovery.hpp"
#include "engine/journal/sqlite.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/operation_lock.hpp"
#include "engine/undo/undo.hpp"
#include "engine/undo/undo_move.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::path_exists;
using testing::read_file;
using testing::write_file;

// Text expected in the move's own error field, compared whole with what settling returns. It is
// shorter than the note built by both_kept, which names the two paths.
const std::string kBothKept = "Annulation interrompue : les deux emplacements existent et diffèrent, à vérifier.";
const std::string kIndeterminate = "Annulation interrompue : état indéterminé.";

// Expected note when both places hold something that cannot be taken for one item and its copy.
// Msg equality covers the key, the parameters and the French text, so a change of wording in the
// engine has to be made here too.
Msg both_kept(const std::string& source, const std::string& destination) {
  return Msg{"reprise.deuxCopies",
             {{"chemin", source}, {"copie", destination}},
             "Annulation interrompue : " + source + " et " + destination + " diffèrent, les deux sont conservés."};
}
Msg indeterminate(const std::string& source) {
  return Msg{"reprise.indetermine", {{"chemin", source}}, "État indéterminé : " + source};
}
// `n` counts the operation's moves that are back once recovery is done: those marked undone before
// the cut plus the one recovery settles as undone. With c.txt already marked and b.txt settled by
// recovery, n is 2.
Msg undo_interrupted(const std::string& id, int n) {
  return Msg{"reprise.annulationInterrompue",
             {{"n", std::to_string(n)}},
             "Annulation de l'opération " + id + " interrompue (" + std::to_string(n) + " éléments remis en place)."};
}

class UndoRecoveryTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests can dereference
  // journal_ without checking it.
  void SetUp() override {
    auto opened = Journal::open(journal_path_);
    ASSERT_TRUE(opened) << opened.error().detail;
    journal_.emplace(std::move(*opened));
  }

  // Declared first because root_ and journal_path_ are initialised from it, in declaration order.
  // It is also destroyed last, after journal_ has let go of its database.
  testing::TempHome home_;
  std::string root_ = home_.dir("home/Bureau");
  std::string journal_path_ = home_.data_home() + "/ZEV Clarova/clarova.sqlite";
  std::optional<Journal> journal_;
  // Stays false, so the undos run by these tests are not cancelled.
  CancelFlag never_{false};

  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  // A "done" move of `name` from the root into the folder Documents/ the operation made,
  // whose item is at its destination as execution left it (identity recorded).
  MoveRecord done_move(const std::string& operation, const std::string& name, const std::string& content) {
    // The item is written straight to its tidied place; nothing is put at the source. This has to
    // come before the journal calls, which read the identities of the folder and of the file from
    // disk.
    write_file(at("Documents/" + name), content);
    // Runs again for the second and third file of one operation, with the same folder, so
    // recording a folder already recorded has to succeed.
    EXPECT_TRUE(journal_->insert_created_dir(operation, at("Documents"), platform::file_identity(at("Documents"))));
    auto id = journal_->insert_move(operation, at(name), at("Documents/" + name), content.size(), 0, 1);
    EXPECT_TRUE(id);
    EXPECT_TRUE(journal_->update_move(*id, MoveStatus::Done, at("Documents/" + name), std::nullopt,
                                      platform::file_identity(at("Documents/" + name))));
    // Read back from the journal, so the record handed to the settling code holds what was stored,
    // including the id that the hidden names are built from.
    return row(operation, *id);
  }

  // Reads the rows afresh on each call, so it shows the status after recovery, whereas a
  // MoveRecord kept by a test still shows the one from before. An unknown id fails the test and
  // yields an empty record.
  MoveRecord row(const std::string& operation, std::int64_t id) {
    auto rows = journal_->moves_of(operation);
    EXPECT_TRUE(rows);
    for (const MoveRecord& move : *rows)
      if (move.id == id) return move;
    ADD_FAILURE() << "move " << id;
    return {};
  }

  // Goes through history(), the listing, so it checks the status as it is reported there. Running
  // is just a filler once the failure has been recorded; no test here expects it.
  OperationStatus status_of(const std::string& operation) {
    auto listed = history(*journal_, 100);
    EXPECT_TRUE(listed);
    for (const auto& op : *listed)
      if (op.id == operation) return op.status;
    ADD_FAILURE() << operation;
    return OperationStatus::Running;
  }

  // An entry stands for an undo recorded as begun and not yet settled; an empty list is how the
  // tests see that recovery has closed it.
  std::vector<UndoRun> runs() {
    auto listed = journal_->undo_runs();
    EXPECT_TRUE(listed);
    return listed.value_or(std::vector<UndoRun>{});
  }

  // Leaves the operation Completed, so a different status later on can come only from an undo or
  // from recovery. It returns void because the ASSERT_ macros need that.
  void completed(const std::string& operation) {
    ASSERT_TRUE(journal_->insert_operation(operation, "Rangement de Bureau", root_, 1, 3));
    ASSERT_TRUE(journal_->finish_operation(operation, OperationStatus::Completed, 2, 3, 0, 0));
  }
};

// One disk state and its expected settlement: the three optional contents are what is laid out
// beforehand, the fields from `status` on are what must come out.
struct DiskCase {
  const char* what;
  std::optional<std::string> source;       // at the original place, nullopt: nothing
  std::optional<std::string> destination;  // at the tidied place (the row's item when it is "alpha")
  std::optional<std::string> partial;      // the undo's partial copy beside the source
  MoveStatus status;
  std::optional<std::string> error;
  enum { None, BothKept, Indeterminate } note;
  bool destination_stays;
  // Also false where no partial copy was made, as the check runs for every case.
  bool partial_stays;
};

// Calls settle_undo_move directly, without recovery or a recorded undo. It is given the record
// alone, so the journal row keeps its status and only the returned settlement and the disk are
// checked.
TEST_F(UndoRecoveryTest, TheMoveAnUndoWasTakingBackIsSettledFromWhatTheDiskShows) {
  completed("op-1");
  // The row records 5 bytes ("alpha"), which decides the cases. "alp", 3 bytes, can be the start
  // of a copy and is removed while the whole item is at its destination; "alphabet", 8 bytes,
  // cannot be and stays. With nothing whole left, even "alp" is kept, being all that remains. At
  // the source, "alpha" beside "alpha" counts as a finished copy and the tidied one goes, while
  // "alphA", of equal size, shows that contents are compared as well.
  const std::vector<DiskCase> cases = {
      {"cut short before the move back", std::nullopt, "alpha", std::nullopt, MoveStatus::Done, std::nullopt,
       DiskCase::None, true, false},
      {"cut short during the copy back", std::nullopt, "alpha", "alp", MoveStatus::Done, std::nullopt, DiskCase::None,
       true, false},
      {"a hidden file of that name larger than the item is not its copy", std::nullopt, "alpha", "alphabet",
       MoveStatus::Done, std::nullopt, DiskCase::None, true, true},
      {"moved back, row not yet updated", "alpha", std::nullopt, std::nullopt, MoveStatus::Undone, std::nullopt,
       DiskCase::None, false, false},
      {"copied back whole, tidied copy not yet removed", "alpha", "alpha", std::nullopt, MoveStatus::Undone,
       std::nullopt, DiskCase::None, false, false},
      {"both there and different", "alphA", "alpha", std::nullopt, MoveStatus::Done, kBothKept, DiskCase::BothKept,
       true, false},
      {"a shorter file at the original place", "alp", "alpha", std::nullopt, MoveStatus::Done, kBothKept,
       DiskCase::BothKept, true, false},
      {"nothing anywhere", std::nullopt, std::nullopt, std::nullopt, MoveStatus::Done, kIndeterminate,
       DiskCase::Indeterminate, false, false},
      {"only a partial copy, nothing whole", std::nullopt, std::nullopt, "alp", MoveStatus::Done, kIndeterminate,
       DiskCase::Indeterminate, false, true},
  };
  int n = 0;
  for (const DiskCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A name of its own for each case, since all of them share one operation and one folder and
    // some leave files behind.
    const std::string name = "case" + std::to_string(n++) + ".txt";
    const MoveRecord move = done_move("op-1", name, "alpha");
    if (c.destination) {
      write_file(move.destination, *c.destination);
    } else {
      // done_move has just put the item there, so a failing unlink means the setup itself is
      // broken.
      ASSERT_EQ(::unlink(move.destination.c_str()), 0);
    }
    if (c.source) write_file(move.source, *c.source);
    // The name depends on the file name and the move id, so it can be worked out only once the row
    // exists. It lies in the root, beside the source.
    const std::string partial = at(undo_partial_copy_names(name, move.id).front());
    if (c.partial) write_file(partial, *c.partial);

    const UndoSettlement settled = settle_undo_move(move);
    EXPECT_EQ(settled.status, c.status);
    EXPECT_EQ(settled.error, c.error);
    switch (c.note) {
      case DiskCase::None: EXPECT_EQ(settled.note, std::nullopt); break;
      case DiskCase::BothKept: EXPECT_EQ(settled.note, both_kept(move.source, move.destination)); break;
      case DiskCase::Indeterminate: EXPECT_EQ(settled.note, indeterminate(move.source)); break;
    }
    EXPECT_EQ(path_exists(move.destination), c.destination_stays);
    if (c.destination_stays) {
      EXPECT_EQ(read_file(move.destination), *c.destination);
    }
    if (c.source) {
      EXPECT_EQ(read_file(move.source), *c.source) << "the original place is never touched";
    }
    EXPECT_EQ(path_exists(partial), c.partial_stays);
  }
}

// Neither the source nor the destination exists here, which in the table above gives an
// indeterminate state. What tells the two apart is the item found under the hidden name made from
// the move id, which is then given its original name.
TEST_F(UndoRecoveryTest, ACaseOnlyRenameBackCutShortBetweenItsTwoRenamesIsFinished) {
  completed("op-1");
  write_file(at("photo.jpg"), "pixels");
  auto id = journal_->insert_move("op-1", at("Photo.JPG"), at("photo.jpg"), 6, 0, 1);
  ASSERT_TRUE(id);
  ASSERT_TRUE(journal_->update_move(*id, MoveStatus::Done, at("photo.jpg"), std::nullopt));
  // On a file system that ignores case the item waits under a hidden name between the two.
  const std::string parked = at(undo_case_change_name(*id));
  // Stands for the first of the two renames, so the test does not need a volume that ignores case.
  ASSERT_EQ(::rename(at("photo.jpg").c_str(), parked.c_str()), 0);

  const UndoSettlement settled = settle_undo_move(row("op-1", *id));
  EXPECT_EQ(settled.status, MoveStatus::Undone);
  EXPECT_EQ(settled.note, std::nullopt);
  EXPECT_EQ(read_file(at("Photo.JPG")), "pixels");
  EXPECT_FALSE(path_exists(parked));
}

// With a hard link both places read "alpha", as after a finished copy back, yet there is a single
// file behind them. Comparing contents alone would settle this as undone and remove a name;
// instead the move stays done and both names are kept.
TEST_F(UndoRecoveryTest, TwoNamesOfOneFileAreNeverTakenForACopy) {
  completed("op-1");
  const MoveRecord move = done_move("op-1", "a.txt", "alpha");
  ASSERT_EQ(::link(move.destination.c_str(), move.source.c_str()), 0);
  const UndoSettlement settled = settle_undo_move(move);
  EXPECT_EQ(settled.status, MoveStatus::Done);
  EXPECT_EQ(settled.note, both_kept(move.source, move.destination));
  EXPECT_EQ(read_file(move.destination), "alpha");
  EXPECT_EQ(read_file(move.source), "alpha");
}

// An undo works from the newest move to the oldest: c.txt is back and marked, b.txt is the move
// under way, a.txt has not been reached. Recovery must settle b.txt alone and leave a.txt for a
// second undo.
TEST_F(UndoRecoveryTest, AnUndoCutShortIsSettledNotedAndCanBeFinished) {
  completed("op-1");
  const MoveRecord first = done_move("op-1", "a.txt", "alpha");
  const MoveRecord second = done_move("op-1", "b.txt", std::string(5000, 'b'));
  const MoveRecord third = done_move("op-1", "c.txt", "gamma");
  // The undo took c.txt back, then was copying b.txt back across file systems: the copy
  // had its real name, the tidied copy was not removed yet.
  ASSERT_EQ(::rename(third.destination.c_str(), third.source.c_str()), 0);
  ASSERT_TRUE(journal_->mark_move_undone(third.id, 5));
  write_file(second.source, std::string(5000, 'b'));
  ASSERT_TRUE(journal_->begin_undo_run("op-1", 4));
  // Names the move under way, which is the one recovery settles from the disk; the other rows are
  // taken as they stand.
  ASSERT_TRUE(journal_->set_undo_move("op-1", second.id));

  const auto notes = recover_interrupted(*journal_);
  EXPECT_EQ(notes, std::vector<Msg>{undo_interrupted("op-1", 2)});
  EXPECT_EQ(row("op-1", first.id).status, MoveStatus::Done);
  EXPECT_EQ(row("op-1", second.id).status, MoveStatus::Undone);
  EXPECT_EQ(row("op-1", third.id).status, MoveStatus::Undone);
  EXPECT_FALSE(path_exists(second.destination));
  EXPECT_EQ(read_file(second.source), std::string(5000, 'b'));
  EXPECT_EQ(status_of("op-1"), OperationStatus::PartiallyUndone);
  EXPECT_TRUE(runs().empty());
  EXPECT_TRUE(recover_interrupted(*journal_).empty()) << "settled once";

  // The rest is undone by a second undo, each file once.
  const auto rest = undo_operation("op-1", *journal_, never_, {});
  ASSERT_TRUE(rest) << rest.error().display();
  // One restored, a.txt. The rows of b.txt and c.txt already say undone, so they count neither as
  // restored nor as skipped.
  EXPECT_EQ(*rest, (UndoResult{"op-1", 1, 0, 0, {}}));
  for (const MoveRecord* move : {&first, &second, &third}) {
    EXPECT_TRUE(path_exists(move->source)) << move->source;
    EXPECT_FALSE(path_exists(move->destination)) << move->destination;
  }
  // The folder was recorded as made by the operation, so it goes once the last file has left it.
  EXPECT_FALSE(path_exists(at("Documents")));
  EXPECT_EQ(status_of("op-1"), OperationStatus::Undone);
}

// What the operation says after its undo was cut short, by what its rows show.
TEST_F(UndoRecoveryTest, TheOperationSaysWhatItsRowsShowAndNeverCompleted) {
  // Rows to create for one operation, and the status recovery must derive from them.
  struct StatusCase {
    const char* what;
    int undone;
    int done;
    bool created_left;  // for an operation without moves
    OperationStatus status;
  };
  const std::vector<StatusCase> cases = {
      {"nothing back yet", 0, 2, false, OperationStatus::Interrupted},
      {"some back", 1, 1, false, OperationStatus::PartiallyUndone},
      {"every move back, only folders left", 2, 0, false, OperationStatus::Undone},
      {"created items, some left", 0, 0, true, OperationStatus::Interrupted},
      {"created items, none left", 0, 0, false, OperationStatus::Undone},
  };
  // The operations share one root and one Documents folder, so the file names carry the
  // operation's id to keep them apart.
  int n = 0;
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string id = "op-" + std::to_string(n++);
    completed(id);
    for (int i = 0; i < c.undone + c.done; ++i) {
      const MoveRecord move = done_move(id, id + "-" + std::to_string(i) + ".txt", "x");
      if (i < c.undone) {
        // Marks the row and leaves the file in Documents/. As no move is recorded as under way,
        // recovery has nothing to settle on disk and the status follows from the rows.
        ASSERT_TRUE(journal_->mark_move_undone(move.id, 3));
      }
    }
    if (c.created_left) {
      // No such file is written: the record of it is enough for the operation to count as not
      // fully undone.
      ASSERT_TRUE(journal_->insert_created_file(id, at(id + ".txt"), std::nullopt));
    }
    ASSERT_TRUE(journal_->begin_undo_run(id, 2));
    // The note comes even when nothing is back: the first case expects it with n = 0.
    EXPECT_EQ(recover_interrupted(*journal_), std::vector<Msg>{undo_interrupted(id, c.undone)});
    EXPECT_EQ(status_of(id), c.status);
  }
  EXPECT_TRUE(runs().empty());
}

// Once the undo has recorded its final status, all its work is done and just the closing is
// missing. Recovery applies that status and closes the run, and the user is told nothing, even
// though a move is still named as under way.
TEST_F(UndoRecoveryTest, AnUndoThatHadDecidedGetsItsOutcomeWithoutANote) {
  completed("op-1");
  const MoveRecord move = done_move("op-1", "a.txt", "alpha");
  ASSERT_EQ(::rename(move.destination.c_str(), move.source.c_str()), 0);
  ASSERT_TRUE(journal_->mark_move_undone(move.id, 3));
  ASSERT_TRUE(journal_->begin_undo_run("op-1", 2));
  ASSERT_TRUE(journal_->set_undo_move("op-1", move.id));
  ASSERT_TRUE(journal_->set_undo_final_status("op-1", OperationStatus::Undone));

  EXPECT_TRUE(recover_interrupted(*journal_).empty());
  EXPECT_EQ(status_of("op-1"), OperationStatus::Undone);
  EXPECT_TRUE(runs().empty());
}

// The disk shows a whole copy at both places, which recovery would settle by removing the tidied
// one. The held lock is what stops it from doing so under a running undo.
TEST_F(UndoRecoveryTest, AnUndoWhoseLockIsHeldIsLiveAndLeftAlone) {
  completed("op-1");
  const MoveRecord move = done_move("op-1", "a.txt", "alpha");
  write_file(move.source, "alpha");  // mid-way through the copy back, as seen from outside
  ASSERT_TRUE(journal_->begin_undo_run("op-1", 2));
  ASSERT_TRUE(journal_->set_undo_move("op-1", move.id));
  {
    // Held by this same process, so recovery has to find it taken even without a second process.
    // The end of the block releases it, and the same recovery then settles the move.
    auto lock = platform::OperationLock::acquire(operation_lock_path(journal_path_, "op-1"));
    ASSERT_TRUE(lock);
    EXPECT_TRUE(recover_interrupted(*journal_).empty());
    EXPECT_EQ(runs().size(), 1u);
    EXPECT_TRUE(path_exists(move.destination)) << "a live undo's items are not touched";
    EXPECT_EQ(status_of("op-1"), OperationStatus::Completed);
  }
  EXPECT_EQ(recover_interrupted(*journal_), std::vector<Msg>{undo_interrupted("op-1", 1)});
  EXPECT_FALSE(path_exists(move.destination));
  EXPECT_EQ(status_of("op-1"), OperationStatus::Undone);
}

// The undo takes b.txt back first, being the newest, then fails to update its row and stops before
// a.txt. The run stays recorded, and recovery finds b.txt at its source and gone from Documents/,
// hence one move back.
TEST_F(UndoRecoveryTest, AnUndoEndedByAJournalFailureIsSettledAtTheNextStart) {
  completed("op-1");
  const MoveRecord first = done_move("op-1", "a.txt", "alpha");
  const MoveRecord second = done_move("op-1", "b.txt", "beta");
  {
    // A second connection, closed at the end of the block, adds a trigger that refuses any row
    // turning to 'undone'. The file moves themselves are not affected.
    auto db = sqlite::Database::open(journal_path_);
    ASSERT_TRUE(db);
    ASSERT_TRUE(
        db->execute("CREATE TRIGGER refuse_undone BEFORE UPDATE OF status ON moves WHEN NEW.status = "
                    "'undone' BEGIN SELECT RAISE(ABORT, 'disque plein'); END"));
  }
  const auto failed = undo_operation("op-1", *journal_, never_, {});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().kind, ErrorKind::Db);
  EXPECT_EQ(read_file(second.source), "beta") << "moved back before its row could say so";
  {
    auto db = sqlite::Database::open(journal_path_);
    ASSERT_TRUE(db);
    // Has to go before recovery, which writes the same status to the same row and would be refused
    // too.
    ASSERT_TRUE(db->execute("DROP TRIGGER refuse_undone"));
  }

  EXPECT_EQ(recover_interrupted(*journal_), std::vector<Msg>{undo_interrupted("op-1", 1)});
  EXPECT_EQ(row("op-1", second.id).status, MoveStatus::Undone);
  EXPECT_EQ(row("op-1", first.id).status, MoveStatus::Done);
  EXPECT_EQ(status_of("op-1"), OperationStatus::PartiallyUndone);
}

// undo_operation does the settling itself, with no call to recover_interrupted beforehand.
// Otherwise the copy of b.txt already at its source would stand in the way of taking b.txt back.
TEST_F(UndoRecoveryTest, AnUndoStartedAgainSettlesTheOneCutShortFirst) {
  completed("op-1");
  const MoveRecord first = done_move("op-1", "a.txt", "alpha");
  const MoveRecord second = done_move("op-1", "b.txt", "beta");
  // Cut short between the copy back of b.txt and the removal of its tidied copy, and no
  // start of the program since.
  write_file(second.source, "beta");
  ASSERT_TRUE(journal_->begin_undo_run("op-1", 2));
  ASSERT_TRUE(journal_->set_undo_move("op-1", second.id));

  const auto result = undo_operation("op-1", *journal_, never_, {});
  ASSERT_TRUE(result) << result.error().display();
  // Just a.txt counts as restored: b.txt was settled as undone before this undo began its own
  // moves, so it is not among the skipped either.
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 0, 0, {}})) << "its own copy is not in the way";
  EXPECT_EQ(read_file(first.source), "alpha");
  EXPECT_EQ(read_file(second.source), "beta");
  EXPECT_FALSE(path_exists(at("Documents")));
  EXPECT_EQ(row("op-1", second.id).status, MoveStatus::Undone);
  // Covers both the run cut short and the new one.
  EXPECT_TRUE(runs().empty());
}

}  // namespace
}  // namespace clarova
