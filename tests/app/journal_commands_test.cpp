// History, moves, undoable operation, statistics and settings through the dispatcher.
#include <gtest/gtest.h>

#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

// Reads and writes the journal's records through the short commands. Operations are inserted
// directly through the application state, not by running plans, so the tests choose their number
// and dates. The commands then see them because both sides share that state.
class JournalCommands : public AppTest {
 protected:
  void add_operations(int count) {
    for (int i = 0; i < count; ++i) {
      auto added = state->with_journal([&](Journal& journal) {
        // The date grows with i, so the last one inserted, op-59 out of 60, is the newest.
        return journal.insert_operation("op-" + std::to_string(i), "Rangement", home.home(), 1000 + i, 0);
      });
      // A fatal assertion in a helper leaves only the helper; the calling test goes on with fewer
      // operations.
      ASSERT_TRUE(added) << added.error().detail;
    }
  }
};

TEST_F(JournalCommands, HistoryLimitAbsentOrNullMeans50) {
  add_operations(60);
  EXPECT_EQ(value_of("history").size(), 50u);
  EXPECT_EQ(value_of("history", R"({"limit":null})").size(), 50u);
  const Json three = value_of("history", R"({"limit":3})");
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0]["id"], "op-59");  // newest first
  // Zero is a real limit and gives an empty list; it does not fall back to 50 as null does.
  EXPECT_EQ(value_of("history", R"({"limit":0})"), Json::array());
}

TEST_F(JournalCommands, MovesUndoableAndStatisticsOfAnEmptyJournal) {
  // An unknown id is answered with an empty list, not with an error.
  EXPECT_EQ(value_of("operation_moves", R"({"id":"nope"})"), Json::array());
  EXPECT_EQ(value_of("last_undoable"), Json(nullptr));
  const Json stats = value_of("statistics");
  ASSERT_TRUE(stats.is_object());
  std::vector<std::string> keys;
  for (const auto& [key, value] : stats.items()) keys.push_back(key);
  // Compares the order as well as the names, so the members have to be written in this sequence.
  EXPECT_EQ(keys, (std::vector<std::string>{"files_sorted", "bytes_moved", "operations"}));
  EXPECT_EQ(stats["operations"], 0);
}

TEST_F(JournalCommands, SettingsRoundTripAndAbsentIsNull) {
  EXPECT_EQ(value_of("get_setting", R"({"key":"langue"})"), Json(nullptr));
  EXPECT_EQ(value_of("set_setting", R"({"key":"langue","value":"es"})"), Json(nullptr));
  // Writing the same key again replaces the value: the read below finds "en", not "es".
  EXPECT_EQ(value_of("set_setting", R"({"key":"langue","value":"en"})"), Json(nullptr));
  EXPECT_EQ(value_of("get_setting", R"({"key":"langue"})"), Json("en"));
}

}  // namespace
}  // namespace clarova::app::testing
