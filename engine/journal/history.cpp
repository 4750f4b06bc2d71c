// The history's reads: recent operations, one operation's moves, the last undoable, totals.
#include "engine/journal/history.hpp"

namespace clarova {

Result<std::vector<OperationSummary>> history(Journal& journal, std::optional<std::uint32_t> limit) {
  // Only an absent limit becomes 50; an explicit 0 reaches the query as LIMIT 0 and gives an empty
  // list.
  return journal.history(limit.value_or(kDefaultHistoryLimit));
}

Result<std::vector<MoveRecord>> operation_moves(Journal& journal, std::string_view id) { return journal.moves_of(id); }

Result<OperationSummary> known_operation(Journal& journal, std::string_view id) {
  auto operation = journal.operation(id);
  if (!operation) return fail(operation.error());
  // A failed query was answered above, so an empty value here means the query worked and found no
  // such row.
  if (!*operation) return fail(EngineError::not_found(std::string(id)));
  return std::move(**operation);
}

bool can_undo(const OperationSummary& summary) { return summary.undoable && summary.status != OperationStatus::Undone; }

Result<std::optional<OperationSummary>> last_undoable(Journal& journal) {
  auto recent = journal.history(kDefaultHistoryLimit);
  if (!recent) return fail(recent.error());
  // The list runs newest first, so the first match is the newest; an undoable operation in 51st
  // place is not found.
  for (OperationSummary& summary : *recent) {
    if (can_undo(summary)) return std::optional<OperationSummary>(std::move(summary));
  }
  return std::optional<OperationSummary>();
}

Result<Statistics> statistics(Journal& journal) { return journal.statistics(); }

}  // namespace clarova
