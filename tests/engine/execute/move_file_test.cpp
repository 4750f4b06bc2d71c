// Moving one item: within a file system, never onto an occupant, across by a verified copy.
#include "engine/execute/move_file.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/paths/temporary_names.hpp"
#include "engine/platform/environment.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "support/cannot_run.hpp"
#include "support/shm_folder.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::path_exists;
using testing::read_file;
using testing::ShmFolder;
using testing::TempHome;
using testing::write_file;

// Base for the tests on one file system. GoogleTest builds a new fixture for each test, so names
// such as "a.txt" can be used again from one test to the next without meeting an earlier file.
class MoveFileTest : public ::testing::Test {
 protected:
  TempHome home_;
  // Must stay declared after home_: members are initialised in declaration order, and this
  // initialiser calls home_.dir().
  std::string dir_ = home_.dir("work");
  std::string at(const std::string& name) const { return dir_ + "/" + name; }
};

TEST_F(MoveFileTest, MovesWithinOneFileSystem) {
  write_file(at("a.txt"), "alpha");
  testing::make_dirs(at("folder/inner"));
  write_file(at("folder/inner/x"), "x");

  ASSERT_TRUE(move_file(at("a.txt"), at("b.txt")));
  EXPECT_FALSE(path_exists(at("a.txt")));
  EXPECT_EQ(read_file(at("b.txt")), "alpha");

  // The folder is checked through a file two levels down, so a move that carried only the top
  // entry would fail here.
  ASSERT_TRUE(move_file(at("folder"), at("moved")));
  EXPECT_EQ(read_file(at("moved/inner/x")), "x");
}

TEST_F(MoveFileTest, RefusesAnyOccupantAndLeavesBothItems) {
  write_file(at("a.txt"), "alpha");
  write_file(at("taken.txt"), "beta");
  testing::make_dirs(at("empty"));
  // The link's target doesn't exist, so an occupancy check that followed links would take this
  // name for free. The path_exists check on it at the end likewise holds only if the link itself
  // is looked at.
  ASSERT_EQ(symlink(at("nowhere").c_str(), at("dangling").c_str()), 0);

  // The three attempts share one source, which works only because a refused move leaves it in
  // place; its content is read again after each. "taken.txt" is the occupant that a plain rename
  // would replace without an error.
  for (const std::string occupant : {"taken.txt", "empty", "dangling"}) {
    SCOPED_TRACE(occupant);
    const auto moved = move_file(at("a.txt"), at(occupant));
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.error(), EngineError::occupied(at(occupant)));
    EXPECT_EQ(read_file(at("a.txt")), "alpha");
  }
  EXPECT_EQ(read_file(at("taken.txt")), "beta");
  EXPECT_TRUE(path_exists(at("empty")));
  EXPECT_TRUE(path_exists(at("dangling")));
}

TEST_F(MoveFileTest, MissingSourceIsNotFound) {
  const auto moved = move_file(at("absent"), at("b"));
  ASSERT_FALSE(moved);
  EXPECT_EQ(moved.error().kind, ErrorKind::NotFound);
}

// Moves between the temporary home and /dev/shm, which the kernel refuses to rename.
class CrossDeviceTest : public MoveFileTest {
 protected:
  // On a single file system the rename would simply succeed, and the tests below would pass
  // without a copy ever being made. The empty path is tested first, so the device comparison is
  // made only when there is a folder to compare.
  void SetUp() override {
    if (shm_.path().empty() || !testing::on_different_devices(shm_.path(), dir_))
      CLAROVA_CANNOT_RUN("/dev/shm is not another file system here");
  }
  std::string far(const std::string& name) const { return shm_.path() + "/" + name; }
  ShmFolder shm_;
};

TEST_F(CrossDeviceTest, CopiesVerifiesThenRemovesTheSource) {
  std::string content(300'000, '\0');
  // The pattern repeats every 251 bytes, which doesn't line up with power-of-two blocks, so a
  // block that is lost, doubled or put in the wrong place changes the content. Byte 4096, for
  // instance, is 4096 * 7 % 251 = 58, while byte 0 is 0.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 % 251);
  write_file(at("big.bin"), content);
  // The mode is set explicitly so that the value expected at the far end doesn't depend on the
  // umask.
  ASSERT_EQ(chmod(at("big.bin").c_str(), 0640), 0);
  // This is 1,600,000,000 seconds and 123 ms. A copy that didn't carry the time over would show
  // the current one. Only the whole seconds are compared below.
  testing::set_mtime_ms(at("big.bin"), 1'600'000'000'123);

  ASSERT_TRUE(move_file(at("big.bin"), far("big.bin")));
  EXPECT_FALSE(path_exists(at("big.bin")));
  EXPECT_EQ(read_file(far("big.bin")), content);
  struct stat st {};
  ASSERT_EQ(stat(far("big.bin").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds, leaving the permissions.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1'600'000'000);

  // And back again.
  ASSERT_TRUE(move_file(far("big.bin"), at("back.bin")));
  EXPECT_EQ(read_file(at("back.bin")), content);
  EXPECT_FALSE(path_exists(far("big.bin")));
}

// A name of the longest length a file system allows (255 bytes, in one-byte and in
// two-byte characters) crosses over and back: the hidden name its copy is written under
// fits beside it, and nothing of it is left behind.
TEST_F(CrossDeviceTest, NamesOfTheLongestLengthCrossBothWays) {
  std::string accented;
  for (int i = 0; i < 125; ++i) accented += "é";
  // 251 + 4 bytes for the first name; for the second, 125 characters of two bytes in UTF-8 make
  // 250, and "x.txt" adds 5. Either way a hidden name made by adding to the full name would exceed
  // the limit.
  for (const std::string& name : {std::string(251, 'L') + ".txt", accented + "x.txt"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(name.size(), 255u);
    write_file(at(name), "contenu de " + name);
    const auto there = move_file(at(name), far(name));
    ASSERT_TRUE(there) << there.error().detail;
    EXPECT_EQ(read_file(far(name)), "contenu de " + name);
    const auto back = move_file(far(name), at(name));
    ASSERT_TRUE(back) << back.error().detail;
    EXPECT_EQ(read_file(at(name)), "contenu de " + name);
    EXPECT_FALSE(path_exists(far(name)));
  }
  // Both folders are searched because each received copies, one on the way over and the other on
  // the way back. The iterator also lists names that start with a dot.
  for (const std::string& folder : {dir_, shm_.path()})
    for (const auto& item : std::filesystem::directory_iterator(folder))
      EXPECT_FALSE(paths::is_temporary_name(item.path().filename().string())) << item.path();
}

TEST_F(CrossDeviceTest, NeverCopiesAFolderOrALink) {
  testing::make_dirs(at("folder"));
  write_file(at("folder/x.txt"), "x");
  const auto folder = move_file(at("folder"), far("folder"));
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error().kind, ErrorKind::Io);
  EXPECT_EQ(read_file(at("folder/x.txt")), "x");
  EXPECT_FALSE(path_exists(far("folder")));

  // The link leads to a regular file that exists, so a move that followed it would find something
  // to copy. The refusal must therefore come from the link itself.
  write_file(at("target.txt"), "t");
  ASSERT_EQ(symlink(at("target.txt").c_str(), at("link").c_str()), 0);
  const auto link = move_file(at("link"), far("link"));
  ASSERT_FALSE(link);
  EXPECT_EQ(link.error(), EngineError::outside_scope(at("link") + " (lien symbolique)"));
  EXPECT_TRUE(path_exists(at("link")));
  EXPECT_FALSE(path_exists(far("link")));
}

// Keeps a folder's entries from being removed, even by root: the immutable attribute,
// or for an ordinary user a folder without write permission. Undone on destruction.
class LockedFolder {
 public:
  // Root isn't held back by permission bits, hence the two methods. If neither takes effect
  // locked_ stays false and nothing is thrown, so the caller must ask locked() before relying on
  // the protection.
  explicit LockedFolder(std::string path) : path_(std::move(path)) {
    if (!platform::running_as_root()) {
      // Removing an entry needs write permission on its folder, while 0555 still lets the files
      // inside be reached and read.
      locked_ = chmod(path_.c_str(), 0555) == 0;
      return;
    }
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    // The current flags are read first and one bit is added, so the folder's other attributes
    // survive the write.
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = locked_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
  }
  // Has to run before the temporary home is cleaned up, as a locked folder would keep its entries.
  // A local variable in the test body ensures this, since it is destroyed before the fixture.
  ~LockedFolder() {
    if (!locked_) return;
    if (!immutable_) {
      chmod(path_.c_str(), 0755);
      return;
    }
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) close(fd);
  }
  // A copy would unlock the folder when destroyed, while the first object still reported it as
  // locked.
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;
  bool locked() const { return locked_; }

 private:
  std::string path_;
  bool locked_ = false;
  // Tells the destructor which method to undo; true only when locked_ is true as well.
  bool immutable_ = false;
};

TEST_F(CrossDeviceTest, ASourceThatCannotBeRemovedKeepsOnlyTheSource) {
  testing::make_dirs(at("locked"));
  write_file(at("locked/a.txt"), "alpha");
  // The file is written before this line because a locked folder accepts no new entries either.
  LockedFolder lock(at("locked"));
  if (!lock.locked()) CLAROVA_CANNOT_RUN("cannot protect a folder here");

  const auto moved = move_file(at("locked/a.txt"), far("a.txt"));
  ASSERT_FALSE(moved);
  // The same kind is expected from both ways of locking, although the system reports EACCES for
  // missing write permission and EPERM for the immutable attribute.
  EXPECT_EQ(moved.error().kind, ErrorKind::PermissionDenied);
  EXPECT_EQ(read_file(at("locked/a.txt")), "alpha");
  EXPECT_FALSE(path_exists(far("a.txt")));
}

// Kernel files announce a size that is not the size of what they hold, which is what a
// file changing under the copy looks like: the copy must be thrown away.
TEST_F(MoveFileTest, ACopyOfTheWrongSizeIsRemoved) {
  int tried = 0;
  // These files live on the kernel's own file systems, so the move can't be a rename, and the
  // plain fixture is enough without /dev/shm.
  for (const std::string source : {"/sys/kernel/mm/transparent_hugepage/enabled", "/proc/self/status"}) {
    SCOPED_TRACE(source);
    struct stat st {};
    if (lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    ++tried;
    const std::string destination = at("copy.txt");
    const auto moved = move_file(source, destination);
    ASSERT_FALSE(moved);
    EXPECT_EQ(moved.error().kind, ErrorKind::Io);
    EXPECT_TRUE(moved.error().detail.starts_with("copie incomplète de " + source + " (")) << moved.error().detail;
    // Only the announced size is pinned, as the number of bytes really read can vary.
    // /proc/self/status announces 0, so its message must end with " octets sur 0)".
    EXPECT_TRUE(moved.error().detail.ends_with(" octets sur " + std::to_string(st.st_size) + ")"))
        << moved.error().detail;
    EXPECT_FALSE(path_exists(destination));
    EXPECT_EQ(lstat(source.c_str(), &st), 0);
  }
  if (tried == 0) CLAROVA_CANNOT_RUN("no kernel file to copy here");
}

TEST_F(MoveFileTest, VerifyMoveChecksBothPlaces) {
  write_file(at("moved.txt"), "12345");
  testing::make_dirs(at("moved-folder"));
  ASSERT_EQ(symlink("anywhere", at("moved-link").c_str()), 0);
  EXPECT_TRUE(verify_move(at("gone.txt"), at("moved.txt"), 5));
  // 999 matches neither the folder nor the link, whose target text is 8 bytes long: the expected
  // size counts only for regular files.
  EXPECT_TRUE(verify_move(at("gone"), at("moved-folder"), 999));
  EXPECT_TRUE(verify_move(at("gone"), at("moved-link"), 999));

  EXPECT_EQ(verify_move(at("gone.txt"), at("absent.txt"), 5).error(),
            EngineError::io(at("absent.txt") + " est absent après le déplacement"));
  EXPECT_EQ(verify_move(at("gone.txt"), at("moved.txt"), 4).error(),
            EngineError::io(at("moved.txt") + " fait 5 octets au lieu de 4"));
  // The destination is whole and 5 is its right size, so the source still being there is the only
  // thing left to report.
  write_file(at("back.txt"), "new");
  EXPECT_EQ(verify_move(at("back.txt"), at("moved.txt"), 5).error(),
            EngineError::io(at("back.txt") + " est toujours présent après le déplacement"));
}

// The check after a move that move_item made, read once in the target folder it holds.
TEST_F(MoveFileTest, CheckMovedAtReadsTheDestinationOnceAndGivesItsIdentity) {
  write_file(at("moved.txt"), "12345");
  testing::make_dirs(at("moved-folder"));
  ASSERT_EQ(symlink("anywhere", at("moved-link").c_str()), 0);
  // The path is resolved first, so a link on the way to the temporary home can't make an opening
  // that refuses links fail.
  auto folder = platform::FolderHandle::open_no_links(*platform::canonical_path(dir_));
  ASSERT_TRUE(folder);
  struct Case {
    std::string name;
    std::uint64_t expected_size;
    // Empty when the check must succeed.
    std::optional<EngineError> error;
  };
  const std::vector<Case> cases = {
      {"moved.txt", 5, std::nullopt},
      {"moved-folder", 999, std::nullopt},
      {"moved-link", 999, std::nullopt},
      {"moved.txt", 4, EngineError::io(at("moved.txt") + " fait 5 octets au lieu de 4")},
      {"absent.txt", 5, EngineError::io(at("absent.txt") + " est absent après le déplacement")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + ", " + std::to_string(c.expected_size) + " bytes expected");
    // Source and destination share one held folder here. "source.txt" is never created, which
    // stands for a source that has left.
    const MoveEnds ends{*folder, "source.txt", at("source.txt"), *folder, c.name, at(c.name)};
    const MovedCheck checked = check_moved_at(ends, c.expected_size);
    if (c.error) {
      ASSERT_FALSE(checked.check);
      EXPECT_EQ(checked.check.error(), *c.error);
    } else {
      EXPECT_TRUE(checked.check);
    }
    // Whatever the check found, the item there is identified for undo, as a path reads it.
    EXPECT_EQ(checked.ident, platform::file_identity(at(c.name)));
  }
}

}  // namespace
}  // namespace clarova
