// Settling the cut-short undos in `undo_runs`: the move under way, then the operation's status.
#include "engine/undo/undo_recovery.hpp"

#include <algorithm>
#include <string>

#include "engine/journal/recovery_messages.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/operation_lock.hpp"
#include "engine/undo/undo_settle.hpp"

namespace clarova {

namespace {

// The move the undo was taking back, settled from the disk and recorded: its new status.
Result<MoveStatus> settle_move(Journal& journal, const MoveRecord& move, std::vector<Msg>& notes) {
  UndoSettlement settled = settle_undo_move(move);
  if (settled.status == MoveStatus::Undone) {
    if (auto recorded = journal.mark_move_undone(move.id, platform::now_ms()); !recorded) return fail(recorded.error());
  } else if (settled.error) {
    if (auto recorded = journal.update_move_status(move.id, MoveStatus::Done, settled.error); !recorded)
      return fail(recorded.error());
  }
  if (settled.note) notes.push_back(std::move(*settled.note));
  return settled.status;
}

// What the operation's rows show once the move under way is settled.
Result<OperationStatus> status_after(Journal& journal, std::string_view operation_id,
                                     const std::vector<MoveRecord>& moves, std::uint64_t& restored) {
  const auto count = [&](MoveStatus status) {
    return static_cast<std::uint64_t>(
        std::count_if(moves.begin(), moves.end(), [&](const MoveRecord& m) { return m.status == status; }));
  };
  restored = count(MoveStatus::Undone);
  if (!moves.empty()) {
    if (restored == 0) return OperationStatus::Interrupted;
    return count(MoveStatus::Done) == 0 ? OperationStatus::Undone : OperationStatus::PartiallyUndone;
  }
  auto files = journal.created_files_of(operation_id);
  if (!files) return fail(files.error());
  auto dirs = journal.created_dirs_of(operation_id);
  if (!dirs) return fail(dirs.error());
  return files->empty() && dirs->empty() ? OperationStatus::Undone : OperationStatus::Interrupted;
}

Status settle_run(Journal& journal, const UndoRun& run, std::vector<Msg>& notes) {
  const std::string& id = run.operation_id;
  if (run.final_status) {
    // The undo had decided; only its last writes may be missing.
    if (auto written = journal.set_operation_status(id, *run.final_status); !written) return written;
    return journal.end_undo_run(id);
  }

  auto moves = journal.moves_of(id);
  if (!moves) return fail(moves.error());
  if (run.move_id) {
    const auto under_way =
        std::find_if(moves->begin(), moves->end(), [&](const MoveRecord& move) { return move.id == *run.move_id; });
    // A move already recorded "undone" was finished before the end.
    if (under_way != moves->end() && under_way->status == MoveStatus::Done) {
      auto settled = settle_move(journal, *under_way, notes);
      if (!settled) return fail(settled.error());
      under_way->status = *settled;
    }
  }

  std::uint64_t restored = 0;
  auto status = status_after(journal, id, *moves, restored);
  if (!status) return fail(status.error());
  if (auto written = journal.set_operation_status(id, *status); !written) return written;
  notes.push_back(recovery_messages::undo_interrupted(id, restored));
  return journal.end_undo_run(id);
}

}  // namespace

Status settle_interrupted_undos(Journal& journal, std::vector<Msg>& notes) {
  auto runs = journal.undo_runs();
  if (!runs) return fail(runs.error());
  for (const UndoRun& run : *runs) {
    // An undo whose process is alive holds its lock: it is not interrupted. The lock is
    // held here while settling, so that no undo of it starts meanwhile; one that cannot
    // be made at all (its folder refused) can be held by no one either.
    auto lock = platform::OperationLock::acquire(operation_lock_path(journal.path(), run.operation_id));
    if (!lock && lock.error().kind == ErrorKind::DestinationOccupied) continue;
    if (auto settled = settle_run(journal, run, notes); !settled) return settled;
  }
  return {};
}

Status settle_interrupted_undo_of(Journal& journal, std::string_view operation_id, std::vector<Msg>& notes) {
  auto runs = journal.undo_runs();
  if (!runs) return fail(runs.error());
  for (const UndoRun& run : *runs)
    if (run.operation_id == operation_id) return settle_run(journal, run, notes);
  return {};
}

}  // namespace clarova
