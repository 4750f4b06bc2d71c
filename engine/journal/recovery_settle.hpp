// How recovery decides what became of one move that was "pending" when the process
// ended: from the own attributes (links not followed) of its source and destination.
//
//   source  destination  verdict
//   yes     no           "skipped", never moved ("Interrompu avant le déplacement, fichier resté en place.")
//   no      no           "failed", "Interrompu : état indéterminé." + "reprise.indetermine"
//   no      yes          "done" + "reprise.confirme" when the destination is a folder or has the
//                        row's size; otherwise "failed", indeterminate + "reprise.indetermine"
//   yes     yes          the same item under two names (a case-only rename): "done" when the
//                        destination's folder lists its name exactly, else "skipped";
//                        two items: "failed", "Interrompu en cours : les deux emplacements
//                        existent, à vérifier." + "reprise.aVerifier"
//
// Before the table is read, an item parked under the hidden name of a case-only rename
// cut short (finish_parked_case_rename) takes the name it was going to, and the row then
// reads "no / yes".
//
// Both-exist covers a copy across file systems cut short after its copy took its real
// name (a complete copy next to the intact source): nothing is deleted, the user is asked
// to look. The decision reads the disk only; the caller writes the row.
#pragma once

#include <optional>
#include <string>

#include "engine/base/message.hpp"
#include "engine/journal/journal_records.hpp"

namespace clarova {

struct Settlement {
  MoveStatus status = MoveStatus::Skipped;
  std::optional<std::string> error;  // written to the row's `error`
  std::optional<Msg> note;           // for the user, when there is something to tell
};

Settlement settle_pending_move(const PendingMove& move);

// A copy across file systems cut short leaves its hidden temporary file (one of
// paths::partial_copy_names with the row's execution_tag) beside the destination. It is
// removed, and true answered, only when it is provably that: a regular file under exactly
// that name, no larger than the row's size, while the source is still whole (a regular
// file of the row's size). Anything else stays on disk.
bool discard_partial_copy(const PendingMove& move);

// A case-only rename cut short between its two renames left the item parked under its
// hidden name (paths::case_rename_name with the row's execution_tag) in its folder, with
// neither of its names on disk: the item takes the name it was going to, so that the row
// is then settled as a move that happened. True when it did; anything else stays as it is.
bool finish_parked_case_rename(const PendingMove& move);

}  // namespace clarova
