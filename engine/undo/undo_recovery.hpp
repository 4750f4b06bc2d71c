// Settling an undo whose process ended before the undo did (killed, power lost, or a
// journal failure that ended it). An undo records itself in `undo_runs` from its start to
// its end, with the move it is taking back written before the item is touched, and its
// decided outcome written just before the operation's status. From that record:
//
// - an undo that had decided its outcome gets the status it decided;
// - otherwise the move it was taking back is settled from the disk (undo_settle.hpp), and
//   the operation gets the status that says what its moves show now: "undone" when some
//   are back and none is still "done", "partially-undone" when some are back and some
//   not, "interrupted" when none is back (for an operation without moves: "undone" once
//   none of its created items is left, "interrupted" otherwise). Never "completed": that
//   would say no undo was ever tried. The note "reprise.annulationInterrompue" tells the
//   user, after the notes of the move.
//
// Either way the record is then deleted. An undo whose lock a live process holds is left
// alone. The partly undone operation can be undone again for the rest.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/message.hpp"
#include "engine/journal/journal.hpp"

namespace clarova {

// Settles every recorded undo whose lock is free, appending its notes. A journal failure
// is returned as is; what was written before it stays, and the rest is retried next time.
Status settle_interrupted_undos(Journal& journal, std::vector<Msg>& notes);

// Settles the recorded undo of `operation_id`, if there is one, for a caller that holds the
// operation's lock (an undo about to start again).
Status settle_interrupted_undo_of(Journal& journal, std::string_view operation_id, std::vector<Msg>& notes);

}  // namespace clarova
