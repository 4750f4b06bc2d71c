// Recovery at start-up: pending moves settled from the disk, operations marked, live runs left.
#include "engine/journal/recovery.hpp"

#include "engine/paths/temporary_names.hpp"
#include "engine/platform/operation_lock.hpp"
#include "engine/undo/undo.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/journal/history.hpp"
#include "engine/journal/recovery_settle.hpp"
#include "engine/journal/sqlite.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova {

namespace {

using testing::make_dirs;
using testing::path_exists;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

// Two levels are checked here: settle_pending_move on its own, which decides the fate of one move,
// and recover_interrupted, the whole pass over a real SQLite journal. A test sets up both halves
// of a crash, rows in the journal (start first, then pending or settled) and files under root_,
// then runs recovery. It compares the returned notes in order, reads the rows back through row and
// summary, and often rereads the files. raw changes the schema underneath the open journal, to
// make recovery fail at a chosen step.
const std::string kNeverMoved = "Interrompu avant le déplacement, fichier resté en place.";
const std::string kIndeterminate = "Interrompu : état indéterminé.";
const std::string kBothExist = "Interrompu en cours : les deux emplacements existent, à vérifier.";

// Notes are compared whole, so the key, the parameters and the French sentence must all match what
// recovery builds. This one carries the destination; the next two carry the source.
Msg confirmed(const std::string& destination) {
  return Msg{"reprise.confirme", {{"chemin", destination}}, "Déplacement confirmé après coupure : " + destination};
}
Msg indeterminate(const std::string& source) {
  return Msg{"reprise.indetermine", {{"chemin", source}}, "État indéterminé : " + source};
}
Msg to_check(const std::string& source) {
  return Msg{"reprise.aVerifier", {{"chemin", source}}, "À vérifier manuellement : " + source};
}
// n is the number of Done rows the operation has in the journal, those settled before the crash
// included, not just the moves confirmed by this pass.
Msg marked(const std::string& id, int n) {
  return Msg{"reprise.marquee",
             {{"n", std::to_string(n)}, {"operation", id}},
             "Opération " + id + " marquée comme interrompue (" + std::to_string(n) + " déplacements confirmés)."};
}

// Member order matters: root_ and journal_path_ are initialised from home_, and journal_ comes
// last so that it is destroyed before the home it lives in.
class RecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opening can fail, hence the optional member. A fatal assertion in SetUp makes GoogleTest
    // skip the test body, so no test dereferences an empty journal_.
    auto opened = Journal::open(journal_path_);
    ASSERT_TRUE(opened) << opened.error().detail;
    journal_.emplace(std::move(*opened));
  }

  TempHome home_;
  std::string root_ = home_.dir("home/Bureau");
  std::string journal_path_ = home_.data_home() + "/ZEV Clarova/clarova.sqlite";
  std::optional<Journal> journal_;

  // Plain concatenation with no clean-up: a double slash or a link name in the argument reaches
  // the code under test as written.
  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  // The 9 is the total that summary later reads back. It is independent of the rows: op-1 below
  // gets five moves and still shows 9.
  void start(const std::string& id) { ASSERT_TRUE(journal_->insert_operation(id, "Rangement de Bureau", root_, 1, 9)); }

  // A move row left "pending" by a run that died, from `source` to `destination` (relative to the root).
  std::int64_t pending(const std::string& id, const std::string& source, const std::string& destination,
                       std::uint64_t size) {
    // The returned row id matters to callers, which find the row by it or build hidden file names
    // from it. The check is an EXPECT because ASSERT macros cannot be used in a function that
    // returns a value.
    auto move = journal_->insert_move(id, at(source), at(destination), size, 0, 1);
    EXPECT_TRUE(move) << move.error().detail;
    return move.value_or(0);
  }
  // Inserts a row, then updates it to the wanted status, as a run would before dying. No file is
  // written for it, so a recovery that looked at settled rows again would change them.
  void settled(const std::string& id, MoveStatus status) {
    auto move = journal_->insert_move(id, at("earlier"), at("Documents/earlier"), 1, 0, 1);
    ASSERT_TRUE(move);
    ASSERT_TRUE(journal_->update_move(*move, status, at("Documents/earlier"), std::nullopt));
  }

  // Searches the operation's rows for the id. If it is missing the test is marked failed and a
  // default record is returned, so the caller's comparisons still run without a crash.
  MoveRecord row(const std::string& id, std::int64_t move_id) {
    auto rows = journal_->moves_of(id);
    EXPECT_TRUE(rows);
    if (rows)
      for (const auto& r : *rows)
        if (r.id == move_id) return r;
    ADD_FAILURE() << "move " << move_id << " not found";
    return {};
  }

  // Reads through history instead of querying one operation, so the status and counts checked are
  // the ones the listing gives.
  OperationSummary summary(const std::string& id) {
    auto listed = history(*journal_, 1000);
    EXPECT_TRUE(listed);
    if (listed)
      for (const auto& s : *listed)
        if (s.id == id) return s;
    ADD_FAILURE() << "operation " << id << " not listed";
    return {};
  }

  // Uses a second connection to the same database file, closed on return, while journal_ stays
  // open on its own.
  void raw(const std::string& sql) {
    auto db = sqlite::Database::open(journal_path_);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute(sql.c_str())) << sql;
  }
};

// What the disk shows for one pending move, and what recovery must make of it.
struct SettleCase {
  const char* what;
  std::optional<std::string> source_content;       // nullopt: nothing at the source
  std::optional<std::string> destination_content;  // nullopt: nothing at the destination
  // Compared with the size of what stands at the destination: "12" is 2 bytes against 5 recorded,
  // so that copy is not taken for the file.
  std::uint64_t recorded_size;
  MoveStatus status;
  std::optional<std::string> error;
  // Only the kind of note is stored, since the paths it must contain are built in the loop.
  enum { None, Confirmed, Indeterminate, ToCheck } note;
};

// With one side present the answer is clear: source alone is Skipped, destination alone with the
// recorded size is Done. With both present the move is Failed even when the sizes agree, because a
// whole copy does not tell which file should remain.
TEST_F(RecoveryTest, EachPendingMoveIsSettledFromWhatTheDiskShows) {
  const std::vector<SettleCase> cases = {
      {"killed before the move", "12345", std::nullopt, 5, MoveStatus::Skipped, kNeverMoved, SettleCase::None},
      {"killed after the move", std::nullopt, "12345", 5, MoveStatus::Done, std::nullopt, SettleCase::Confirmed},
      {"partial copy, source gone", std::nullopt, "12", 5, MoveStatus::Failed, kIndeterminate,
       SettleCase::Indeterminate},
      {"nothing anywhere", std::nullopt, std::nullopt, 5, MoveStatus::Failed, kIndeterminate,
       SettleCase::Indeterminate},
      {"killed during a copy", "12345", "12", 5, MoveStatus::Failed, kBothExist, SettleCase::ToCheck},
      {"killed after a whole copy", "12345", "12345", 5, MoveStatus::Failed, kBothExist, SettleCase::ToCheck},
  };
  int n = 0;
  for (const SettleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one home, so n gives each its own pair of names; otherwise files written by
    // one case would be seen by the next. n is raised only after both paths are built.
    const std::string source = at("case" + std::to_string(n) + ".txt");
    const std::string destination = at("Documents/case" + std::to_string(n) + ".txt");
    ++n;
    if (c.source_content) write_file(source, *c.source_content);
    if (c.destination_content) write_file(destination, *c.destination_content);

    // The id 1 refers to no row: the decision takes only this record and the disk, and the journal
    // is not involved.
    const Settlement settled = settle_pending_move(PendingMove{1, source, destination, c.recorded_size});
    EXPECT_EQ(settled.status, c.status);
    EXPECT_EQ(settled.error, c.error);
    switch (c.note) {
      case SettleCase::None: EXPECT_EQ(settled.note, std::nullopt); break;
      case SettleCase::Confirmed: EXPECT_EQ(settled.note, confirmed(destination)); break;
      case SettleCase::Indeterminate: EXPECT_EQ(settled.note, indeterminate(source)); break;
      case SettleCase::ToCheck: EXPECT_EQ(settled.note, to_check(source)); break;
    }
    // Recovery decides; it never touches the files.
    if (c.source_content) {
      EXPECT_EQ(testing::read_file(source), *c.source_content);
    }
    if (c.destination_content) {
      EXPECT_EQ(testing::read_file(destination), *c.destination_content);
    }
  }
}

// The folder holds a single one-byte file and 123456 is recorded, so a size comparison would
// reject it. Nothing exists at the source, which leaves the destination as the only candidate.
TEST_F(RecoveryTest, AFolderAtItsDestinationIsConfirmedWhateverTheRecordedSize) {
  make_dirs(at("Rangé/Dossier"));
  write_file(at("Rangé/Dossier/x.txt"), "x");
  const Settlement settled = settle_pending_move(PendingMove{1, at("Dossier"), at("Rangé/Dossier"), 123456});
  EXPECT_EQ(settled.status, MoveStatus::Done);
  EXPECT_EQ(settled.error, std::nullopt);
  EXPECT_EQ(settled.note, confirmed(at("Rangé/Dossier")));
}

TEST_F(RecoveryTest, ALinkLeftAtTheDestinationIsNotTheFile) {
  // Attributes are read without following links: a link to a file of the recorded size
  // is not that file.
  write_file(at("cible.txt"), "12345");
  // The target is exactly 5 bytes, the recorded size. A check that followed the link would find a
  // match and wrongly report Done.
  ASSERT_EQ(symlink(at("cible.txt").c_str(), at("lien.txt").c_str()), 0);
  const Settlement settled = settle_pending_move(PendingMove{1, at("parti.txt"), at("lien.txt"), 5});
  EXPECT_EQ(settled.status, MoveStatus::Failed);
  EXPECT_EQ(settled.note, indeterminate(at("parti.txt")));
}

TEST_F(RecoveryTest, TheSameItemUnderBothNamesIsConfirmedByTheListing) {
  // The source names the item through a folder link, the destination through the real folder.
  make_dirs(at("Vrai"));
  ASSERT_EQ(symlink(at("Vrai").c_str(), at("Lien").c_str()), 0);
  write_file(at("Vrai/a.txt"), "alpha");
  // Both paths exist, which would normally mean a manual check. They lead to one directory entry,
  // so the move is Done, and there is no note because nothing needs telling.
  const Settlement through_link = settle_pending_move(PendingMove{1, at("Lien/a.txt"), at("Vrai/a.txt"), 5});
  EXPECT_EQ(through_link.status, MoveStatus::Done);
  EXPECT_EQ(through_link.error, std::nullopt);
  EXPECT_EQ(through_link.note, std::nullopt);

  // The paths differ only by a doubled slash. The recorded 99 against the real 5 bytes shows that
  // size plays no part once both names are the same item.
  const Settlement same_path = settle_pending_move(PendingMove{2, at("Vrai/a.txt"), at("Vrai//a.txt"), 99});
  EXPECT_EQ(same_path.status, MoveStatus::Done);
  EXPECT_EQ(same_path.note, std::nullopt);

  // Two different files whose names differ only by case are two items.
  write_file(at("Vrai/A.txt"), "other");
  // Both files are 5 bytes, as recorded, so only their being separate entries can give Failed.
  // This step needs a case-sensitive filesystem, where writing A.txt leaves a.txt alone.
  const Settlement two_items = settle_pending_move(PendingMove{3, at("Vrai/A.txt"), at("Vrai/a.txt"), 5});
  EXPECT_EQ(two_items.status, MoveStatus::Failed);
  EXPECT_EQ(two_items.note, to_check(at("Vrai/A.txt")));
}

// Each operation stands for one situation: op-1 mixes settled and pending rows, op-2 has lost its
// only file, op-done is finished and op-3 is running with nothing pending.
TEST_F(RecoveryTest, InterruptedOperationsAreSettledCountedAndMarked) {
  start("op-1");
  settled("op-1", MoveStatus::Done);
  settled("op-1", MoveStatus::Skipped);
  write_file(at("Documents/moved.txt"), "12345");
  const auto moved = pending("op-1", "moved.txt", "Documents/moved.txt", 5);
  write_file(at("stayed.txt"), "abc");
  const auto stayed = pending("op-1", "stayed.txt", "Documents/stayed.txt", 3);
  write_file(at("half.bin"), "0123456789");
  write_file(at("Documents/half.bin"), "0123");
  const auto half = pending("op-1", "half.bin", "Documents/half.bin", 10);

  start("op-2");
  const auto lost = pending("op-2", "lost.txt", "Documents/lost.txt", 4);

  // Finished operations are left alone, pending rows and all.
  start("op-done");
  // Neither file exists, so recovery would turn this row into Failed if it looked at it; staying
  // Pending proves it was skipped.
  const auto untouched = pending("op-done", "x.txt", "Documents/x.txt", 1);
  ASSERT_TRUE(journal_->finish_operation("op-done", OperationStatus::Completed, 7, 0, 0, 0));

  // Running, with nothing pending: marked all the same.
  start("op-3");
  settled("op-3", MoveStatus::Done);
  settled("op-3", MoveStatus::Failed);

  const auto notes = recover_interrupted(*journal_);
  // Notes follow the operations in turn, and within one its moves in insertion order with the
  // marked line last. The stayed.txt row gives no note. op-1 counts 2: the earlier Done row plus
  // moved.txt.
  EXPECT_EQ(notes, (std::vector<Msg>{confirmed(at("Documents/moved.txt")), to_check(at("half.bin")), marked("op-1", 2),
                                     indeterminate(at("lost.txt")), marked("op-2", 0), marked("op-3", 1)}));

  const MoveRecord moved_row = row("op-1", moved);
  EXPECT_EQ(moved_row.status, MoveStatus::Done);
  EXPECT_EQ(moved_row.error, std::nullopt);
  EXPECT_EQ(moved_row.destination, at("Documents/moved.txt"));
  EXPECT_EQ(row("op-1", stayed).status, MoveStatus::Skipped);
  EXPECT_EQ(row("op-1", stayed).error, kNeverMoved);
  EXPECT_EQ(row("op-1", half).status, MoveStatus::Failed);
  EXPECT_EQ(row("op-1", half).error, kBothExist);
  EXPECT_EQ(row("op-2", lost).status, MoveStatus::Failed);
  EXPECT_EQ(row("op-2", lost).error, kIndeterminate);
  EXPECT_EQ(row("op-done", untouched).status, MoveStatus::Pending);

  const OperationSummary op1 = summary("op-1");
  EXPECT_EQ(op1.status, OperationStatus::Interrupted);
  EXPECT_EQ(op1.total, 9u);
  // The five rows of op-1 add up as earlier and moved.txt succeeded, half.bin failed, earlier and
  // stayed.txt skipped.
  EXPECT_EQ(op1.succeeded, 2u);
  EXPECT_EQ(op1.failed, 1u);
  EXPECT_EQ(op1.skipped, 2u);
  ASSERT_TRUE(op1.finished_ms);
  // The end time is stamped during recovery, so it can only be bounded, not matched.
  EXPECT_GT(*op1.finished_ms, 1);
  EXPECT_EQ(summary("op-2").status, OperationStatus::Interrupted);
  EXPECT_EQ(summary("op-2").failed, 1u);
  const OperationSummary op3 = summary("op-3");
  EXPECT_EQ(op3.status, OperationStatus::Interrupted);
  EXPECT_EQ(op3.succeeded, 1u);
  EXPECT_EQ(op3.failed, 1u);
  EXPECT_EQ(summary("op-done").status, OperationStatus::Completed);

  // Recovery never touched a file.
  EXPECT_EQ(testing::read_file(at("Documents/half.bin")), "0123");
  EXPECT_EQ(testing::read_file(at("half.bin")), "0123456789");
  EXPECT_EQ(testing::read_file(at("stayed.txt")), "abc");

  // Everything is settled: a second start finds nothing to say.
  EXPECT_TRUE(recover_interrupted(*journal_).empty());
}

TEST_F(RecoveryTest, AnEmptyJournalGivesNoNotes) { EXPECT_TRUE(recover_interrupted(*journal_).empty()); }

// The operation can still be found as running, but its moves cannot be read. The error must come
// out as an empty list, and the operation must not be marked on the way.
TEST_F(RecoveryTest, ABrokenJournalGivesNoNotesAndNoCrash) {
  start("op-1");
  pending("op-1", "a.txt", "Documents/a.txt", 1);
  raw("DROP TABLE moves");
  EXPECT_TRUE(recover_interrupted(*journal_).empty());
  auto db = sqlite::Database::open(journal_path_);
  ASSERT_TRUE(db);
  // Read straight from the operations table, since the moves table no longer exists.
  auto status = db->prepare("SELECT status FROM operations WHERE id = 'op-1'");
  ASSERT_TRUE(status);
  // value_or(false) makes a failed step and a missing row end in the same assertion.
  ASSERT_TRUE(status->step().value_or(false));
  EXPECT_EQ(status->column_text(0), "running");  // retried at the next start
}

TEST_F(RecoveryTest, AFailureHalfWayDropsTheNotesButKeepsTheRowsSettled) {
  start("op-1");
  write_file(at("Documents/a.txt"), "a");
  const auto moved = pending("op-1", "a.txt", "Documents/a.txt", 1);
  // The trigger refuses only the change to 'interrupted', so the move row is updated first and the
  // marking then fails. ABORT undoes the refused statement alone, leaving earlier updates in
  // place.
  raw("CREATE TRIGGER refuse_interrupted BEFORE UPDATE OF status ON operations WHEN NEW.status = 'interrupted' "
      "BEGIN SELECT RAISE(ABORT, 'disque plein'); END");

  // The confirmation of a.txt had already been earned, yet it is dropped along with the rest when
  // the marking fails.
  EXPECT_TRUE(recover_interrupted(*journal_).empty());
  EXPECT_EQ(row("op-1", moved).status, MoveStatus::Done);
  EXPECT_EQ(summary("op-1").status, OperationStatus::Running);

  // The next start retries the operation; the settled row is not reported again.
  raw("DROP TRIGGER refuse_interrupted");
  // The count is 1 although this pass confirmed nothing: it comes from the rows in the journal,
  // where a.txt is already Done.
  EXPECT_EQ(recover_interrupted(*journal_), std::vector<Msg>{marked("op-1", 1)});
  EXPECT_EQ(summary("op-1").status, OperationStatus::Interrupted);
}

TEST_F(RecoveryTest, ARunWhoseLockIsHeldIsLiveAndLeftAloneByRecoveryAndUndo) {
  start("live");
  write_file(at("a.txt"), "alpha");
  pending("live", "a.txt", "Documents/a.txt", 5);
  {
    // The process running the operation holds its lock.
    auto lock = platform::OperationLock::acquire(operation_lock_path(journal_path_, "live"));
    ASSERT_TRUE(lock);
    // The source is present, so without the lock this row would be settled as Skipped and the
    // operation marked.
    EXPECT_TRUE(recover_interrupted(*journal_).empty());
    EXPECT_EQ(summary("live").status, OperationStatus::Running);
    CancelFlag never{false};
    const auto undone = undo_operation("live", *journal_, never, {});
    // Undo must refuse before doing anything: moves may still be running under the other holder.
    ASSERT_FALSE(undone);
    EXPECT_EQ(undone.error().kind, ErrorKind::Invalid);
    EXPECT_NE(undone.error().detail.find("en cours"), std::string::npos) << undone.error().detail;
  }
  // The process ended: the operation is interrupted and settled.
  EXPECT_EQ(recover_interrupted(*journal_).back(), marked("live", 0));
  EXPECT_EQ(summary("live").status, OperationStatus::Interrupted);
}

// A case-only rename killed between its two renames left the item under its hidden name
// alone in its folder: it takes the name it was going to and the move counts as done. A
// parked item of another row, or one whose names are back on disk, stays as it is.
TEST_F(RecoveryTest, AnItemParkedByACaseOnlyRenameCutShortTakesItsNewName) {
  start("op-1");
  const auto cut = pending("op-1", "Photo.JPG", "photo.jpg", 5);
  // The hidden name is built from the row id, so the row has to be inserted before the file can be
  // created.
  const std::string parked = at(paths::case_rename_name(std::to_string(cut)));
  write_file(parked, "image");
  // No row has the id 999, so nothing in the journal says what this item should be called.
  const std::string foreign = at(paths::case_rename_name("999"));
  write_file(foreign, "other");
  const auto back = pending("op-1", "Notes.TXT", "notes.txt", 4);
  write_file(at("Notes.TXT"), "note");
  // This name does belong to the row, but Notes.TXT is at its source, so the move is settled as
  // never made and the hidden file is not used.
  const std::string beside = at(paths::case_rename_name(std::to_string(back)));
  write_file(beside, "stray");

  const auto notes = recover_interrupted(*journal_);
  EXPECT_EQ(notes, (std::vector<Msg>{confirmed(at("photo.jpg")), marked("op-1", 1)}));
  // Here recovery does rename: the 5 bytes of "image", the size recorded, now stand under the new
  // name.
  EXPECT_EQ(read_file(at("photo.jpg")), "image");
  EXPECT_FALSE(path_exists(parked));
  EXPECT_EQ(row("op-1", cut).status, MoveStatus::Done);
  EXPECT_EQ(read_file(foreign), "other");
  EXPECT_EQ(read_file(at("Notes.TXT")), "note");
  EXPECT_EQ(read_file(beside), "stray");
  EXPECT_EQ(row("op-1", back).status, MoveStatus::Skipped);
}

TEST_F(RecoveryTest, TheHiddenPartOfACopyCutShortIsRemovedOnlyBesideAWholeSource) {
  const std::string far = home_.dir("far");
  start("op-1");
  write_file(at("v.mp4"), std::string(1000, 'v'));
  // Inserted directly because pending places both paths under root_, and this copy goes to another
  // folder.
  const auto cut = journal_->insert_move("op-1", at("v.mp4"), far + "/v.mp4", 1000, 0, 1);
  ASSERT_TRUE(cut);
  // The row id in the name ties the partial file to this move; the one numbered 999 below has the
  // same shape but no row.
  const std::string partial = far + "/" + paths::partial_copy_name(std::to_string(*cut));
  write_file(partial, std::string(400, 'v'));
  // The longer name of earlier versions, beside it, goes too.
  const std::string earlier = far + "/.v.mp4.clarova-" + std::to_string(*cut) + ".part";
  write_file(earlier, std::string(300, 'v'));
  // Hidden files of the same shape that are not this move's own stay.
  const std::string other_id = far + "/" + paths::partial_copy_name("999");
  write_file(other_id, "x");
  write_file(at("w.mp4"), std::string(10, 'w'));
  write_file(at("changed"), "not whole");
  // 1000 bytes are recorded but the source holds the 9 of "not whole", so it cannot stand in for
  // the copy and the partial file must survive.
  const auto changed = journal_->insert_move("op-1", at("changed"), far + "/changed", 1000, 0, 1);
  ASSERT_TRUE(changed);
  const std::string kept = far + "/" + paths::partial_copy_name(std::to_string(*changed));
  write_file(kept, "partial");

  recover_interrupted(*journal_);
  EXPECT_FALSE(path_exists(partial));
  EXPECT_FALSE(path_exists(earlier));
  EXPECT_TRUE(path_exists(other_id));
  EXPECT_TRUE(path_exists(kept)) << "the source is not whole: its copy may be all there is";
  // Source present and nothing under the final name at the destination: the move counts as never
  // made, whatever the hidden file held.
  EXPECT_EQ(row("op-1", *cut).status, MoveStatus::Skipped);
  EXPECT_EQ(testing::read_file(at("v.mp4")), std::string(1000, 'v'));
}

}  // namespace
}  // namespace clarova
