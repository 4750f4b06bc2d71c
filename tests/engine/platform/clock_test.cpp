// The wall clock agrees with the C++ library's (ms since 1970, UTC) and the stopwatch
// counts from its start and from each restart.
#include "engine/platform/clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace clarova::platform {
namespace {

std::int64_t library_now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(ClockTest, WallClockIsMillisecondsSince1970) {
  const std::int64_t before = library_now_ms();
  const std::int64_t now = now_ms();
  const std::int64_t after = library_now_ms();
  // The two clocks may round differently: a millisecond either way.
  EXPECT_GE(now, before - 1);
  EXPECT_LE(now, after + 1);
}

// Orders only, never a bound on how long anything took: a watch read after another,
// started or restarted 30 ms before it, shows at least 29 ms more (whole milliseconds).
TEST(ClockTest, StopwatchCountsFromItsStartAndFromEachRestart) {
  Stopwatch early;
  Stopwatch restarted;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  Stopwatch late;
  const std::uint64_t late_ms = late.elapsed_ms();
  EXPECT_GE(early.elapsed_ms(), late_ms + 29);

  restarted.restart();
  const std::uint64_t restarted_ms = restarted.elapsed_ms();
  EXPECT_GE(early.elapsed_ms(), restarted_ms + 29);
}

}  // namespace
}  // namespace clarova::platform
