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

// The category folder already holds items of the same 255-byte names: under "keep-both"
// each new one needs a numbered name, and that name must still fit the file system.
TEST_P(FsMatrix, ATidyingOf255ByteNamesAlreadyTakenInTheCategoryFolder) {
  const std::string desk = volume->root() + "/Bureau";
  const std::vector<std::string> names = {long_ascii_name(), long_accented_name()};
  seed(desk, names, " (à ranger)");
  seed(desk + "/Documents", names, " (déjà rangé)");
  ASSERT_TRUE(volume->seal_into_lower_layer()) << volume->why_not();
  const Tree before = tree_of(volume->root());

  const Json done = tidy_all(desk, names.size(), before);
  // The items already there were left alone.
  for (const std::string& name : names)
    EXPECT_EQ(tree_of(desk).at(key("Documents/" + name)), before.at(key("Bureau/Documents/" + name)));

  undo_all(done["operation_id"], names.size(), before, {{volume->root(), ""}});
}

}  // namespace
}  // namespace clarova::fs_matrix
