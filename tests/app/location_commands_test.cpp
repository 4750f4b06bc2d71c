// default_locations, suggested_locations and inspect_location through the dispatcher.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "engine/paths/separator.hpp"

namespace clarova::app::testing {
namespace {

using LocationCommands = AppTest;

// Sends location, separator and category commands through the fixture's value_of and error_of and
// checks the JSON that comes back. The first two tests make their folders under the fixture's home
// before sending the command that has to see them. Array sizes are checked with ASSERT ahead of
// the indexing, so a short answer ends the test instead of being read past its end.
TEST_F(LocationCommands, ListsTheKnownFoldersAsLocations) {
  clarova::testing::make_dirs(home.home() + "/Desktop");
  clarova::testing::make_dirs(home.home() + "/Downloads");
  const Json defaults = value_of("default_locations");
  ASSERT_EQ(defaults.size(), 2u);
  EXPECT_EQ(defaults[0]["id"], "desktop");
  EXPECT_EQ(defaults[0]["label"], "Bureau");
  EXPECT_EQ(defaults[0]["exists"], true);
  EXPECT_EQ(defaults[1]["id"], "downloads");
  const Json suggested = value_of("suggested_locations");
  ASSERT_EQ(suggested.size(), 4u);
  EXPECT_EQ(suggested[3]["id"], "music");
}

TEST_F(LocationCommands, InspectsKnownCustomAndRefusesFiles) {
  clarova::testing::make_dirs(home.home() + "/Desktop");
  // The path ends in a slash and still has to resolve to the known folder, not to a custom one.
  EXPECT_EQ(value_of("inspect_location", Json{{"path", home.home() + "/Desktop/"}}.dump())["id"], "desktop");
  const std::string custom = home.dir("Projets");
  const Json location = value_of("inspect_location", Json{{"path", custom}}.dump());
  EXPECT_EQ(location["id"], "custom");
  EXPECT_EQ(location["label"], "Projets");
  const std::string file = custom + "/notes.txt";
  clarova::testing::write_file(file, "x");
  EXPECT_EQ(error_of("inspect_location", Json{{"path", file}}.dump()), EngineError::not_found(file));
}

TEST_F(LocationCommands, TellsThePageTheSeparatorPathsAreSplitOn) {
  // The engine's own separator, and on this platform the slash alone: a backslash is an
  // ordinary character of a name.
  EXPECT_EQ(value_of("path_separator"), Json(std::string(1, paths::kSeparator)));
  // The literal pins the value: the check above would still pass if kSeparator itself changed.
  EXPECT_EQ(value_of("path_separator"), Json("/"));
}

TEST_F(LocationCommands, CategoriesComeInTableOrderWithTheirFourMembers) {
  const Json categories = value_of("categories");
  ASSERT_EQ(categories.size(), 13u);
  EXPECT_EQ(categories.back()["id"], "a-classer");
  std::vector<std::string> keys;
  // The keys are collected in iteration order, so an object sorted by key, with color first, would
  // fail the comparison.
  for (const auto& [key, value] : categories[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "label", "folder", "color"}));
}

}  // namespace
}  // namespace clarova::app::testing
