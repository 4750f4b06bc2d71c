// The platform's file operations (renames, copies, held folders) and the XDG user dirs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/directory.hpp"
#include "engine/platform/environment.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/folder_handle.hpp"
#include "support/cannot_run.hpp"
#include "support/scoped_env.hpp"
#include "support/shm_folder.hpp"
#include "support/temp_home.hpp"

namespace clarova::platform {
namespace {

using testing::TempHome;

// Fixture for the file tests. GoogleTest builds a new one for each test, so each starts with its
// own TempHome and work folder, and names such as a.txt can be used again from test to test.
class FileOpsTest : public ::testing::Test {
 protected:
  // Must stay above dir_, whose initialiser calls home_: members are initialised in the order they
  // are declared.
  TempHome home_;
  std::string dir_ = home_.dir("work");
  // Plain joining with no check, so a name may hold slashes ("d1/inner") or stand for something
  // that does not exist yet.
  std::string at(const std::string& name) const { return dir_ + "/" + name; }
};

TEST_F(FileOpsTest, RenameNoReplaceMovesToAFreeName) {
  testing::write_file(at("a.txt"), "alpha");
  EXPECT_EQ(rename_no_replace(at("a.txt"), at("b.txt")), RenameOutcome::Moved);
  EXPECT_FALSE(testing::path_exists(at("a.txt")));
  EXPECT_EQ(testing::read_file(at("b.txt")), "alpha");
}

TEST_F(FileOpsTest, RenameNoReplaceNeverReplaces) {
  testing::write_file(at("a.txt"), "alpha");
  testing::write_file(at("b.txt"), "beta");
  const auto file_over_file = rename_no_replace(at("a.txt"), at("b.txt"));
  ASSERT_FALSE(file_over_file);
  EXPECT_EQ(file_over_file.error().kind, ErrorKind::DestinationOccupied);
  // Both contents are read back: the refusal must leave the source in place as well as the
  // destination.
  EXPECT_EQ(testing::read_file(at("a.txt")), "alpha");
  EXPECT_EQ(testing::read_file(at("b.txt")), "beta");

  // An empty folder would be replaced by a plain rename(2) of a folder.
  testing::make_dirs(at("d1/inner"));
  // d2 stays empty on purpose, since rename(2) itself refuses a folder that has entries. The inner
  // folder in d1 shows afterwards that d1 did not move.
  testing::make_dirs(at("d2"));
  const auto folder_over_folder = rename_no_replace(at("d1"), at("d2"));
  ASSERT_FALSE(folder_over_folder);
  EXPECT_EQ(folder_over_folder.error().kind, ErrorKind::DestinationOccupied);
  EXPECT_TRUE(testing::path_exists(at("d1/inner")));

  // A dangling link at the destination is an occupant too.
  ASSERT_EQ(symlink(at("nowhere").c_str(), at("link").c_str()), 0);
  // The link's target is missing, so an existence test that follows links would call this name
  // free.
  EXPECT_FALSE(rename_no_replace(at("a.txt"), at("link")));
  EXPECT_EQ(testing::read_file(at("a.txt")), "alpha");
}

TEST_F(FileOpsTest, RenameNoReplaceReportsAnotherDevice) {
  testing::ShmFolder shm;
  // /dev/shm may be absent or on the same device as the work folder; in either case the rename
  // would not cross devices and the test would prove nothing.
  if (shm.path().empty() || !testing::on_different_devices(shm.path(), dir_))
    CLAROVA_CANNOT_RUN("/dev/shm is not another device here");
  testing::write_file(at("a.txt"), "alpha");
  // Crossing devices is an outcome, not an error: the result holds a value, and the file is still
  // at its old name with nothing at the new one.
  EXPECT_EQ(rename_no_replace(at("a.txt"), shm.path() + "/a.txt"), RenameOutcome::CrossDevice);
  EXPECT_EQ(testing::read_file(at("a.txt")), "alpha");
  EXPECT_FALSE(testing::path_exists(shm.path() + "/a.txt"));
}

TEST_F(FileOpsTest, RenameNoReplaceOfMissingSourceIsNotFound) {
  const auto result = rename_no_replace(at("absent"), at("b"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ErrorKind::NotFound);
}

// Bytes that repeat only every 251 places: 7, 138, 18, 149 and so on. As 251 is prime, a block of
// a power-of-two size that is lost, repeated or misplaced shows up: 4096 leaves 80 when divided by
// 251, so the next block starts elsewhere in the pattern.
std::string patterned(std::size_t size) {
  std::string content(size, '\0');
  for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 131 + 7) % 251);
  return content;
}

// copy_file_at between two paths, for the source's identity as it is now.
Result<std::uint64_t> copy_between(const std::string& from, const std::string& to) {
  // Splits each path at its last slash, so both need one, and both parent folders must exist
  // because the canonical path is dereferenced unchecked. The path is made canonical first since
  // open_no_links refuses a link anywhere on the way.
  auto from_dir = FolderHandle::open_no_links(*canonical_path(from.substr(0, from.rfind('/'))));
  auto to_dir = FolderHandle::open_no_links(*canonical_path(to.substr(0, to.rfind('/'))));
  if (!from_dir || !to_dir) return fail(EngineError::invalid("dossier"));
  const std::string from_name = from.substr(from.rfind('/') + 1);
  const std::string to_name = to.substr(to.rfind('/') + 1);
  const auto info = read_info(from, Follow::No);
  // A source that cannot be read gets a default identity, so the call still goes ahead and the
  // answer is copy_file_at's own.
  const ItemIdentity identity = info ? info->identity() : ItemIdentity{};
  // The temporary name is derived from the final one and lies in the same folder: copy.bin is
  // written by way of .copy.bin.part.
  return copy_file_at(from_dir->fd(), from_name, identity, to_dir->fd(), "." + to_name + ".part", to_name);
}

// Copies and then compares everything a copy must keep. The source must have mode 0640 before the
// call, because the copy's mode is compared with that number and not with the source's.
void expect_faithful_copy(const std::string& from, const std::string& to, const std::string& content) {
  const auto copied = copy_between(from, to);
  // Stops here on failure, as the next line dereferences the result. An ASSERT leaves only this
  // helper; the calling test goes on.
  ASSERT_TRUE(copied) << copied.error().display();
  EXPECT_EQ(*copied, content.size());
  EXPECT_EQ(testing::read_file(to), content);
  const auto source = read_info(from, Follow::No);
  const auto copy = read_info(to, Follow::No);
  ASSERT_TRUE(source && copy);
  EXPECT_EQ(copy->mode, 0640u);
  EXPECT_EQ(copy->modified_ms, source->modified_ms);
  EXPECT_EQ(testing::read_file(from), content);  // the source is left alone
}

TEST_F(FileOpsTest, CopyExclusiveCopiesContentModeAndTime) {
  const std::string content = patterned(300'000);  // several buffers' worth
  testing::write_file(at("src.bin"), content);
  ASSERT_EQ(chmod(at("src.bin").c_str(), 0640), 0);
  // Set after the content is written, since writing moves the modification time. The odd 123 ms
  // catch a copy that keeps whole seconds only.
  testing::set_mtime_ms(at("src.bin"), 1'600'000'000'123);
  expect_faithful_copy(at("src.bin"), at("copy.bin"), content);
  // The helper only compares copy and source; this pins the time to the value that was set.
  EXPECT_EQ(read_info(at("copy.bin"), Follow::No)->modified_ms, 1'600'000'000'123);

  // With no bytes to copy, the result must still be a success holding 0, and the mode and time
  // must still be carried over.
  testing::write_file(at("empty"), "");
  ASSERT_EQ(chmod(at("empty").c_str(), 0640), 0);
  expect_faithful_copy(at("empty"), at("empty-copy"), "");
}

TEST_F(FileOpsTest, CopyExclusiveAcrossDevices) {
  testing::ShmFolder shm;
  if (shm.path().empty() || !testing::on_different_devices(shm.path(), dir_))
    CLAROVA_CANNOT_RUN("/dev/shm is not another device here");
  // Between two devices neither a rename nor a hard link can produce the file, so the bytes have
  // to be copied.
  const std::string content = patterned(70'000);
  testing::write_file(at("src.bin"), content);
  ASSERT_EQ(chmod(at("src.bin").c_str(), 0640), 0);
  expect_faithful_copy(at("src.bin"), shm.path() + "/src.bin", content);
}

TEST_F(FileOpsTest, CopyExclusiveRefusesAnExistingDestination) {
  testing::write_file(at("src.txt"), "new");
  testing::write_file(at("dst.txt"), "old");
  const auto result = copy_between(at("src.txt"), at("dst.txt"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ErrorKind::DestinationOccupied);
  EXPECT_EQ(testing::read_file(at("dst.txt")), "old");
  EXPECT_EQ(testing::read_file(at("src.txt")), "new");
}

TEST_F(FileOpsTest, CopyNeverOpensAFifoNorCopiesAnotherItemThanTheOneChecked) {
  // A FIFO with no writer would block a plain open for ever.
  ASSERT_EQ(mkfifo(at("pipe.jpg").c_str(), 0600), 0);
  // copy_between passes the FIFO's own identity, so the refusal is about its type and not about a
  // mismatch. If it were opened for reading, the test would hang rather than fail.
  const auto fifo = copy_between(at("pipe.jpg"), at("pipe-copy.jpg"));
  ASSERT_FALSE(fifo);
  EXPECT_EQ(fifo.error().kind, ErrorKind::Invalid);
  EXPECT_FALSE(testing::path_exists(at("pipe-copy.jpg")));

  // The name now stands for another file than the one checked: nothing is copied.
  testing::write_file(at("a.txt"), "first");
  auto folder = FolderHandle::open_no_links(*canonical_path(dir_));
  ASSERT_TRUE(folder);
  // The identity is taken before the swap and kept, as a caller would that checks an item first
  // and copies it later.
  const auto before = read_info(at("a.txt"), Follow::No);
  ASSERT_TRUE(before);
  // Made while the first file still exists, so the two cannot share an inode number. The rename
  // below then puts this second file under the name a.txt.
  testing::write_file(at("b.txt"), "second");
  ASSERT_EQ(::rename(at("b.txt").c_str(), at("a.txt").c_str()), 0);
  // Calls copy_file_at directly: copy_between would read the identity afresh, after the swap, and
  // find nothing changed.
  const auto swapped = copy_file_at(folder->fd(), "a.txt", before->identity(), folder->fd(), ".c.part", "c.txt");
  ASSERT_FALSE(swapped);
  EXPECT_EQ(swapped.error().kind, ErrorKind::SourceChanged);
  EXPECT_FALSE(testing::path_exists(at("c.txt")));
  EXPECT_FALSE(testing::path_exists(at(".c.part")));
}

TEST_F(FileOpsTest, CopyLeavesNoTemporaryFileBehindWhenItsNameIsTaken) {
  testing::write_file(at("src.txt"), "new");
  testing::write_file(at("dst.txt"), "old");
  auto folder = FolderHandle::open_no_links(*canonical_path(dir_));
  ASSERT_TRUE(folder);
  const auto info = read_info(at("src.txt"), Follow::No);
  // The temporary name is given here so that the test can look for it after the copy has failed on
  // the taken final name.
  const auto copied = copy_file_at(folder->fd(), "src.txt", info->identity(), folder->fd(), ".dst.part", "dst.txt");
  ASSERT_FALSE(copied);
  EXPECT_EQ(copied.error().kind, ErrorKind::DestinationOccupied);
  EXPECT_EQ(testing::read_file(at("dst.txt")), "old");
  EXPECT_FALSE(testing::path_exists(at(".dst.part")));
}

TEST_F(FileOpsTest, FolderHandleRefusesEveryLinkOnTheWay) {
  testing::make_dirs(at("real/inner"));
  testing::write_file(at("file"), "x");
  ASSERT_EQ(symlink(at("real").c_str(), at("link").c_str()), 0);
  ASSERT_EQ(symlink(at("missing").c_str(), at("dangling").c_str()), 0);
  // Canonical, so that the only links on the paths below are the ones this test made.
  const std::string root = *canonical_path(dir_);

  // The kernel's one-call resolution and the walk it falls back to agree on every case.
  using Open = Result<FolderHandle> (*)(const std::string&);
  for (Open open : {&FolderHandle::open_no_links, &FolderHandle::open_no_links_walking}) {
    SCOPED_TRACE(open == &FolderHandle::open_no_links ? "openat2" : "walk");
    auto direct = open(root + "/real/inner");
    ASSERT_TRUE(direct) << direct.error().display();
    EXPECT_EQ(direct->path(), root + "/real/inner");
    // A link in the middle, a link at the end, "..", ".", a dangling link and a regular file. The
    // dotted paths do lead to real folders and are refused all the same, and the dangling link
    // counts as a link, not as something missing.
    for (const std::string& path : {root + "/link/inner", root + "/link", root + "/real/../real/inner",
                                    root + "/./real", root + "/dangling", root + "/file"}) {
      SCOPED_TRACE(path);
      const auto refused = open(path);
      ASSERT_FALSE(refused);
      EXPECT_EQ(refused.error().kind, ErrorKind::OutsideScope);
    }
    // A name that is simply absent on a link-free path gets its own kind, so a caller can tell it
    // from a refusal.
    const auto missing = open(root + "/real/none");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
    EXPECT_EQ(open("relative/path").error().kind, ErrorKind::Invalid);
    // A trailing slash is accepted, and the handle it gives is the same folder as the one opened
    // without it.
    auto same = open(root + "/real/inner/");
    ASSERT_TRUE(same);
    EXPECT_TRUE(direct->same_folder_as(*same));
  }
}

TEST_F(FileOpsTest, FolderHandleHoldsAFolderItMayOnlySearch) {
  if (running_as_root()) GTEST_SKIP() << "permission bits do not bind root";
  testing::make_dirs(at("locked/inner"));
  const std::string folder = *canonical_path(at("locked/inner"));
  // Search permission alone: entries can be reached by name, but the folder cannot be listed.
  ASSERT_EQ(chmod(folder.c_str(), 0111), 0);
  // Proves the setup: an ordinary read-only open fails here, so both ways of opening must hold the
  // folder without asking to read it.
  ASSERT_EQ(::open(folder.c_str(), O_RDONLY | O_DIRECTORY), -1);  // it cannot be read
  for (auto open : {&FolderHandle::open_no_links, &FolderHandle::open_no_links_walking}) {
    auto held = open(folder);
    ASSERT_TRUE(held) << held.error().display();
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(held->device(), st.st_dev);
  }
  // Gives the permissions back, since a folder that cannot be read cannot be listed when the tree
  // is cleared away.
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
}

TEST_F(FileOpsTest, CopyExclusiveCopiesOnlyRegularFiles) {
  testing::make_dirs(at("folder"));
  const auto folder = copy_between(at("folder"), at("folder-copy"));
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error().kind, ErrorKind::Invalid);
  EXPECT_FALSE(testing::path_exists(at("folder-copy")));

  testing::write_file(at("target"), "x");
  ASSERT_EQ(symlink(at("target").c_str(), at("link").c_str()), 0);
  // The identity passed is the link's own, as copy_between reads it without following.
  EXPECT_FALSE(copy_between(at("link"), at("link-copy")));  // links are not followed
  EXPECT_FALSE(testing::path_exists(at("link-copy")));
}

TEST_F(FileOpsTest, FileIdentityFollowsTheItemNotTheName) {
  testing::write_file(at("a.txt"), "x");
  const auto original = file_identity(at("a.txt"));
  ASSERT_TRUE(original);
  EXPECT_TRUE(original->starts_with("u:"));
  // Three colons, so four fields, the first of them "u".
  EXPECT_EQ(std::count(original->begin(), original->end(), ':'), 3);

  ASSERT_TRUE(rename_no_replace(at("a.txt"), at("b.txt")));
  EXPECT_EQ(file_identity(at("b.txt")), original);

  // A new file under the old name is another item.
  testing::write_file(at("a.txt"), "x");
  // The first file still exists as b.txt, so its inode number cannot have been given to the new
  // a.txt.
  EXPECT_NE(file_identity(at("a.txt")), original);

  // A link has its own identity, not its target's.
  ASSERT_EQ(symlink(at("b.txt").c_str(), at("link").c_str()), 0);
  const auto link = file_identity(at("link"));
  ASSERT_TRUE(link);
  EXPECT_NE(link, original);

  // An absent name gives no identity at all, rather than an error to inspect.
  EXPECT_EQ(file_identity(at("absent")), std::nullopt);
}

TEST_F(FileOpsTest, ExistenceTestsAndLinks) {
  testing::write_file(at("f"), "x");
  ASSERT_EQ(symlink(at("nowhere").c_str(), at("dangling").c_str()), 0);
  ASSERT_EQ(symlink(dir_.c_str(), at("to-dir").c_str()), 0);
  // exists_any looks at the link itself and exists_following at its target, so a dangling link
  // exists for the first and not for the second.
  EXPECT_TRUE(exists_any(at("dangling")));
  EXPECT_FALSE(exists_following(at("dangling")));
  EXPECT_FALSE(exists_any(at("absent")));
  EXPECT_TRUE(is_directory(at("to-dir")));
  EXPECT_FALSE(is_directory(at("f")));
  EXPECT_EQ(read_info(at("to-dir"), Follow::No)->type, FileType::Symlink);
  EXPECT_EQ(read_info(at("to-dir"), Follow::Yes)->type, FileType::Directory);
  EXPECT_EQ(read_info(at("absent"), Follow::No).error().kind, ErrorKind::NotFound);
}

TEST_F(FileOpsTest, DirectoryReaderListsRawNames) {
  // The bytes FF and FE occur nowhere in valid UTF-8. The space after them also ends the escape: a
  // hex digit there would be taken as part of it.
  const std::string invalid_utf8 = "bad\xff\xfe name.txt";
  testing::write_file(at("listing/" + invalid_utf8), "x");
  testing::write_file(at("listing/été.txt"), "x");
  testing::make_dirs(at("listing/sub"));
  ASSERT_EQ(symlink("nowhere", at("listing/link").c_str()), 0);

  auto names = list_names(at("listing"));
  ASSERT_TRUE(names);
  // A folder lists its entries in no set order, so both sides are sorted before they are compared.
  std::sort(names->begin(), names->end());
  std::vector<std::string> expected = {invalid_utf8, "link", "sub", "été.txt"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(*names, expected);
  EXPECT_EQ(count_items(at("listing")), 4u);

  auto reader = DirectoryReader::open(at("listing"));
  ASSERT_TRUE(reader);
  std::vector<std::pair<std::string, ItemType>> items;
  // Two levels to unwrap: an empty optional ends the listing, while a value inside it may still be
  // a read error, which the ASSERT catches.
  while (auto item = reader->next()) {
    ASSERT_TRUE(*item);
    items.emplace_back((*item)->name, (*item)->type);
  }
  // Sorted by name as unsigned bytes: "bad", "link", "sub", then "été", whose first byte is above
  // 7F. The expected types below follow this order.
  std::sort(items.begin(), items.end());
  ASSERT_EQ(items.size(), 4u);
  // The listing's type may be Unknown on some file systems; when known it must be right.
  const ItemType expected_types[] = {ItemType::Regular, ItemType::Symlink, ItemType::Directory, ItemType::Regular};
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].second != ItemType::Unknown) {
      EXPECT_EQ(items[i].second, expected_types[i]) << items[i].first;
    }
  }

  EXPECT_EQ(list_names(at("absent")).error().kind, ErrorKind::NotFound);
  // The path leads to a regular file, which cannot be opened as a folder.
  EXPECT_FALSE(DirectoryReader::open(at("listing/sub/../été.txt")));
}

// Reading an item through the open folder gives what the full path gives: type without
// following a link, a sub-folder's item count, NotFound for an absent name.
TEST_F(FileOpsTest, DirectoryReaderReadsItemsThroughTheOpenFolder) {
  testing::write_file(at("held/f.txt"), "hello");
  testing::write_file(at("held/sub/a"), "x");
  testing::write_file(at("held/sub/b"), "x");
  testing::make_dirs(at("held/empty"));
  ASSERT_EQ(symlink("sub", at("held/to-sub").c_str()), 0);

  // The trailing slash is deliberate: it must not disturb the lookups made through the reader.
  auto reader = DirectoryReader::open(at("held") + "/");
  ASSERT_TRUE(reader);
  for (const std::string name : {"f.txt", "sub", "empty", "to-sub"}) {
    const auto by_fd = reader->info_of(name);
    const auto by_path = read_info(at("held/" + name), Follow::No);
    ASSERT_TRUE(by_fd) << name;
    ASSERT_TRUE(by_path) << name;
    EXPECT_EQ(by_fd->type, by_path->type) << name;
    EXPECT_EQ(by_fd->inode, by_path->inode) << name;
    EXPECT_EQ(by_fd->size, by_path->size) << name;
  }
  EXPECT_EQ(reader->info_of("to-sub")->type, FileType::Symlink);
  EXPECT_EQ(reader->count_items_in("sub"), 2u);
  EXPECT_EQ(reader->count_items_in("empty"), 0u);
  // Only agreement with the full path is asked for here, whatever count that gives for a link to a
  // folder.
  EXPECT_EQ(reader->count_items_in("to-sub"), count_items(at("held/to-sub")));
  EXPECT_EQ(reader->info_of("absent").error().kind, ErrorKind::NotFound);
  EXPECT_EQ(reader->count_items_in("absent").error().kind, ErrorKind::NotFound);
  // A regular file is an error, not a folder with 0 items.
  EXPECT_FALSE(reader->count_items_in("f.txt"));
}

TEST_F(FileOpsTest, MakeDirectoriesAndRemoval) {
  ASSERT_TRUE(make_directories(at("x/y/z")));
  EXPECT_TRUE(make_directories(at("x/y/z")));  // existing is fine
  // The single-level call treats an existing folder as an occupied destination, unlike
  // make_directories just above.
  EXPECT_EQ(make_directory(at("x/y/z")).error().kind, ErrorKind::DestinationOccupied);
  testing::write_file(at("x/y/z/f"), "x");
  EXPECT_FALSE(remove_empty_directory(at("x/y/z")));  // not empty: kept
  EXPECT_TRUE(testing::path_exists(at("x/y/z/f")));
  ASSERT_TRUE(remove_file(at("x/y/z/f")));
  ASSERT_TRUE(remove_empty_directory(at("x/y/z")));
  EXPECT_FALSE(testing::path_exists(at("x/y/z")));
  // x/y is empty by now, so it is refused for being a folder and not for having entries.
  EXPECT_FALSE(remove_file(at("x/y")));  // never a folder
  testing::write_file(at("x/y/file"), "x");
  // A regular file stands where a parent folder is needed, so nothing can be made below it.
  const auto through_file = make_directories(at("x/y/file/sub"));
  ASSERT_FALSE(through_file);
  EXPECT_EQ(through_file.error().kind, ErrorKind::NotFound);  // ENOTDIR
}

// ---- user dirs ----

class UserDirTest : public ::testing::Test {
 protected:
  TempHome home_;
  void write_user_dirs(const std::string& content) {
    testing::write_file(home_.config_home() + "/user-dirs.dirs", content);
  }
};

TEST_F(UserDirTest, AbsentFileGivesTheFallbackUnderHome) {
  EXPECT_EQ(user_dir("XDG_DESKTOP_DIR", "Desktop"), home_.home() + "/Desktop");
}

TEST_F(UserDirTest, ValuesAreReadLikeTheShellWould) {
  // One rule a line: a comment, a plain value, leading spaces with a trailing slash, an absolute
  // path, a relative path, a key given twice, and a key that merely begins with another key's
  // name.
  write_user_dirs(
      "# XDG_DESKTOP_DIR=\"$HOME/Commented\"\n"
      "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
      "  XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements/\"\n"
      "XDG_MUSIC_DIR=\"/srv/musique\"\n"
      "XDG_VIDEOS_DIR=\"relative/videos\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Old\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Images\"\n"
      "XDG_DOCUMENTS_DIR_EXTRA=\"$HOME/Wrong\"\n");
  EXPECT_EQ(user_dir("XDG_DESKTOP_DIR", "Desktop"), home_.home() + "/Bureau");
  EXPECT_EQ(user_dir("XDG_DOWNLOAD_DIR", "Downloads"), home_.home() + "/Téléchargements");
  EXPECT_EQ(user_dir("XDG_MUSIC_DIR", "Music"), "/srv/musique");
  EXPECT_EQ(user_dir("XDG_PICTURES_DIR", "Pictures"), home_.home() + "/Images");  // last one wins
  EXPECT_EQ(user_dir("XDG_VIDEOS_DIR", "Videos"), home_.home() + "/Videos");      // relative: ignored
  // XDG_DOCUMENTS_DIR_EXTRA must not match as a prefix, so this key counts as absent and the
  // fallback is used.
  EXPECT_EQ(user_dir("XDG_DOCUMENTS_DIR", "Documents"), home_.home() + "/Documents");
}

TEST_F(UserDirTest, ValueEqualToHomeDisablesTheFolder) {
  // Home written in three ways: as $HOME, with a trailing slash, and spelled out in full. Each
  // gives no folder at all, not the fallback that an absent key gets.
  write_user_dirs("XDG_DESKTOP_DIR=\"$HOME\"\nXDG_MUSIC_DIR=\"$HOME/\"\nXDG_VIDEOS_DIR=\"" + home_.home() + "\"\n");
  EXPECT_EQ(user_dir("XDG_DESKTOP_DIR", "Desktop"), std::nullopt);
  EXPECT_EQ(user_dir("XDG_MUSIC_DIR", "Music"), std::nullopt);
  EXPECT_EQ(user_dir("XDG_VIDEOS_DIR", "Videos"), std::nullopt);
}

TEST_F(UserDirTest, ConfigHomeDefaultsToDotConfigAndNoHomeMeansNothing) {
  testing::write_file(home_.home() + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  {
    // Unset only inside this block, so that the file under .config is the one read; the guard puts
    // the variable back at the closing brace.
    testing::ScopedEnv no_config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(user_dir("XDG_DESKTOP_DIR", "Desktop"), home_.home() + "/Schreibtisch");
  }
  testing::ScopedEnv no_home("HOME", std::nullopt);
  // Even the fallback is built on the home folder, so without HOME there is nothing to answer.
  EXPECT_EQ(user_dir("XDG_DESKTOP_DIR", "Desktop"), std::nullopt);
  EXPECT_EQ(home_dir(), std::nullopt);
}

TEST_F(UserDirTest, DataHomeFallsBackUnderHome) {
  EXPECT_EQ(data_home(), home_.data_home());
  testing::ScopedEnv relative("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
  EXPECT_EQ(data_home(), home_.home() + "/.local/share");
  // The relative XDG_DATA_HOME is still in force, as both guards last to the end of the test. With
  // neither variable usable, no path is left.
  testing::ScopedEnv no_home("HOME", std::nullopt);
  EXPECT_EQ(data_home(), std::nullopt);
}

}  // namespace
}  // namespace clarova::platform
