// A duplicate search over a folder and its sub-folders, the newer copies put in
// quarantine (two copies of one name, so one gets a numbered name; a copy with a 255-byte
// name), then the quarantine undone.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "fs_matrix/fs_matrix_fixture.hpp"
#include "support/temp_home.hpp"

namespace clarova::fs_matrix {
namespace {

TEST_P(FsMatrix, AQuarantineOfDuplicatesAndItsUndo) {
  const std::string desk = volume->root() + "/Bureau";
  const std::string originals[] = {"photo.jpg", long_ascii_name(), long_accented_name(), "rapport annuel.pdf"};
  const std::pair<std::string, std::string> copies[] = {
      {"photo.jpg", "A/photo.jpg"},
      {"photo.jpg", "B/photo.jpg"},
      {long_ascii_name(), "A/" + long_ascii_name()},
      {long_accented_name(), "B/" + long_accented_name()},
      {"rapport annuel.pdf", "A/rapport annuel (copie).pdf"},
  };
  for (const std::string& name : originals) {
    testing::write_file(desk + "/" + name, "l'original de " + name);
    testing::set_mtime_ms(desk + "/" + name, 1'600'000'000'000);
  }
  for (const auto& [original, copy] : copies) {
    testing::write_file(desk + "/" + copy, "l'original de " + original);
    testing::set_mtime_ms(desk + "/" + copy, 1'700'000'000'000);
  }
  testing::write_file(desk + "/seul.txt", "sans double");
  ASSERT_TRUE(volume->seal_into_lower_layer()) << volume->why_not();
  const Tree before = tree_of(volume->root());

  // Every file below the folder, as the page lists them for the search.
  Json files = Json::array();
  for (const auto& item : std::filesystem::recursive_directory_iterator(desk)) {
    if (!item.is_regular_file()) continue;
    struct stat st {};
    ASSERT_EQ(::lstat(item.path().c_str(), &st), 0);
    const std::int64_t ms = std::int64_t{st.st_mtim.tv_sec} * 1000 + st.st_mtim.tv_nsec / 1'000'000;
    files.push_back(Json::array({item.path().string(), static_cast<std::uint64_t>(st.st_size), ms}));
  }
  const Json report = value_of("find_duplicates", Json{{"files", files}}.dump());
  ASSERT_EQ(report["groups"].size(), std::size(originals)) << report.dump(1);
  Json chosen = Json::array();
  for (const Json& group : report["groups"])
    for (const Json& file : group["files"])
      if (!file["keep_suggested"].get<bool>()) chosen.push_back(file["path"]);
  ASSERT_EQ(chosen.size(), std::size(copies)) << report.dump(1);

  const Json plan = value_of("quarantine_plan", Json{{"root", desk}, {"pathsIn", chosen}}.dump());
  ASSERT_EQ(plan["entries"].size(), chosen.size()) << plan.dump(1);
  const Json done = execute(plan);
  EXPECT_EQ(counters_of(done), counters(chosen.size())) << messages_of(done);
  expect_same_contents(before, tree_of(volume->root()), "after the quarantine");
  expect_moved_by_content(done["operation_id"], before, {{volume->root(), ""}});
  // The originals stayed; the copies are all in the quarantine folder.
  for (const std::string& name : originals) EXPECT_TRUE(testing::path_exists(desk + "/" + name)) << name;
  std::size_t quarantined = 0;
  for (const auto& [path, hash] : tree_of(desk + "/Doublons en quarantaine"))
    if (hash != "<dossier>") ++quarantined;
  EXPECT_EQ(quarantined, chosen.size());

  undo_all(done["operation_id"], chosen.size(), before, {{volume->root(), ""}});
}

}  // namespace
}  // namespace clarova::fs_matrix
