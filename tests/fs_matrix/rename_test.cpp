// A batch rename (preview, plan, execution) and its undo: three case-only renames, two of
// them of 255-byte names, which a file system that ignores letter case can only make
// through a free temporary name; a rename to a new 255-byte name; an ordinary one.
#include <algorithm>
#include <filesystem>

#include "engine/base/text.hpp"
#include "fs_matrix/fs_matrix_fixture.hpp"
#include "support/temp_home.hpp"

namespace clarova::fs_matrix {
namespace {

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::vector<std::string> listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(FsMatrix, ARenameWithCaseOnlyAnd255ByteNamesAndItsUndo) {
  const std::string folder = volume->root() + "/Photos";
  struct Rename {
    std::string from;
    std::string to;
    bool case_only;
  };
  std::vector<Rename> renames = {
      {long_ascii_name(), std::string(251, 'l') + ".TXT", true},
      {long_accented_name(), repeated("É", 125) + "X.TXT", true},
      {"MiXeD CaSe.JPG", "mIxEd cAsE.jpg", true},
      {"court.txt", std::string(251, 'N') + ".txt", false},
      {"photo.jpg", "Photo de vacances.jpg", false},
  };
  std::vector<std::string> names;
  for (const Rename& r : renames) names.push_back(r.from);
  seed(folder, names);
  ASSERT_TRUE(volume->seal_into_lower_layer()) << volume->why_not();
  // The page names the items as the folder's listing shows them.
  if (fs().lists_lower_case)
    for (Rename& r : renames) r.from = text::to_lower(r.from);
  const Tree before = tree_of(volume->root());

  Json pairs = Json::array();
  for (const Rename& r : renames) pairs.push_back(Json::array({folder + "/" + r.from, r.to}));
  const Json lines = value_of("rename_explicit_preview", Json{{"pairs", pairs}}.dump());
  ASSERT_EQ(lines.size(), renames.size());
  for (std::size_t i = 0; i < renames.size(); ++i) {
    EXPECT_EQ(lines[i]["status"]["type"], "ok") << lines[i].dump();
    EXPECT_EQ(lines[i]["case_only"], renames[i].case_only) << lines[i].dump();
  }
  const Json plan = value_of("rename_plan", Json{{"previews", lines}}.dump());
  ASSERT_EQ(plan["entries"].size(), renames.size()) << plan.dump(1);

  const Json done = execute(plan);
  EXPECT_EQ(counters_of(done), counters(renames.size())) << messages_of(done);
  expect_same_contents(before, tree_of(volume->root()), "after the rename");
  for (const Rename& r : renames)
    EXPECT_EQ(hash_of(folder + "/" + r.to), before.at(key("Photos/" + r.from))) << r.from << " → " << r.to;
  if (!fs().lists_lower_case) {
    // The listing shows the new spellings and only them.
    std::vector<std::string> expected;
    for (const Rename& r : renames) expected.push_back(r.to);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing(folder), expected);
  }

  undo_all(done["operation_id"], renames.size(), before, {{volume->root(), ""}});
  if (!fs().lists_lower_case) {
    std::sort(names.begin(), names.end());
    EXPECT_EQ(listing(folder), names);
  }
}

}  // namespace
}  // namespace clarova::fs_matrix
