// Undoing one operation: each "done" move taken back newest first, then its created items.
#include "engine/undo/undo.hpp"

#include <algorithm>
#include <vector>

#include "engine/base/message.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/operation_lock.hpp"
#include "engine/undo/undo_created.hpp"
#include "engine/undo/undo_messages.hpp"
#include "engine/undo/undo_move.hpp"
#include "engine/undo/undo_recovery.hpp"

namespace clarova {

namespace {

constexpr std::string_view kPhase = "restauration";

// The moves still "done", newest first.
std::vector<MoveRecord> moves_to_restore(std::vector<MoveRecord> moves) {
  // Moves undone by an earlier run are dropped here, so repeating an undo takes up only what is
  // left.
  std::erase_if(moves, [](const MoveRecord& move) { return move.status != MoveStatus::Done; });
  // Relies on the journal listing the oldest move first. After a to b and then b to c, the item
  // must go from c back to b before it can return to a.
  std::reverse(moves.begin(), moves.end());
  return moves;
}

// Takes the outcome by value so that its message can be moved out; a message is kept whatever the
// kind.
void count(UndoResult& result, RestoreOutcome outcome) {
  switch (outcome.kind) {
    case RestoreKind::Restored: ++result.restored; break;
    case RestoreKind::Skipped: ++result.skipped; break;
    case RestoreKind::Failed: ++result.failed; break;
  }
  if (outcome.message) result.details.push_back(std::move(*outcome.message));
}

// The counters include created items as well as moves. For example, 0 restored and 4 failed gives
// Completed, 3 restored and 1 skipped gives PartiallyUndone.
OperationStatus final_status(const UndoResult& result) {
  if (result.restored == 0) return OperationStatus::Completed;
  if (result.skipped == 0 && result.failed == 0) return OperationStatus::Undone;
  return OperationStatus::PartiallyUndone;
}

}  // namespace

Result<UndoResult> undo_operation(std::string_view operation_id, const std::string& journal_path,
                                  const CancelFlag& cancel, const ProgressSink& progress) {
  auto journal = Journal::open(journal_path);
  if (!journal) return fail(journal.error());
  return undo_operation(operation_id, *journal, cancel, progress);
}

Result<UndoResult> undo_operation(std::string_view operation_id, Journal& journal, const CancelFlag& cancel,
                                  const ProgressSink& progress) {
  // A run still under way in another process (or another undo of it) is never undone.
  auto lock = platform::OperationLock::acquire(operation_lock_path(journal.path(), operation_id));
  if (!lock) {
    if (lock.error().kind == ErrorKind::DestinationOccupied)
      return fail(EngineError::invalid(
          fill("l'opération {} est en cours, elle ne peut pas être annulée maintenant", {std::string(operation_id)})));
    return fail(lock.error());
  }
  // An earlier undo of it that ended half-way, in a process since gone, is settled first,
  // as the recovery at start would; its notes are not repeated here, the rows tell.
  std::vector<Msg> earlier_notes;
  if (auto settled = settle_interrupted_undo_of(journal, operation_id, earlier_notes); !settled)
    return fail(settled.error());
  auto moves = journal.moves_of(operation_id);
  if (!moves) return fail(moves.error());
  // From here until its outcome is written, the journal says an undo is under way.
  if (auto begun = journal.begin_undo_run(operation_id, platform::now_ms()); !begun) return fail(begun.error());
  const std::vector<MoveRecord> to_restore = moves_to_restore(std::move(*moves));
  const std::uint64_t n = to_restore.size();

  UndoResult result;
  result.operation_id = std::string(operation_id);
  for (std::uint64_t k = 0; k < n; ++k) {
    if (cancel_requested(cancel)) break;
    const MoveRecord& move = to_restore[k];
    emit_progress(progress, ProgressEvent{std::string(kPhase), k + 1, n, undo_messages::name_of(move.destination)});
    bool under_way = false;
    auto restored = restore_move(move, [&] {
      under_way = true;
      return journal.set_undo_move(operation_id, move.id);
    });
    if (!restored) return fail(restored.error());
    RestoreOutcome outcome = std::move(*restored);
    // The item is back: record it before anything else happens, or end the undo.
    if (outcome.kind == RestoreKind::Restored) {
      if (auto recorded = journal.mark_move_undone(move.id, platform::now_ms()); !recorded)
        return fail(recorded.error());
    } else {
      if (under_way) {
        // Nothing moved: recovery has nothing of this move to settle.
        if (auto cleared = journal.clear_undo_move(operation_id); !cleared) return fail(cleared.error());
      }
      // The history tells, per move, why it is still where it was taken to.
      if (outcome.message) {
        if (auto noted = journal.note_move_left(move.id, *outcome.message); !noted) return fail(noted.error());
      }
    }
    count(result, std::move(outcome));
  }

  // A cancelled undo leaves the created items alone: they may still hold moved items.
  if (!cancel_requested(cancel)) {
    if (auto files = remove_created_files(journal, operation_id, result); !files) return fail(files.error());
    if (auto dirs = remove_created_dirs(journal, operation_id, n > 0, result); !dirs) return fail(dirs.error());
  }

  const OperationStatus status = final_status(result);
  if (auto decided = journal.set_undo_final_status(operation_id, status); !decided) return fail(decided.error());
  if (auto written = journal.set_operation_status(operation_id, status); !written) return fail(written.error());
  if (auto ended = journal.end_undo_run(operation_id); !ended) return fail(ended.error());
  return result;
}

}  // namespace clarova
