// Recovery after interruption: at start-up, before anything else uses the journal,
// every operation left "running" by a process that ended mid-way is settled. Each of its
// "pending" moves is compared with the disk to find out what really happened (see
// recovery_settle.hpp), the operation is marked "interrupted" with counts taken from its
// move rows, and the user gets one note per confirmed, undecidable or doubtful move and
// one per operation. Then every undo cut short is settled the same way (see
// engine/undo/undo_recovery.hpp): the move it was taking back is finished or rolled back,
// and the operation says what its rows show.
//
// Recovery reads attributes, folder listings and, for an undo cut short, the content of
// two copies of one file, and writes journal rows. It never copies a file. It deletes
// only hidden temporary files of the system's own copies cut short beside a whole item,
// and, to finish an undo, a tidied copy whose copy back is byte for byte the same; it
// renames only an item an undo left under its hidden name mid-way through a case-only
// rename. A state it cannot decide stays on disk as it is, with a note asking the user
// to check.
#pragma once

#include <vector>

#include "engine/base/message.hpp"
#include "engine/journal/journal.hpp"

namespace clarova {

// Settles every interrupted operation on `journal` (an operation still "running" whose
// lock a live process holds is left alone) and returns the notes in the order
// produced ("reprise.confirme", "reprise.indetermine", "reprise.aVerifier" for the
// moves, then "reprise.marquee" for their operation; then for each undo cut short
// "reprise.deuxCopies" or "reprise.indetermine" for its move, then
// "reprise.annulationInterrompue"). Never fails: when a journal
// statement fails, the notes gathered so far are dropped and the list is empty; rows
// already updated stay updated and the rest is retried at the next start.
std::vector<Msg> recover_interrupted(Journal& journal);

}  // namespace clarova
