// One entry of a plan carried out: re-checked against the disk, its folders created,
// its final name chosen, its move row written, the item moved and verified, and the row
// settled. Used by execute_plan only; an entry's problem is always an outcome with a
// message, never an error of the whole run.
//
// Journal discipline: the move row is written "pending" before the disk is touched and
// updated right after, each statement committed on its own; a process that dies in
// between leaves a "pending" row that the next start's recovery settles. Skips and
// failures found before the move leave no row.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/message.hpp"
#include "engine/execute/move_file.hpp"
#include "engine/execute/run_folders.hpp"
#include "engine/journal/journal.hpp"
#include "engine/paths/scope_check.hpp"
#include "engine/records/records.hpp"

namespace clarova {

// MovedUnconfirmed: the item moved but its row could not be set to "done" (the journal
// stayed locked); it counts as moved, and the run must not be closed as if complete.
enum class EntryOutcomeKind { Succeeded, Failed, Skipped, MovedUnconfirmed };

struct EntryOutcome {
  EntryOutcomeKind kind = EntryOutcomeKind::Succeeded;
  std::optional<Msg> message;  // set for Failed and Skipped
  // For MovedUnconfirmed: the row still "pending" and what it should say.
  std::int64_t move_id = 0;
  std::string destination;
  std::optional<std::string> note;
  std::optional<std::string> ident;
};

// The check run after a successful move (check_moved_at); replaced only by tests, which
// cannot otherwise make a file change between its re-check and its move.
using MoveCheck = MovedCheck (*)(const MoveEnds& ends, std::uint64_t expected_size);

// Attempts at settling a row after its move; each waits the journal's busy timeout.
inline constexpr int kDoneAttempts = 6;

// What one execution shares between its entries.
struct EntryContext {
  Journal& journal;
  std::string_view operation_id;
  const std::vector<ScopeRoot>& scope_roots;  // destination root, then extra roots
  std::string_view location;                  // where sources may lie (plan_scope's sources_within)
  // A send takes its sources from anywhere; a rename keeps each entry in its own folder.
  OperationKind kind = OperationKind::Tidying;
  MoveCheck verify = check_moved_at;
  // How many times a row is offered to the journal after its move.
  int done_attempts = kDoneAttempts;
  // The folders the run has opened and resolved so far, shared by its entries; null for an
  // entry carried out on its own, which then opens and resolves everything itself.
  RunFolders* folders = nullptr;
};

// Carries out `entry`. A move that happened but whose check failed is Failed with the
// check's message while its row says "done" (the item is at its destination, so undo
// must be able to bring it back).
EntryOutcome execute_entry(const EntryContext& context, const PlanEntry& entry);

}  // namespace clarova
