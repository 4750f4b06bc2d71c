// Whether the item standing at a place now is the one a journal row recorded there — the
// one rule undo, and the recovery of an undo cut short, judge items by. It must hold across
// a remount: a drive plugged back gets a new device number, so the device is never
// compared; the FAT and exFAT drivers and FUSE file systems (NTFS through ntfs-3g among
// them) may number inodes afresh at each mount, and clocks coarser than a birth time's digits give files made within
// the same few milliseconds one birth time. So, with a recorded identity:
//
//   birth times known on both sides and different          another item
//   file system that keeps inode numbers, other inode      another item
//   ... same inode and the same birth time                 the same item
//   ... same inode, no birth time on a side                as described (a number reused)
//   file system that renumbers, same or no birth time      as described
//
// and without a recorded identity (older rows), as described. Described: the kind the row
// expects (a folder, a regular file, or either); for a regular file the recorded size
// when known, and the recorded modification time when known, within 2 s (FAT keeps times
// to 2 s, exFAT through FUSE to the second, and a copy onto either loses the rest). A
// folder is not compared further. Pure: nothing is read here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/file_info.hpp"

namespace clarova {

enum class RecordedKind { FileOrFolder, File, Folder };

// What a row says about the item it left at a place.
struct RecordedItem {
  std::optional<std::string> ident;  // its file identity text then, when recorded
  RecordedKind kind = RecordedKind::FileOrFolder;
  std::optional<std::uint64_t> size;  // for a regular file, when known
  std::int64_t modified_ms = 0;       // 0 when unknown
};

// What stands at the place now.
struct StandingItem {
  platform::FileInfo info;                         // read without following a link
  std::optional<platform::FileIdentity> identity;  // nullopt when unreadable
  bool stable_inodes = false;                      // platform::keeps_inode_numbers of its folder
};

bool is_recorded_item(const RecordedItem& recorded, const StandingItem& now);

}  // namespace clarova
