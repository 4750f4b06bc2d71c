// A stop signal, or a wake-up, ending the wait for a stop.
#include "engine/platform/stop_signals.hpp"

#include <gtest/gtest.h>

#include <csignal>

namespace clarova::platform {
namespace {

TEST(StopSignals, SignalOrWakeUpEndsTheWait) {
  ASSERT_TRUE(watch_stop_signals());
  // The handler replaces the default action: the test process survives its own signals.
  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_EQ(wait_for_stop(), SIGTERM);
  ASSERT_EQ(raise(SIGINT), 0);
  EXPECT_EQ(wait_for_stop(), SIGINT);
  wake_stop_waiter();
  EXPECT_EQ(wait_for_stop(), 0);
}

}  // namespace
}  // namespace clarova::platform
