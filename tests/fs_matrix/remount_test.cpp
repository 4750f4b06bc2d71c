// A tidying, then the volume unmounted and mounted again under another device number
// (a drive plugged in again; a FUSE driver started anew), then the undo: the moved items
// must still be recognised as the ones the tidying moved.
#include <sys/sysmacros.h>

#include "fs_matrix/fs_matrix_fixture.hpp"

namespace clarova::fs_matrix {
namespace {

using FsMatrixRemount = FsMatrix;

TEST_P(FsMatrixRemount, ATidyingUndoneAfterARemountUnderAnotherDeviceNumber) {
  const std::string desk = volume->root() + "/Bureau";
  const auto names = odd_names(fs());
  seed(desk, names);
  ASSERT_TRUE(volume->seal_into_lower_layer()) << volume->why_not();
  const Tree before = tree_of(volume->root());
  const Json done = tidy_all(desk, names.size(), before);
  const Tree tidied = tree_of(volume->root());

  const std::uint64_t device_before = volume->device();
  ASSERT_TRUE(volume->remount()) << volume->why_not();
  const std::uint64_t device_after = volume->device();
  ASSERT_NE(device_after, device_before) << "the remount kept device " << ::major(device_before) << ":"
                                         << ::minor(device_before);
  expect_same_tree(tidied, tree_of(volume->root()), "after the remount");

  undo_all(done["operation_id"], names.size(), before, {{volume->root(), ""}});
}

// tmpfs is left out: its content is gone once it is unmounted, so there is nothing to
// remount and undo.
INSTANTIATE_TEST_SUITE_P(FileSystems, FsMatrixRemount, ::testing::ValuesIn(remountable_file_systems()), test_name_of);

}  // namespace
}  // namespace clarova::fs_matrix
