// Start-up failures before any window: the data folder and the journal.
#include <gtest/gtest.h>

#include "app/startup.hpp"
#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

std::unique_ptr<DesktopShell> shell() { return std::make_unique<RecordingShell>(std::make_shared<RecordingShell::Calls>()); }

TEST(StartUp, OpensTheJournalInTheDataFolder) {
  clarova::testing::TempHome home;
  auto state = start_up(shell());
  ASSERT_TRUE(state) << describe(state.error());
  EXPECT_EQ((*state)->database_path(), home.data_home() + "/ZEV Clarova/clarova.sqlite");
  EXPECT_TRUE(clarova::testing::path_exists((*state)->database_path()));
}

TEST(StartUp, AJournalThatIsNotADatabaseIsUnreadable) {
  clarova::testing::TempHome home;
  clarova::testing::write_file(home.data_home() + "/ZEV Clarova/clarova.sqlite", std::string(4096, 'x'));
  auto state = start_up(shell());
  ASSERT_FALSE(state);
  EXPECT_EQ(state.error().message, "journal illisible");
  EXPECT_FALSE(state.error().cause.empty());
  EXPECT_TRUE(describe(state.error()).starts_with("journal illisible : "));
}

TEST(StartUp, ADataFolderThatCannotBeMadeStopsFirst) {
  clarova::testing::TempHome home;
  // The data home is a file: the product folder cannot be created inside it.
  const std::string blocked = home.root() + "/not-a-folder";
  clarova::testing::write_file(blocked, "x");
  setenv("XDG_DATA_HOME", blocked.c_str(), 1);
  auto state = start_up(shell());
  ASSERT_FALSE(state);
  EXPECT_EQ(state.error().message, "dossier de données inaccessible");
}

}  // namespace
}  // namespace clarova::app::testing
