// What the user interface shows of past work: recent operations with their undoable
// flag, the moves of one operation, the newest operation an undo can still act on, and
// lifetime totals. Read-only; each function runs its queries on the caller's journal
// connection (the desktop program holds the journal lock around the call).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/journal/journal.hpp"
#include "engine/journal/journal_records.hpp"

namespace clarova {

// How many operations `history` lists when no limit is given, and how far back
// `last_undoable` looks.
inline constexpr std::uint32_t kDefaultHistoryLimit = 50;

// At most `limit` operations (50 when absent), newest first.
Result<std::vector<OperationSummary>> history(Journal& journal, std::optional<std::uint32_t> limit);
// The moves of operation `id` in ascending id order; empty for an unknown id.
Result<std::vector<MoveRecord>> operation_moves(Journal& journal, std::string_view id);
// The summary of operation `id`; NotFound with the id when the journal has no such
// operation (undo itself would answer zero counters for an id it never saw).
Result<OperationSummary> known_operation(Journal& journal, std::string_view id);
// Whether an undo of `summary` is worth offering: something of it is still in place
// (`undoable`) and it is not "undone" already.
bool can_undo(const OperationSummary& summary);
// The newest of the 50 most recent operations that can_undo.
Result<std::optional<OperationSummary>> last_undoable(Journal& journal);
// Done moves, bytes they moved, and the number of operations.
Result<Statistics> statistics(Journal& journal);

}  // namespace clarova
