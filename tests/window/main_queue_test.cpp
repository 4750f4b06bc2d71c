#include "app/window/main_queue.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace clarova::app {
namespace {

// A source of the default priority that is ready on every turn of the loop, as the web
// view's own sources are while the page animates.
gboolean keep_busy(gpointer turns) {
  ++*static_cast<int*>(turns);
  return G_SOURCE_CONTINUE;
}

TEST(MainQueueTest, PostedWorkRunsWhileTheLoopIsBusy) {
  int busy_turns = 0;
  const guint busy = g_idle_add_full(G_PRIORITY_DEFAULT, keep_busy, &busy_turns, nullptr);
  MainQueue queue;
  std::vector<int> ran;
  std::thread poster([&] {
    for (int k = 0; k < 3; ++k) queue.post([&ran, k] { ran.push_back(k); });
  });
  poster.join();
  for (int turn = 0; turn < 50 && ran.size() < 3; ++turn) g_main_context_iteration(nullptr, FALSE);
  g_source_remove(busy);
  EXPECT_GT(busy_turns, 0);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));  // all of it, in the order posted
}

TEST(MainQueueTest, CloseDropsPendingAndLaterWork) {
  MainQueue queue;
  bool ran = false;
  queue.post([&ran] { ran = true; });
  queue.close();
  queue.post([&ran] { ran = true; });
  for (int turn = 0; turn < 10; ++turn) g_main_context_iteration(nullptr, FALSE);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace clarova::app
