// The batch-rename commands as the page calls them: arguments by their keys, lines as
// JSON in their order, the plan the executor takes, and the bridge's refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

using RenameCommands = AppTest;
using clarova::testing::path_exists;
using clarova::testing::write_file;

// Runs the rename commands on real files in a temporary home: a preview command turns a recipe or
// explicit name pairs into lines, rename_plan turns the lines into a plan, and execute_plan and
// undo_operation carry it out and reverse it. Answers are passed on unchanged as the next
// arguments, so the tests check that the JSON shapes fit together as well as the values in them.
TEST_F(RenameCommands, APreviewPlanRunAndUndoRoundTrip) {
  const std::string folder = home.dir("home/Images");
  write_file(folder + "/IMG_001.jpg", "1");
  write_file(folder + "/img_002.JPG", "22");
  const Json paths = Json::array({folder + "/IMG_001.jpg", folder + "/img_002.JPG"});

  // Ignoring case lets "IMG" match both IMG_001 and img_002, while the replacement is written as
  // given and the extensions keep their own case.
  const Json recipe = {{"find", "IMG"}, {"replace", "Photo"}, {"find_ignore_case", true}};
  const Json lines = value_of("rename_preview", Json{{"recipe", recipe}, {"pathsIn", paths}}.dump());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["new_name"], "Photo_001.jpg");
  EXPECT_EQ(lines[1]["new_name"], "Photo_002.JPG");
  const std::vector<std::string> members = {"source",      "old_name", "new_name",  "kind",       "size",
                                            "modified_ms", "status",   "case_only", "ext_changed"};
  std::vector<std::string> keys;
  for (const auto& [key, value] : lines[0].items()) keys.push_back(key);
  // Compares the member names in the order they are iterated, so moving a member fails even if its
  // value stays right.
  EXPECT_EQ(keys, members);
  EXPECT_EQ(lines[1]["status"], (Json{{"type", "ok"}}));
  // The two bytes of "22", so the size is read from the file and not from the request.
  EXPECT_EQ(lines[1]["size"], 2);

  const Json plan = value_of("rename_plan", Json{{"previews", lines}}.dump());
  ASSERT_EQ(plan["entries"].size(), 2u);
  // The plan takes its location from the folder holding the sources; the request never names it
  // separately.
  EXPECT_EQ(plan["location_path"], folder);
  EXPECT_EQ(plan["kind"], "renommage");
  EXPECT_EQ(plan["entries"][0]["category"], "renommage");
  EXPECT_EQ(plan["entries"][1]["destination"], folder + "/Photo_002.JPG");

  const Json result = value_of("execute_plan", Json{{"plan", plan}}.dump());
  EXPECT_EQ(result["succeeded"], 2);
  // The journal keeps the plan's kind, which tells a rename from a sorting operation in the
  // history.
  EXPECT_EQ(value_of("history")[0]["kind"], "renommage");
  EXPECT_TRUE(path_exists(folder + "/Photo_001.jpg"));
  EXPECT_FALSE(path_exists(folder + "/IMG_001.jpg"));

  const Json undone = value_of("undo_operation", Json{{"id", result["operation_id"]}}.dump());
  EXPECT_EQ(undone["restored"], 2);
  EXPECT_TRUE(path_exists(folder + "/IMG_001.jpg"));
  EXPECT_TRUE(path_exists(folder + "/img_002.JPG"));
}

TEST_F(RenameCommands, ExplicitNamesAreUsedAsGiven) {
  const std::string folder = home.dir("home/Documents");
  write_file(folder + "/a.txt", "a");
  write_file(folder + "/b.txt", "b");
  // One pair for each outcome: CON.txt uses a name Windows reserves and is refused on this system
  // too, " b.txt" keeps its leading space, and c.txt was never created, so its line is reported as
  // missing instead of failing the whole request.
  const Json pairs =
      Json::array({Json::array({folder + "/a.txt", "CON.txt"}), Json::array({folder + "/b.txt", " b.txt"}),
                   Json::array({folder + "/c.txt", "c2.txt"})});
  const Json lines = value_of("rename_explicit_preview", Json{{"pairs", pairs}}.dump());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["status"], (Json{{"type", "invalid"}, {"reason", "reserve-windows"}}));
  EXPECT_EQ(lines[1]["new_name"], " b.txt");
  EXPECT_EQ(lines[1]["status"]["type"], "ok");
  EXPECT_EQ(lines[2]["status"]["type"], "missing");
}

TEST_F(RenameCommands, APlanThroughALinkedFolderRenamesInTheResolvedFolder) {
  const std::string folder = home.dir("home/vrai");
  write_file(folder + "/a.txt", "a");
  const std::string link = home.root() + "/home/lien";
  ASSERT_EQ(::symlink(folder.c_str(), link.c_str()), 0);
  // The source is named through the link, and the plan must name it through the real folder.
  const Json lines = value_of("rename_explicit_preview",
                              Json{{"pairs", Json::array({Json::array({link + "/a.txt", "b.txt"})})}}.dump());
  const Json plan = value_of("rename_plan", Json{{"previews", lines}}.dump());
  ASSERT_EQ(plan["entries"].size(), 1u);
  EXPECT_EQ(plan["entries"][0]["source"], folder + "/a.txt");
  // The location is resolved like the source, so both name the same folder.
  EXPECT_EQ(plan["location_path"], folder);

  const Json result = value_of("execute_plan", Json{{"plan", plan}}.dump());
  EXPECT_EQ(result["succeeded"], 1);
  EXPECT_TRUE(path_exists(folder + "/b.txt"));
  EXPECT_EQ(value_of("undo_operation", Json{{"id", result["operation_id"]}}.dump())["restored"], 1);
  // Reading the content back shows that the original file returned, not merely that something has
  // its name.
  EXPECT_EQ(clarova::testing::read_file(folder + "/a.txt"), "a");
  EXPECT_FALSE(path_exists(folder + "/b.txt"));
}

TEST_F(RenameCommands, UnreadableArgumentsAreTheBridgesRefusals) {
  // Covers an absent argument, an unknown word, a number that does not fit, values of the wrong
  // type, a pair with one element, and a line lacking most of its members.
  const std::pair<const char*, const char*> cases[] = {
      {"rename_preview", R"({"pathsIn":["/a"]})"},
      {"rename_preview", R"({"recipe":{}})"},
      {"rename_preview", R"({"recipe":{"case":"camel"},"pathsIn":["/a"]})"},
      {"rename_preview", R"({"recipe":{"digits":256},"pathsIn":["/a"]})"},
      {"rename_preview", R"({"recipe":{"prefix":1},"pathsIn":["/a"]})"},
      {"rename_preview", R"({"recipe":{},"pathsIn":"/a"})"},
      {"rename_explicit_preview", R"({"pairs":[["/a"]]})"},
      {"rename_explicit_preview", R"({"pairs":[["/a",2]]})"},
      {"rename_plan", R"({"previews":[{"source":"/a"}]})"},
      {"rename_plan", R"({"previews":{}})"},
  };
  for (const auto& [command, args] : cases) EXPECT_FALSE(bridge_of(command, args).empty()) << command << " " << args;
  // The message has to quote the bad value, and an empty path list does not let the recipe go
  // unchecked.
  EXPECT_NE(bridge_of("rename_preview", R"({"recipe":{"case":"camel"},"pathsIn":[]})").find("camel"),
            std::string::npos);
  // An extra key is ignored; an empty request is an empty answer.
  EXPECT_EQ(value_of("rename_preview", R"({"recipe":{},"pathsIn":[],"extra":1})"), Json::array());
  // With no lines there is no folder to take the location from, so it stays empty instead of being
  // an error.
  const Json empty_plan = value_of("rename_plan", R"({"previews":[]})");
  EXPECT_EQ(empty_plan["entries"], Json::array());
  EXPECT_EQ(empty_plan["location_path"], "");
  EXPECT_EQ(empty_plan["total_size"], 0);
}

}  // namespace
}  // namespace clarova::app::testing
