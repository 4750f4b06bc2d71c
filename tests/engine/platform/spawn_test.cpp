// Starting a program detached: arguments uninterpreted, an unknown program refused.
#include "engine/platform/spawn.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_home.hpp"

namespace clarova::platform {
namespace {

TEST(Spawn, RunsTheProgramWithItsArgumentsUninterpreted) {
  testing::TempHome home;
  // A name with shell syntax reaches the program as one plain argument.
  const std::string target = home.root() + "/a b;$(touch pwned)";
  ASSERT_TRUE(spawn_detached({"touch", target}));
  for (int i = 0; i < 500 && !testing::path_exists(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(testing::path_exists(target));
  // A shell would have split the name at the blank and created ".../a".
  EXPECT_FALSE(testing::path_exists(home.root() + "/a"));
}

TEST(Spawn, UnknownProgramOrEmptyVectorFails) {
  auto missing = spawn_detached({"zev-clarova-no-such-program", "x"});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, ErrorKind::Io);
  EXPECT_NE(missing.error().detail.find("zev-clarova-no-such-program"), std::string::npos);
  auto empty = spawn_detached({});
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().kind, ErrorKind::Invalid);
}

TEST(Spawn, WaitingTellsTheExitStatusOrThatTheProgramStillRuns) {
  struct Case {
    std::vector<std::string> argv;
    std::optional<int> status;
  };
  for (const Case& c : {Case{{"true"}, 0}, Case{{"false"}, 1}, Case{{"sh", "-c", "exit 4"}, 4},
                        Case{{"sh", "-c", "kill -TERM $$"}, 128 + 15}, Case{{"sleep", "1"}, std::nullopt}}) {
    auto ended = spawn_and_wait(c.argv, 300);
    ASSERT_TRUE(ended) << c.argv.back();
    EXPECT_EQ(*ended, c.status) << c.argv.back();
  }
  auto missing = spawn_and_wait({"zev-clarova-no-such-program"}, 300);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, ErrorKind::Io);
}

}  // namespace
}  // namespace clarova::platform
