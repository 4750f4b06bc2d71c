// Recovery after interruption: at start-up, before anything else uses the journal,
// every operation left "running" by a process that ended mid-way is settled. Each of its
// "pending" moves is compared with the disk to find out what really happened (see
// recovery_settle.hpp), the operation is marked "interrupted" with counts taken from its
// move rows, and the user gets one note per confirmed, undecidable or doubtful move and
// one per operation.
//
// Recovery reads attributes and folder listings and writes journal rows. It never moves
// or copies a file, and deletes only the hidden temporary file of its own copy cut short
// while the source is whole; a state it cannot decide stays on disk as it is, marked
// "failed" with a note asking the user to check.
#pragma once

#include <vector>

#include "engine/base/message.hpp"
#include "engine/journal/journal.hpp"

namespace clarova {

// Settles every interrupted operation on `journal` (an operation still "running" whose
// lock a live process holds is left alone) and returns the notes in the order
// produced ("reprise.confirme", "reprise.indetermine", "reprise.aVerifier" for the
// moves, then "reprise.marquee" for their operation). Never fails: when a journal
// statement fails, the notes gathered so far are dropped and the list is empty; rows
// already updated stay updated and the rest is retried at the next start.
std::vector<Msg> recover_interrupted(Journal& journal);

}  // namespace clarova
