#include "engine/execute/execute.hpp"

#include <vector>

#include "engine/base/message.hpp"
#include "engine/execute/execute_entry.hpp"
#include "engine/execute/operation_label.hpp"
#include "engine/paths/paths.hpp"
#include "engine/paths/scope_check.hpp"
#include "engine/plan/plan_selection.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/operation_lock.hpp"

namespace clarova {

namespace {

constexpr std::string_view kPhase = "rangement";

// The destination root and the extra roots, each normalised; the first that is not a
// clean absolute path ends the run before anything is written.
Result<std::vector<std::string>> scope_roots(const Plan& plan) {
  std::vector<std::string> roots;
  roots.reserve(plan.extra_roots.size() + 1);
  auto root = paths::normalize_absolute(plan.destination_root);
  if (!root) return fail(root.error());
  roots.push_back(std::move(*root));
  for (const std::string& extra : plan.extra_roots) {
    auto normalised = paths::normalize_absolute(extra);
    if (!normalised) return fail(normalised.error());
    roots.push_back(std::move(*normalised));
  }
  return roots;
}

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
  auto roots = scope_roots(plan);
  if (!roots) return fail(roots.error());
  // Held until the run returns: recovery and undo in another process leave it alone.
  auto lock = platform::OperationLock::acquire(operation_lock_path(journal.path(), plan.id));
  if (!lock) return fail(lock.error().kind == ErrorKind::DestinationOccupied ? running_elsewhere(plan.id) : lock.error());

  if (auto inserted = journal.insert_operation(plan.id, operation_label(plan, selected), plan.location_path,
                                               platform::now_ms(), selected.size());
      !inserted)
    return fail(inserted.error());

  ExecutionResult result;
  result.operation_id = plan.id;
  // Resolved once for the run: each move then resolves only its own target folder.
  const std::vector<ScopeRoot> resolved_roots = resolve_roots(*roots);
  const EntryContext context{journal, plan.id, resolved_roots, plan.location_path};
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
