// A tidying of a folder of awkward names — two of 255 bytes, blanks, quotes, a leading
// dash, emoji, mixed case, a backslash where allowed — then its undo, on each file system.
#include "fs_matrix/fs_matrix_fixture.hpp"

namespace clarova::fs_matrix {
namespace {

TEST_P(FsMatrix, ATidyingOfOddNamesAndItsUndo) {
  const std::string desk = volume->root() + "/Bureau";
  const auto names = odd_names(fs());
  seed(desk, names);
  ASSERT_TRUE(volume->seal_into_lower_layer()) << volume->why_not();
  const Tree before = tree_of(volume->root());

  const Json done = tidy_all(desk, names.size(), before);
  // Nothing is left loose in the folder: every file went into a category folder.
  for (const auto& [path, hash] : tree_of(desk))
    EXPECT_TRUE(hash == "<dossier>" || path.find('/') != std::string::npos) << path << " was not tidied";

  undo_all(done["operation_id"], names.size(), before, {{volume->root(), ""}});
}

}  // namespace
}  // namespace clarova::fs_matrix
