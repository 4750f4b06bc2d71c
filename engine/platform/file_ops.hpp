// The disk changes the engine makes, each one system call or a short fixed sequence.
// None of them ever replaces an existing item: where the kernel offers an atomic
// no-replace form it is used, so there is no check-then-act window.
#pragma once

#include <cstdint>
#include <string>

#include "engine/error.hpp"

namespace clarova::platform {

// Creates one folder (its parent must exist). EEXIST maps to DestinationOccupied.
Status make_directory(const std::string& path);
// Creates a folder and every missing parent; an existing folder is fine.
Status make_directories(const std::string& path);
// Removes a file or a link (never a folder).
Status remove_file(const std::string& path);
// Removes a folder only if it is empty.
Status remove_empty_directory(const std::string& path);

enum class RenameOutcome { Moved, CrossDevice };

// Renames `from` to `to` without ever replacing `to` (renameat2 RENAME_NOREPLACE; where
// the file system refuses the flag, link+unlink for a file and a checked rename for a
// folder). An existing `to` is DestinationOccupied; another device is CrossDevice.
Result<RenameOutcome> rename_no_replace(const std::string& from, const std::string& to);
// A plain rename (used for case-only renames, where `to` names the same file).
Status rename_plain(const std::string& from, const std::string& to);

// Copies a regular file to a new file `to` (created exclusively, never clobbering),
// flushes the copy and its folder to disk, copies permission bits and times, and
// returns the number of bytes copied. On failure the partial copy is removed.
Result<std::uint64_t> copy_file_exclusive(const std::string& from, const std::string& to);

// realpath: links followed, "." and ".." resolved. A failure is the mapped error.
Result<std::string> canonical_path(const std::string& path);

}  // namespace clarova::platform
