// Running a plan: its scope and lock, the operation row, each selected entry, the closing row.
#include "engine/execute/execute.hpp"

#include <vector>

#include "engine/base/message.hpp"
#include "engine/execute/execute_entry.hpp"
#include "engine/execute/operation_label.hpp"
#include "engine/execute/plan_scope.hpp"
#include "engine/plan/plan_selection.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/operation_lock.hpp"

namespace clarova {

namespace {

constexpr std::string_view kPhase = "rangement";

EngineError running_elsewhere(std::string_view id) {
  return EngineError::invalid(fill("l'opération {} est déjà en cours", {std::string(id)}));
}

void count(ExecutionResult& result, EntryOutcome outcome, std::vector<EntryOutcome>& unconfirmed) {
  switch (outcome.kind) {
    case EntryOutcomeKind::Succeeded: ++result.succeeded; break;
    case EntryOutcomeKind::MovedUnconfirmed:
      ++result.succeeded;
      unconfirmed.push_back(std::move(outcome));
      return;
    case EntryOutcomeKind::Failed: ++result.failed; break;
    case EntryOutcomeKind::Skipped: ++result.skipped; break;
  }
  if (outcome.message) result.errors.push_back(std::move(*outcome.message));
}

}  // namespace

Result<ExecutionResult> execute_plan(const Plan& plan, const std::string& journal_path, const CancelFlag& cancel,
                                     const ProgressSink& progress) {
  auto journal = Journal::open(journal_path);
  if (!journal) return fail(journal.error());
  return execute_plan(plan, *journal, cancel, progress);
}

Result<ExecutionResult> execute_plan(const Plan& plan, Journal& journal, const CancelFlag& cancel,
                                     const ProgressSink& progress) {
  const std::vector<const PlanEntry*> selected = selected_entries(plan);
  // Checked before anything is written: a plan that leaves its kind's scope moves nothing.
  auto scope = plan_scope(plan, selected, journal);
  if (!scope) return fail(scope.error());
  // Held until the run returns: recovery and undo in another process leave it alone.
  auto lock = platform::OperationLock::acquire(operation_lock_path(journal.path(), plan.id));
  if (!lock)
    return fail(lock.error().kind == ErrorKind::DestinationOccupied ? running_elsewhere(plan.id) : lock.error());

  if (auto inserted = journal.insert_operation(plan.id, operation_label(plan, scope->kind), plan.location_path,
                                               platform::now_ms(), selected.size(), scope->kind);
      !inserted)
    return fail(inserted.error());

  ExecutionResult result;
  result.operation_id = plan.id;
  // The roots were resolved once for the run, and each folder is opened and resolved once
  // (run_folders.hpp): each move then only checks them again.
  RunFolders folders;
  EntryContext context{journal, plan.id, scope->roots, scope->sources_within, scope->kind};
  context.folders = &folders;
  std::vector<EntryOutcome> unconfirmed;
  for (std::size_t i = 0; i < selected.size(); ++i) {
    if (cancel_requested(cancel)) {
      result.cancelled = true;
      break;
    }
    const PlanEntry& entry = *selected[i];
    emit_progress(progress, ProgressEvent{std::string(kPhase), i + 1, selected.size(), entry.name});
    count(result, execute_entry(context, entry), unconfirmed);
  }

  // Rows of items that moved while the journal was held elsewhere get one more chance.
  // Any still "pending" keep the operation "running", so that recovery settles them
  // from the disk at the next start instead of the run claiming it is complete.
  std::erase_if(unconfirmed, [&](const EntryOutcome& moved) {
    return journal.update_move(moved.move_id, MoveStatus::Done, moved.destination, moved.note, moved.ident).has_value();
  });
  if (!unconfirmed.empty()) return result;

  const auto status = result.cancelled ? OperationStatus::Interrupted : OperationStatus::Completed;
  if (auto finished = journal.finish_operation(plan.id, status, platform::now_ms(), result.succeeded, result.failed,
                                               result.skipped);
      !finished)
    return fail(finished.error());
  return result;
}

}  // namespace clarova
