// Judging the same item across a remount: never the device; inode and birth time where kept.
#include "engine/undo/same_item.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/file_info.hpp"

namespace clarova {
namespace {

using platform::FileIdentity;
using platform::FileInfo;
using platform::FileType;

// The tests check how an item standing on disk is judged to be the one recorded earlier. A table
// pairs each recorded description with what stands there now, built with file or of_type, and
// is_recorded_item must give the expected verdict. Where inode numbers are kept, inode and birth
// time lead; elsewhere, or when an identity is missing, the verdict falls back on the description.
// The last two tests cover what this rests on: whether a file system keeps its inode numbers, and
// the text form of an identity.
FileInfo file(std::uint64_t size, std::int64_t modified_ms) {
  FileInfo info;
  info.type = FileType::Regular;
  info.size = size;
  info.modified_ms = modified_ms;
  return info;
}
FileInfo of_type(FileType type) {
  FileInfo info;
  info.type = type;
  return info;
}

// In nanoseconds, while kMtime below is in milliseconds.
constexpr std::int64_t kBorn = 1'700'000'000'123'456'789;
// Ends in 250 ms so that cutting it to the whole second gives a different value.
constexpr std::int64_t kMtime = 1'700'000'500'250;

constexpr bool kKeeps = true;       // a file system that keeps inode numbers (ext4 and the like)
constexpr bool kRenumbers = false;  // one that may number them afresh (FAT, exFAT, FUSE)

// The members from recorded_ident to modified_ms describe the record, those from now to
// stable_inodes what stands there, and same is the verdict expected.
struct Case {
  const char* what;
  std::optional<std::string> recorded_ident;
  RecordedKind kind;
  std::optional<std::uint64_t> size;
  std::int64_t modified_ms;
  FileInfo now;
  std::optional<FileIdentity> now_identity;
  bool stable_inodes;
  bool same;
};

TEST(SameItem, TheDeviceNeverDecidesInodeAndBirthTimeDoWhereKeptElseKindSizeAndTime) {
  // The text holds device, inode and birth time in that order; a birth time of 0 means there is
  // none.
  const std::string ext4 = "u:2049:12:" + std::to_string(kBorn);
  const std::string ext4_no_birth = "u:2049:12:0";
  const std::string fuse = "u:1792:5:0";
  const std::string vfat = "u:2065:40:" + std::to_string(kBorn);
  const auto any = RecordedKind::FileOrFolder;
  // Times need not be equal: one 1999 ms earlier than recorded passes, as a copy may cut it, while
  // one 2000 ms later fails. A time of 0 on either side is unknown and not compared. Folders are
  // judged without their size: one recorded with 4096 passes although of_type sets none.
  const std::vector<Case> cases = {
      // File systems that keep inode numbers.
      {"the same numbers", ext4, any, 5, kMtime, file(5, kMtime), FileIdentity{2049, 12, kBorn}, kKeeps, true},
      {"plugged back: another device, same inode and birth", ext4, any, 5, kMtime, file(5, kMtime),
       FileIdentity{1793, 12, kBorn}, kKeeps, true},
      {"edited in place since: its numbers still say so", ext4, any, 5, kMtime, file(900, kMtime + 60'000),
       FileIdentity{1793, 12, kBorn}, kKeeps, true},
      {"another file born later, same size and time", ext4, any, 5, kMtime, file(5, kMtime),
       FileIdentity{2049, 12, kBorn + 1}, kKeeps, false},
      {"another file born in the same clock tick", ext4, any, 5, kMtime, file(5, kMtime), FileIdentity{2049, 13, kBorn},
       kKeeps, false},
      {"no birth time: another inode is another item", ext4_no_birth, any, 5, kMtime, file(5, kMtime),
       FileIdentity{2049, 13, 0}, kKeeps, false},
      {"no birth time: the same inode, as described", ext4_no_birth, any, 5, kMtime, file(5, kMtime),
       FileIdentity{1793, 12, 0}, kKeeps, true},
      {"no birth time: the same inode reused by another file", ext4_no_birth, any, 5, kMtime, file(8, kMtime),
       FileIdentity{2049, 12, 0}, kKeeps, false},
      // File systems that renumber: the kernel's FAT and exFAT keep a birth time, FUSE none.
      {"FAT plugged back: inode renumbered, same birth, as described", vfat, any, 5, kMtime, file(5, kMtime),
       FileIdentity{2066, 7, kBorn}, kRenumbers, true},
      {"FAT: same birth, other size", vfat, any, 5, kMtime, file(6, kMtime), FileIdentity{2066, 7, kBorn}, kRenumbers,
       false},
      {"FAT: another birth time is another file", vfat, any, 5, kMtime, file(5, kMtime),
       FileIdentity{2065, 40, kBorn + 10'000'000}, kRenumbers, false},
      {"FUSE remounted: other inode, no birth time, same description", fuse, any, 5, kMtime, file(5, kMtime),
       FileIdentity{1793, 9, 0}, kRenumbers, true},
      {"FUSE: a time cut to the second by the copy onto it", fuse, any, 5, kMtime, file(5, kMtime - kMtime % 1000),
       FileIdentity{1793, 9, 0}, kRenumbers, true},
      {"FUSE: a time cut to two seconds (FAT)", fuse, any, 5, kMtime, file(5, kMtime - 1999), FileIdentity{1793, 9, 0},
       kRenumbers, true},
      {"FUSE: another file of the same size, written later", fuse, any, 5, kMtime, file(5, kMtime + 2000),
       FileIdentity{1792, 9, 0}, kRenumbers, false},
      {"FUSE: the same numbers prove nothing, the size differs", fuse, any, 5, kMtime, file(4, kMtime),
       FileIdentity{1792, 5, 0}, kRenumbers, false},
      {"FUSE: an edit in place since is not told from another file", fuse, any, 5, kMtime, file(900, kMtime + 60'000),
       FileIdentity{1792, 5, 0}, kRenumbers, false},
      // What is missing on either side.
      {"no identity recorded: kind and size", std::nullopt, any, 5, 0, file(5, 42), std::nullopt, kKeeps, true},
      {"no identity recorded, other size", std::nullopt, any, 5, 0, file(7, 42), std::nullopt, kKeeps, false},
      {"no time recorded: time not compared", fuse, any, 5, 0, file(5, 99), FileIdentity{1, 1, 0}, kRenumbers, true},
      {"a time unknown now: not compared", fuse, any, 5, kMtime, file(5, 0), FileIdentity{1, 1, 0}, kRenumbers, true},
      {"identity unreadable now: description", ext4, any, 5, kMtime, file(5, kMtime), std::nullopt, kKeeps, true},
      {"a text of another kind: description", "w:1:2:3", any, 5, kMtime, file(5, kMtime), FileIdentity{1, 2, 3}, kKeeps,
       true},
      // Kinds.
      {"a folder, either kind expected", fuse, any, 4096, kMtime, of_type(FileType::Directory), FileIdentity{1, 1, 0},
       kRenumbers, true},
      {"a folder where a file was made", fuse, RecordedKind::File, std::nullopt, 0, of_type(FileType::Directory),
       FileIdentity{1, 1, 0}, kRenumbers, false},
      {"a file where a folder was made", fuse, RecordedKind::Folder, std::nullopt, 0, file(0, 0), FileIdentity{1, 1, 0},
       kRenumbers, false},
      {"a created folder, remounted", fuse, RecordedKind::Folder, std::nullopt, 0, of_type(FileType::Directory),
       FileIdentity{7, 7, 0}, kRenumbers, true},
      {"a link is never the item", fuse, any, 0, 0, of_type(FileType::Symlink), FileIdentity{1, 1, 0}, kRenumbers,
       false},
  };
  for (const Case& c : cases) {
    // Adds the case's description to any failure below, which would otherwise show only the two
    // verdicts.
    SCOPED_TRACE(c.what);
    const RecordedItem recorded{c.recorded_ident, c.kind, c.size, c.modified_ms};
    // Whether inodes are stable is passed in and not looked up, so both sorts of file system are
    // covered without mounting either.
    EXPECT_EQ(is_recorded_item(recorded, StandingItem{c.now, c.now_identity, c.stable_inodes}), c.same);
  }
}

TEST(SameItem, AFileSystemNotKnownToKeepInodeNumbersIsTakenToRenumber) {
  // /proc numbers its items as they are looked up. (ext4 and exFAT through FUSE are told
  // apart on volumes of their own in undo_remount_test.cpp.)
  EXPECT_FALSE(platform::keeps_inode_numbers("/proc"));
  // A path that cannot be examined also gives false, the careful answer: an inode number is then
  // not taken as proof.
  EXPECT_FALSE(platform::keeps_inode_numbers("/no/such/folder"));
}

TEST(SameItem, IdentityTextsReadBackAsWritten) {
  // The device is 8 * 4294967296 + 17 = 34359738385, too large for 32 bits, so a device number cut
  // short on the way to text or back would show.
  const FileIdentity identity{(8ull << 32) | 17, 123456789, kBorn};
  EXPECT_EQ(platform::to_text(identity), "u:34359738385:123456789:" + std::to_string(kBorn));
  EXPECT_EQ(platform::parse_file_identity(platform::to_text(identity)), identity);
  EXPECT_EQ(platform::parse_file_identity("u:1:2:0"), (FileIdentity{1, 2, 0}));
  // Missing, empty or surplus fields, letters, trailing characters and another prefix all give no
  // identity, never a partial one. That is why the table's "w:1:2:3" is judged by its description
  // although the numbers agree.
  for (const char* damaged : {"", "u:", "u:1:2", "u:1:2:", "u:1::3", "u:a:2:3", "u:1:2:3:4", "w:1:2:3", "u:1:2:3x"})
    EXPECT_EQ(platform::parse_file_identity(damaged), std::nullopt) << damaged;
}

}  // namespace
}  // namespace clarova
