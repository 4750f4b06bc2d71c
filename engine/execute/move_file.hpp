// Moving one item to a name that must be free, and checking afterwards that it moved.
// A move never replaces anything: the rename refuses an existing destination at the
// system call, and across file systems a file is copied to a hidden temporary file
// created exclusively beside its final name, flushed, renamed without replacing to that
// name, compared by size, and only then removed at its source. A folder is never copied
// across file systems. On every failure the item is whole at its source.
//
// Both ends are folders held open without links (FolderHandle) and names inside them,
// so a link swapped into either path after the checks cannot send the item, or bring
// another one, anywhere else. The item moved must still be the one that was checked
// (same device and inode). Used by plan execution and by undo; any thread may call these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/error.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/folder_handle.hpp"

namespace clarova {

// The two ends of a move; the paths only name the ends in messages.
struct MoveEnds {
  const platform::FolderHandle& from;
  std::string from_name;
  std::string from_path;
  const platform::FolderHandle& to;
  std::string to_name;
  std::string to_path;
};

enum class MoveKind {
  Moved,           // the item is at its destination and gone from its source
  CaseOnly,        // renamed in place to a name that differs only in letter case
  AlreadyInPlace,  // source and destination are the same entry: nothing to do
};

// Moves the item `ends.from_name` of `ends.from`, which must still be `expected`, to
// `ends.to_name` of `ends.to`. NotFound (from_path) when the item is gone, SourceChanged
// (from_path) when another item now has its name, DestinationOccupied (to_path) when
// anything, even a dangling link, holds the destination name, unless it is the item
// itself under other letter case on a file system that ignores case (then CaseOnly,
// through a temporary free name). Across file systems a link is refused with
// OutsideScope "{from_path} (lien symbolique)" and a folder with Io; a copy whose size
// does not match is removed again with Io "copie incomplète de {} ({} octets sur {})";
// when the source cannot be removed after a copy, the copy is removed and the removal's
// error returned. `tag` makes the temporary names of this move its own (see
// paths/temporary_names.hpp).
Result<MoveKind> move_item(const MoveEnds& ends, platform::ItemIdentity expected, std::string_view tag);

// The same for two paths: both parent folders are resolved and opened without links and
// the item is the one found at `source` now.
Status move_file(const std::string& source, const std::string& destination);

// Confirms a move that reported success: the destination is there (Io "{} est absent
// après le déplacement"), a link, a folder or a file of `expected_size` bytes (Io "{} fait
// {} octets au lieu de {}"), and nothing is left at the source (Io "{} est toujours
// présent après le déplacement").
Status verify_move(const std::string& source, const std::string& destination, std::uint64_t expected_size);

// The same check for a move that move_item has just made, read once in its target folder:
// the destination `ends.to_name` of `ends.to` is there and is a link, a folder or a file of
// `expected_size` bytes (the same messages, with `ends.to_path`), and `ident` is the
// identity it has there, for undo to recognise it (absent when it cannot be read). The
// source is not looked up again: the rename, or the removal after a verified copy, that
// reported success is what took it away, so nothing the system moved can still be there.
struct MovedCheck {
  Status check;
  std::optional<std::string> ident;
};
MovedCheck check_moved_at(const MoveEnds& ends, std::uint64_t expected_size);

}  // namespace clarova
