// Start-up failures before any window: the data folder and the journal.
#include <gtest/gtest.h>

#include "app/bridge/dispatcher.hpp"
#include "app/startup.hpp"
#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

std::unique_ptr<DesktopShell> shell() {
  return std::make_unique<RecordingShell>(std::make_shared<RecordingShell::Calls>());
}

TEST(StartUp, OpensTheJournalInTheDataFolder) {
  clarova::testing::TempHome home;
  auto state = start_up(shell());
  ASSERT_TRUE(state) << describe(state.error());
  EXPECT_EQ((*state)->database_path(), home.data_home() + "/ZEV Clarova/clarova.sqlite");
  EXPECT_TRUE(clarova::testing::path_exists((*state)->database_path()));
}

TEST(StartUp, SettlesInterruptedOperationsBeforeTheStateExists) {
  clarova::testing::TempHome home;
  const std::string journal_file = home.data_home() + "/ZEV Clarova/clarova.sqlite";
  const std::string source = home.dir("home/Bureau") + "/a.pdf";
  clarova::testing::write_file(source, "x");
  {
    // A run that stopped between writing its pending move and moving the file.
    auto journal = Journal::open(journal_file);
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->insert_operation("op-1", "Rangement", home.home() + "/Bureau", 1000, 1));
    ASSERT_TRUE(journal->insert_move("op-1", source, home.home() + "/Bureau/PDF/a.pdf", 1, 0, 1000));
  }
  auto state = start_up(shell());
  ASSERT_TRUE(state) << describe(state.error());
  NullSink sink;
  const Json notes = std::get<Json>(dispatch(**state, "take_recovery_notes", Json::object(), sink));
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.back()["code"], "reprise.marquee");
  // It names the operation, so that the page can offer to undo it.
  EXPECT_EQ(notes.back()["params"].back(), (Json::array({"operation", "op-1"})));
  const Json history = std::get<Json>(dispatch(**state, "history", Json::object(), sink));
  EXPECT_EQ(history[0]["status"], "interrupted");
  EXPECT_EQ(std::get<Json>(dispatch(**state, "take_recovery_notes", Json::object(), sink)), Json::array());
}

TEST(StartUp, AJournalThatIsNotADatabaseIsUnreadable) {
  clarova::testing::TempHome home;
  // A SQLite file begins with a fixed header. 4096 bytes of 'x' lack it, so the file exists but
  // cannot be read as a database.
  clarova::testing::write_file(home.data_home() + "/ZEV Clarova/clarova.sqlite", std::string(4096, 'x'));
  auto state = start_up(shell());
  ASSERT_FALSE(state);
  EXPECT_EQ(state.error().message, "journal illisible");
  // The message stays fixed while the cause holds the detail; describe puts the cause after the
  // message and " : ".
  EXPECT_FALSE(state.error().cause.empty());
  EXPECT_TRUE(describe(state.error()).starts_with("journal illisible : "));
}

TEST(StartUp, ADataFolderThatCannotBeMadeStopsFirst) {
  clarova::testing::TempHome home;
  // The data home is a file: the product folder cannot be created inside it.
  const std::string blocked = home.root() + "/not-a-folder";
  clarova::testing::write_file(blocked, "x");
  // The last argument makes setenv replace a value that is already set. The change must come
  // before start_up, which is expected to fail on this data home.
  setenv("XDG_DATA_HOME", blocked.c_str(), 1);
  auto state = start_up(shell());
  ASSERT_FALSE(state);
  EXPECT_EQ(state.error().message, "dossier de données inaccessible");
}

}  // namespace
}  // namespace clarova::app::testing
