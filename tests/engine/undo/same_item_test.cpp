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

constexpr std::int64_t kBorn = 1'700'000'000'123'456'789;
constexpr std::int64_t kMtime = 1'700'000'500'250;

struct Case {
  const char* what;
  std::optional<std::string> recorded_ident;
  RecordedKind kind;
  std::optional<std::uint64_t> size;
  std::int64_t modified_ms;
  FileInfo now;
  std::optional<FileIdentity> now_identity;
  bool same;
};

TEST(SameItem, TheDeviceNeverDecidesInodeAndBirthTimeDoWhereKeptElseKindSizeAndTime) {
  const std::string ext4 = "u:2049:12:" + std::to_string(kBorn);
  const std::string fuse = "u:1792:5:0";
  const std::vector<Case> cases = {
      {"the same numbers", ext4, RecordedKind::FileOrFolder, 5, kMtime, file(5, kMtime), FileIdentity{2049, 12, kBorn},
       true},
      {"plugged back: another device, same inode and birth", ext4, RecordedKind::FileOrFolder, 5, kMtime,
       file(5, kMtime), FileIdentity{1793, 12, kBorn}, true},
      {"edited in place since: its identity still says so", ext4, RecordedKind::FileOrFolder, 5, kMtime,
       file(900, kMtime + 60'000), FileIdentity{1793, 12, kBorn}, true},
      {"another file born later, same size and time", ext4, RecordedKind::FileOrFolder, 5, kMtime, file(5, kMtime),
       FileIdentity{2049, 12, kBorn + 1}, false},
      {"another file on another device with the same inode", ext4, RecordedKind::FileOrFolder, 5, kMtime,
       file(5, kMtime), FileIdentity{1793, 12, kBorn + 1'000'000}, false},
      {"same birth, inodes renumbered, description agrees", ext4, RecordedKind::FileOrFolder, 5, kMtime,
       file(5, kMtime), FileIdentity{2049, 40, kBorn}, true},
      {"same birth, inodes renumbered, other size", ext4, RecordedKind::FileOrFolder, 5, kMtime, file(6, kMtime),
       FileIdentity{2049, 40, kBorn}, false},
      {"FUSE remounted: other inode, no birth time, same description", fuse, RecordedKind::FileOrFolder, 5, kMtime,
       file(5, kMtime), FileIdentity{1793, 9, 0}, true},
      {"FUSE: a time cut to the second by the copy onto it", fuse, RecordedKind::FileOrFolder, 5, kMtime,
       file(5, kMtime - kMtime % 1000), FileIdentity{1793, 9, 0}, true},
      {"FUSE: a time cut to two seconds (FAT)", fuse, RecordedKind::FileOrFolder, 5, kMtime,
       file(5, kMtime - 1999), FileIdentity{1793, 9, 0}, true},
      {"FUSE: another file of the same size, written later", fuse, RecordedKind::FileOrFolder, 5, kMtime,
       file(5, kMtime + 2000), FileIdentity{1792, 9, 0}, false},
      {"FUSE: the same numbers prove nothing, the size differs", fuse, RecordedKind::FileOrFolder, 5, kMtime,
       file(4, kMtime), FileIdentity{1792, 5, 0}, false},
      {"birth time recorded, none now: description", ext4, RecordedKind::FileOrFolder, 5, kMtime, file(5, kMtime),
       FileIdentity{1793, 3, 0}, true},
      {"no identity recorded: kind and size", std::nullopt, RecordedKind::FileOrFolder, 5, 0, file(5, 42), std::nullopt,
       true},
      {"no identity recorded, other size", std::nullopt, RecordedKind::FileOrFolder, 5, 0, file(7, 42), std::nullopt,
       false},
      {"no time recorded: time not compared", fuse, RecordedKind::FileOrFolder, 5, 0, file(5, 99), FileIdentity{1, 1, 0},
       true},
      {"a time unknown now: not compared", fuse, RecordedKind::FileOrFolder, 5, kMtime, file(5, 0), FileIdentity{1, 1, 0},
       true},
      {"identity unreadable now: description", ext4, RecordedKind::FileOrFolder, 5, kMtime, file(5, kMtime),
       std::nullopt, true},
      {"a text of another kind: description", "w:1:2:3", RecordedKind::FileOrFolder, 5, kMtime, file(5, kMtime),
       FileIdentity{1, 2, 3}, true},
      {"a folder, either kind expected", fuse, RecordedKind::FileOrFolder, 4096, kMtime, of_type(FileType::Directory),
       FileIdentity{1, 1, 0}, true},
      {"a folder where a file was made", fuse, RecordedKind::File, std::nullopt, 0, of_type(FileType::Directory),
       FileIdentity{1, 1, 0}, false},
      {"a file where a folder was made", fuse, RecordedKind::Folder, std::nullopt, 0, file(0, 0), FileIdentity{1, 1, 0},
       false},
      {"a created folder, remounted", fuse, RecordedKind::Folder, std::nullopt, 0, of_type(FileType::Directory),
       FileIdentity{7, 7, 0}, true},
      {"a link is never the item", fuse, RecordedKind::FileOrFolder, 0, 0, of_type(FileType::Symlink),
       FileIdentity{1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordedItem recorded{c.recorded_ident, c.kind, c.size, c.modified_ms};
    EXPECT_EQ(is_recorded_item(recorded, c.now, c.now_identity), c.same);
  }
}

TEST(SameItem, IdentityTextsReadBackAsWritten) {
  const FileIdentity identity{(8ull << 32) | 17, 123456789, kBorn};
  EXPECT_EQ(platform::to_text(identity), "u:34359738385:123456789:" + std::to_string(kBorn));
  EXPECT_EQ(platform::parse_file_identity(platform::to_text(identity)), identity);
  EXPECT_EQ(platform::parse_file_identity("u:1:2:0"), (FileIdentity{1, 2, 0}));
  for (const char* damaged : {"", "u:", "u:1:2", "u:1:2:", "u:1::3", "u:a:2:3", "u:1:2:3:4", "w:1:2:3", "u:1:2:3x"})
    EXPECT_EQ(platform::parse_file_identity(damaged), std::nullopt) << damaged;
}

}  // namespace
}  // namespace clarova
