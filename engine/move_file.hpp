// Moving one item to a path that must be free, and checking afterwards that it moved.
// A move never replaces anything: the rename refuses an existing destination at the
// system call, and across file systems a file is copied to a new file created
// exclusively, flushed, compared by size and only then removed at its source. A folder
// is never copied across file systems. On every failure the item is whole at its source.
// Used by plan execution and by undo; any thread may call these.
#pragma once

#include <cstdint>
#include <string>

#include "engine/error.hpp"

namespace clarova {

// Moves `source` to `destination`. DestinationOccupied (the destination) when anything,
// even a dangling link, is there; across file systems a link is refused with
// OutsideScope "{source} (lien symbolique)" and a folder with Io; a copy whose size
// does not match is removed again with Io "copie incomplète de {} ({} octets sur {})";
// when the source cannot be removed after a copy, the copy is removed and the removal's
// error returned. Other failures are the mapped system errors.
Status move_file(const std::string& source, const std::string& destination);

// Confirms a move that reported success: the destination is there (Io "{} est absent
// après le déplacement"), a link, a folder or a file of `expected_size` bytes (Io "{} fait
// {} octets au lieu de {}"), and nothing is left at the source (Io "{} est toujours
// présent après le déplacement").
Status verify_move(const std::string& source, const std::string& destination, std::uint64_t expected_size);

}  // namespace clarova
