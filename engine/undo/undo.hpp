// Undo: reverses one journalled operation. Every move the journal records as "done" is
// moved back, newest first, and the files and folders the operation created are removed
// again while they are still exactly what the system created (same identity, still
// empty). For each moved item undo checks, before touching it: that the folder it takes
// the item from and the folder it puts it back into both resolve inside the tree the
// move stayed in (no link leads out); that the item found there is the one the row
// moved (its recorded file identity, or for rows without one its kind and size); and
// that its former place is free or holds that same item (a case-only rename). The move
// back is made relative to both folders held open without links, never replacing
// anything. An item that is gone or is another item, or whose former place is taken, is
// left alone with a message; an item whose restore fails is counted and explained, and
// the undo goes on. Each restored move is
// recorded ("undone") right after it is back, so a journal failure ends the undo with
// Db while everything restored so far stays restored and recorded.
//
// From its start to its end the undo is recorded in `undo_runs`, with the move it is
// taking back written before that item is touched and the status it decided written just
// before the operation's own: a process that dies half-way leaves a journal the recovery
// at the next start settles (undo_recovery.hpp), and an undo started again settles it
// first itself.
//
// Runs on the caller's thread (a worker in the desktop program). The cancel flag is read
// before each move and once before the clean-up of created items; progress goes to the
// sink before each move (phase "restauration").
#pragma once

#include <string>
#include <string_view>

#include "engine/base/error.hpp"
#include "engine/base/progress.hpp"
#include "engine/journal/journal.hpp"
#include "engine/undo/undo_result.hpp"

namespace clarova {

// Opens its own connection to the journal at `journal_path` (the open's error ends the
// undo before anything is touched) and undoes operation `operation_id` on it.
Result<UndoResult> undo_operation(std::string_view operation_id, const std::string& journal_path,
                                  const CancelFlag& cancel, const ProgressSink& progress);

// Undoes operation `operation_id` on an open journal connection that no other thread
// uses meanwhile. The operation's current status is not consulted: an id with nothing
// to undo gives zero counters. Afterwards the status is "completed" when nothing was
// restored, "undone" when something was and nothing was skipped or failed, and
// "partially-undone" otherwise; a partly undone operation can be undone again.
Result<UndoResult> undo_operation(std::string_view operation_id, Journal& journal, const CancelFlag& cancel,
                                  const ProgressSink& progress);

}  // namespace clarova
