// The disk changes the engine makes, each one system call or a short fixed sequence.
// None of them ever replaces an existing item: where the kernel offers an atomic
// no-replace form it is used, so there is no check-then-act window.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/error.hpp"
#include "engine/platform/file_info.hpp"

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

// Renames `from_name` in the folder `from_fd` to `to_name` in the folder `to_fd` without
// ever replacing anything (renameat2 RENAME_NOREPLACE). Where the file system refuses
// the flag, a file is linked then unlinked (or, on a file system without hard links,
// renamed over an empty placeholder file created exclusively under the final name and
// checked just before), and a folder is renamed over an empty placeholder folder created
// exclusively under the final name a moment before, so nothing but that placeholder can
// be replaced. An existing `to_name` is
// DestinationOccupied; another device is CrossDevice.
Result<RenameOutcome> rename_no_replace_at(int from_fd, const std::string& from_name, int to_fd,
                                           const std::string& to_name);
// The same with paths, relative to the working folder when not absolute.
Result<RenameOutcome> rename_no_replace(const std::string& from, const std::string& to);

// Copies the regular file `from_name` of folder `from_fd` to `to_name` in folder `to_fd`.
// The source is opened without following a link and without blocking (a FIFO never
// hangs), and must be a regular file with identity `expected` (Invalid otherwise). The
// data goes to a new file `temp_name` created exclusively beside the final name, is
// flushed with permission bits and times, then renamed without replacing to `to_name`
// and the folder flushed, so a cut-short copy never sits under the real name. On
// failure the temporary file is removed. Answers the bytes copied.
Result<std::uint64_t> copy_file_at(int from_fd, const std::string& from_name, ItemIdentity expected, int to_fd,
                                   const std::string& temp_name, const std::string& to_name);

// Removes the file or link `name` of folder `dir_fd` when it is still `expected`
// (SourceChanged otherwise, and nothing is removed).
Status remove_file_at(int dir_fd, const std::string& name, ItemIdentity expected);
// Removes the file or link `name` of folder `dir_fd`.
Status remove_file_at(int dir_fd, const std::string& name);

// realpath: links followed, "." and ".." resolved. A failure is the mapped error.
Result<std::string> canonical_path(const std::string& path);

}  // namespace clarova::platform
