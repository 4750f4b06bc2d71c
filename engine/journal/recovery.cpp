// Recovery at start-up: each operation left "running" settled move by move, then cut-short undos.
#include "engine/journal/recovery.hpp"

#include <string>

#include "engine/journal/recovery_messages.hpp"
#include "engine/journal/recovery_settle.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/operation_lock.hpp"
#include "engine/undo/undo_recovery.hpp"

namespace clarova {

namespace {

// Settles one operation left "running", appending its notes.
Status recover_operation(Journal& journal, const std::string& operation_id, std::vector<Msg>& notes) {
  auto pending = journal.pending_moves_of(operation_id);
  if (!pending) return fail(pending.error());
  for (const PendingMove& move : *pending) {
    // Both clean-up steps come before the verdict because it reads the disk as they leave it. An
    // item still parked under its temporary name would be missing from both ends, and the move
    // would be settled as indeterminate.
    discard_partial_copy(move);
    finish_parked_case_rename(move);
    Settlement settled = settle_pending_move(move);
    // The settled status is Done, Failed or Skipped, so the row stops being pending here. If a
    // later statement fails, the moves already settled keep their verdict.
    if (auto updated = journal.update_move_status(move.id, settled.status, settled.error); !updated) return updated;
    if (settled.note) notes.push_back(std::move(*settled.note));
  }

  // Counted from the rows after the loop, so moves finished before the interruption are included:
  // 10 already done plus 2 pending settled as Done and Skipped give 11 done and 1 skipped.
  auto done = journal.count_moves(operation_id, MoveStatus::Done);
  if (!done) return fail(done.error());
  auto failed = journal.count_moves(operation_id, MoveStatus::Failed);
  if (!failed) return fail(failed.error());
  auto skipped = journal.count_moves(operation_id, MoveStatus::Skipped);
  if (!skipped) return fail(skipped.error());
  // Marking comes last, so a failure in any step above leaves the operation running and a later
  // recovery takes it up again.
  if (auto marked_row = journal.mark_interrupted(operation_id, platform::now_ms(), *done, *failed, *skipped);
      !marked_row)
    return marked_row;
  notes.push_back(recovery_messages::marked(operation_id, *done));
  return {};
}

}  // namespace

std::vector<Msg> recover_interrupted(Journal& journal) {
  auto running = journal.running_operation_ids();
  if (!running) return {};
  std::vector<Msg> notes;
  for (const std::string& operation_id : *running) {
    // A run whose process is alive holds its lock: it is not interrupted.
    if (platform::OperationLock::is_held(operation_lock_path(journal.path(), operation_id))) continue;
    if (!recover_operation(journal, operation_id, notes)) return {};
  }
  if (!settle_interrupted_undos(journal, notes)) return {};
  return notes;
}

}  // namespace clarova
