// Moving one tidied item back to where it came from, as undo does for each "done" move.
// The item is looked up at its destination without following a link and must be the one
// the row moved (see same_item.hpp); the former place must be free (or hold the item
// itself, as after a case-only rename); the folder it goes back into is created when
// missing; the move itself never replaces anything. Just before the item is touched the
// caller's `before_move` records the intent in the journal, so that a process that dies
// in the middle (between a copy back across file systems and the removal of the tidied
// copy, say) leaves a journal that tells recovery where to look; the caller records the
// outcome.
//
// Links on the way: the folder the item is taken from and the folder it returns into are
// both resolved on disk (deepest existing ancestor made canonical, links followed) and
// must lie inside the resolved form of the deepest folder that the move's two ends share
// — for a tidying the tidied folder itself, for a rename the renamed item's folder. Both
// are then opened without links and the move is made relative to them. A folder on
// either side that has since been replaced by a link to somewhere else is refused
// (OutsideScope "{folder} (lien symbolique)"), while a location that is itself reached
// through a link, or a link that stays inside that tree, is followed as execution
// follows it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/message.hpp"
#include "engine/journal/journal_records.hpp"

namespace clarova {

enum class RestoreKind { Restored, Skipped, Failed };

struct RestoreOutcome {
  RestoreKind kind = RestoreKind::Restored;
  std::optional<Msg> message;  // set for Skipped; for Failed unless the source has no folder
};

// The hidden names under which the undo of move `move_id` copies the item back beside
// `source_name` across file systems: today's short one first, then the longer one of
// earlier versions. What recovery and a later undo look for.
std::vector<std::string> undo_partial_copy_names(std::string_view source_name, std::int64_t move_id);
// The hidden name under which the undo of move `move_id`, a case-only rename, parks the
// item in its folder between its two renames.
std::string undo_case_change_name(std::int64_t move_id);

// Moves `move.destination` back to `move.source`, calling `before_move` once every check
// has passed and right before the item is touched; its failure (a journal failure) is
// returned as the error and nothing is moved.
// Skipped: "undo.introuvable" (nothing at the destination, or another item than the one
// moved), "undo.occupe" (the source
// place is taken by another item). Failed: no message when the source has no folder;
// "undo.echec" with the system's description when its folder cannot be created, or with
// the error's display text when the way back leads through a link or the move fails.
Result<RestoreOutcome> restore_move(const MoveRecord& move, const std::function<Status()>& before_move);

}  // namespace clarova
