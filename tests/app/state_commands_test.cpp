// Commands over AppState alone: cancelling, the recovery notes, the folder names, the folder
// handed in from outside, and the fixed errors of a poisoned lock.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/bridge/dispatcher.hpp"
#include "app/state/folder_names.hpp"
#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

using StateCommands = AppTest;

TEST_F(StateCommands, CancelCurrentOnlySetsTheFlagUntilTheNextLongOperation) {
  EXPECT_EQ(value_of("cancel_current"), Json(nullptr));
  EXPECT_TRUE(state->cancel_requested());
  // Starting an operation lowers the flag, so a cancel asked for earlier does not stop work that
  // begins later.
  const Flag running = state->start_long_operation();
  EXPECT_FALSE(running->load());
  // One flag for every long operation: cancelling stops them all.
  const Flag other = state->start_long_operation();
  EXPECT_EQ(value_of("cancel_current"), Json(nullptr));
  EXPECT_TRUE(running->load());
  EXPECT_TRUE(other->load());
}

TEST_F(StateCommands, ANewSearchCancelsTheOneBeforeAndCancelSearchTheCurrent) {
  const Flag first = state->start_search().value();
  // Unlike long operations, each search has a flag of its own: starting the second raises the
  // first one's flag and leaves the new one down.
  const Flag second = state->start_search().value();
  EXPECT_TRUE(first->load());
  EXPECT_FALSE(second->load());
  EXPECT_EQ(value_of("cancel_search"), Json(nullptr));
  EXPECT_TRUE(second->load());
}

TEST_F(StateCommands, AFolderHandedInIsTakenOnceAndTheLastOneWins) {
  EXPECT_EQ(value_of("take_opened_folder"), Json(nullptr));
  state->hand_in_folder("/tmp/premier");
  // Replaces the folder not yet taken; there is one place, not a queue. Taking it empties that
  // place, so the last call answers null.
  state->hand_in_folder("/tmp/Dossier à ranger");
  EXPECT_EQ(value_of("take_opened_folder"), Json("/tmp/Dossier à ranger"));
  EXPECT_EQ(value_of("take_opened_folder"), Json(nullptr));
}

TEST(RecoveryNotes, AreTakenOnceThenEmpty) {
  clarova::testing::TempHome home;
  auto journal = Journal::open(home.root() + "/j.sqlite");
  ASSERT_TRUE(journal);
  const Msg note{"reprise.test", {{"nom", "a.txt"}}, "note"};
  // The state takes over the journal and the notes; no start-up is needed to test how they are
  // handed out.
  AppState state(home.root() + "/j.sqlite", std::move(*journal), {note},
                 std::make_unique<RecordingShell>(std::make_shared<RecordingShell::Calls>()));
  NullSink sink;
  const Json first = std::get<Json>(dispatch(state, "take_recovery_notes", Json::object(), sink));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], to_json(note));
  EXPECT_EQ(std::get<Json>(dispatch(state, "take_recovery_notes", Json::object(), sink)), Json::array());
}

TEST_F(StateCommands, FolderNamesKeepTheFirst200NonBlank) {
  Json names = Json::array();
  // Every 25th name is blank: multiples of 50 are empty, the others hold a space, a tab and a
  // no-break space, which must count as blank too.
  for (int i = 0; i < 250; ++i)
    names.push_back(i % 25 == 0 ? (i % 50 == 0 ? "" : " \t\u00a0") : "n" + std::to_string(i));
  EXPECT_EQ(value_of("set_folder_names", Json{{"names", names}}.dump()), Json(nullptr));
  const auto kept = state->folder_names();
  ASSERT_EQ(kept.size(), kMaxFolderNames);
  EXPECT_EQ(kept.front(), "n1");
  // 250 names, 10 blank: the 200 kept end before the last 40 non-blank ones.
  EXPECT_EQ(kept.back(), "n208");
  for (const auto& name : kept) EXPECT_TRUE(name.starts_with("n"));
}

TEST_F(StateCommands, PoisonedJournalLockAnswersTheFixedDbError) {
  // The exception leaves the callback while the journal's lock is held, which poisons the lock; it
  // must still reach the caller. Later commands that need the journal then answer a fixed error
  // instead of using it.
  EXPECT_THROW(state->with_journal([](Journal&) -> Status { throw std::runtime_error("holder failed"); }),
               std::runtime_error);
  const EngineError error = error_of("get_setting", R"({"key":"k"})");
  EXPECT_EQ(error, EngineError::db("journal momentanément indisponible"));
  // The other parts of the state stay usable.
  EXPECT_EQ(value_of("cancel_current"), Json(nullptr));
  // The notes do not go through the journal's lock, so they can still be taken.
  EXPECT_EQ(value_of("take_recovery_notes"), Json::array());
}

}  // namespace
}  // namespace clarova::app::testing
