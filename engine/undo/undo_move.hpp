// Moving one tidied item back to where it came from, as undo does for each "done" move.
// The item is looked up at its destination without following a link and must be the one
// the row moved (recorded identity, else kind and size); the former place must be free
// (or hold the item itself, as after a case-only rename); the folder it goes back into is
// created when missing; the move itself never replaces anything. The journal is not
// touched here: the caller records the outcome.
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

#include <optional>

#include "engine/base/message.hpp"
#include "engine/journal/journal_records.hpp"

namespace clarova {

enum class RestoreKind { Restored, Skipped, Failed };

struct RestoreOutcome {
  RestoreKind kind = RestoreKind::Restored;
  std::optional<Msg> message;  // set for Skipped; for Failed unless the source has no folder
};

// Moves `move.destination` back to `move.source`.
// Skipped: "undo.introuvable" (nothing at the destination, or another item than the one
// moved), "undo.occupe" (the source
// place is taken by another item). Failed: no message when the source has no folder;
// "undo.echec" with the system's description when its folder cannot be created, or with
// the error's display text when the way back leads through a link or the move fails.
RestoreOutcome restore_move(const MoveRecord& move);

}  // namespace clarova
