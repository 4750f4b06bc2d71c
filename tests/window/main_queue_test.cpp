// The main-loop queue under a real GLib loop: work while busy, texts in batches, closing.
#include "app/window/main_queue.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>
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

// Runs the loop until `done` or about a second has passed.
template <class Done>
void run_until(Done done) {
  for (int turn = 0; turn < 200 && !done(); ++turn) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(5000);
  }
}

TEST(MainQueueTest, TextsGoInBatchesAndEverythingInTheOrderPosted) {
  MainQueue queue;
  std::vector<std::string> ran;
  auto deliver = [&ran](const std::string& texts) { ran.push_back("texts " + texts); };
  std::thread poster([&] {
    queue.post_text("a;", deliver);
    queue.post_text("b;", deliver);
    queue.post([&ran] { ran.push_back("answer"); });
    queue.post_text("c;", deliver);
  });
  poster.join();
  run_until([&] { return ran.size() == 3; });
  // The answer sent the batch in front of it at once; the text after it waited for more.
  EXPECT_EQ(ran, (std::vector<std::string>{"texts a;b;", "answer", "texts c;"}));

  // A text alone goes once the wait is over, with no other work to push it.
  ran.clear();
  const gint64 posted = g_get_monotonic_time();
  queue.post_text("d;", deliver);
  run_until([&] { return !ran.empty(); });
  EXPECT_EQ(ran, (std::vector<std::string>{"texts d;"}));
  EXPECT_GE(g_get_monotonic_time() - posted, gint64{MainQueue::kBatchWaitMs} * 1000 - 1000);
}

TEST(MainQueueTest, CloseDropsPendingAndLaterWork) {
  MainQueue queue;
  bool ran = false;
  queue.post([&ran] { ran = true; });
  queue.post_text("x", [&ran](const std::string&) { ran = true; });
  queue.close();
  queue.post([&ran] { ran = true; });
  queue.post_text("y", [&ran](const std::string&) { ran = true; });
  for (int turn = 0; turn < 10; ++turn) g_main_context_iteration(nullptr, FALSE);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace clarova::app
