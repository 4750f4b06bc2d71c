// Whether the item standing at a place now is the one a journal row recorded there — the
// one rule undo, and the recovery of an undo cut short, judge items by. It must hold across
// a remount: a drive plugged back gets a new device number, and file systems without
// birth times (FAT and exFAT through FUSE, NTFS through ntfs-3g) may number their inodes
// afresh at each mount. So:
//
//   recorded identity and birth times on both sides   verdict
//   birth times differ                                another item
//   same birth time, same inode                       the same item (the device is not compared)
//   same birth time, other inode                      as described below (a file system that renumbers)
//   no birth time on a side, or no identity recorded  as described below
//
// Described: the kind the row expects (a folder, a regular file, or either); for a regular
// file the recorded size when known, and the recorded modification time when known, within
// 2 s (FAT keeps times to 2 s, exFAT through FUSE to the second, and a copy onto either
// loses the rest). A folder is not compared further. Pure: nothing is read here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/file_info.hpp"

namespace clarova {

enum class RecordedKind { FileOrFolder, File, Folder };

// What a row says about the item it left at a place.
struct RecordedItem {
  std::optional<std::string> ident;   // its file identity text then, when recorded
  RecordedKind kind = RecordedKind::FileOrFolder;
  std::optional<std::uint64_t> size;  // for a regular file, when known
  std::int64_t modified_ms = 0;       // 0 when unknown
};

// `info` (read without following a link) and `identity` (nullopt when unreadable) describe
// what stands at the place now.
bool is_recorded_item(const RecordedItem& recorded, const platform::FileInfo& info,
                      const std::optional<platform::FileIdentity>& identity);

}  // namespace clarova
