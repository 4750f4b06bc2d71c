// Items announced in order ahead of several workers: every announcement on the calling
// thread and in item order, every announced item handled once and no other, a stop
// raised in an announcement ending the announcements there, and the announcer never
// more than its window ahead of the workers.
#include "engine/base/ordered_work.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/duplicates/sha256.hpp"

namespace clarova {
namespace {

struct Case {
  std::size_t count;
  unsigned workers;
  std::size_t window;
  std::size_t stop_at;  // the announcement that raises the flag; count: none
};

struct Outcome {
  std::vector<std::size_t> announced;
  std::vector<std::size_t> handled;  // sorted
  std::vector<unsigned> handled_times;
  bool stopped = false;
  bool announced_elsewhere = false;
  bool bad_worker = false;
  std::size_t most_ahead = 0;  // the most items announced and not yet finished
};

// Some real work per item, so that an announcer with no bound would run far ahead.
void busy_item() {
  std::vector<std::byte> bytes(64 * 1024, std::byte{7});
  for (int i = 0; i < 4; ++i) (void)sha256_hex(bytes);
}

Outcome run(const Case& c) {
  Outcome out;
  out.handled_times.assign(c.count, 0);
  std::atomic<bool> cancel{false};
  std::atomic<std::size_t> finished{0};
  std::mutex mutex;
  const std::thread::id caller = std::this_thread::get_id();
  out.stopped = run_announced_ahead(
      c.count, c.workers, c.window, cancel,
      [&](std::size_t index) {
        if (std::this_thread::get_id() != caller) out.announced_elsewhere = true;
        out.announced.push_back(index);
        out.most_ahead = std::max(out.most_ahead, out.announced.size() - finished.load());
        if (index == c.stop_at) cancel = true;
      },
      [&](std::size_t index, unsigned worker) {
        busy_item();
        {
          std::lock_guard lock(mutex);
          out.handled.push_back(index);
          out.handled_times[index] += 1;
          if (worker >= std::max(c.workers, 1u)) out.bad_worker = true;
        }
        finished += 1;
      });
  std::ranges::sort(out.handled);
  return out;
}

TEST(RunAnnouncedAheadTest, AnnouncesInOrderAndHandlesExactlyTheAnnouncedItems) {
  const std::vector<Case> cases = {
      {0, 4, 8, 0},        // nothing to do
      {1, 4, 8, 1},        // fewer items than workers
      {50, 1, 4, 50},      // one worker: the calling thread alone
      {200, 2, 4, 200},    // a window smaller than a batch could be
      {200, 8, 3, 200},    // a window smaller than the workers
      {300, 16, 64, 300},  // many workers
      {300, 16, 64, 137},  // many workers, a stop raised in the 138th announcement
      {300, 1, 64, 137},   // the same stop with one worker
      {300, 8, 1, 0},      // a stop at the very first item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " items, " << c.workers << " workers, window " << c.window
                                    << ", stop at " << c.stop_at);
    const Outcome out = run(c);
    const std::size_t expected_count = std::min(c.count, c.stop_at + 1);
    std::vector<std::size_t> expected(expected_count);
    for (std::size_t i = 0; i < expected_count; ++i) expected[i] = i;
    EXPECT_EQ(out.announced, expected);
    EXPECT_EQ(out.handled, expected);
    for (std::size_t i = 0; i < expected_count; ++i) EXPECT_EQ(out.handled_times[i], 1u) << "item " << i;
    EXPECT_EQ(out.stopped, c.stop_at + 1 < c.count);
    EXPECT_FALSE(out.announced_elsewhere);
    EXPECT_FALSE(out.bad_worker);
    // Announced but unfinished: the window, the items the workers hold, and the one
    // being announced.
    EXPECT_LE(out.most_ahead, std::max<std::size_t>(c.window, 1) + c.workers + 1);
  }
}

TEST(RunAnnouncedAheadTest, WithOneWorkerEachItemIsHandledRightAfterItsAnnouncement) {
  std::atomic<bool> cancel{false};
  std::vector<std::string> order;
  run_announced_ahead(
      3, 1, 8, cancel, [&](std::size_t i) { order.push_back("announce " + std::to_string(i)); },
      [&](std::size_t i, unsigned) { order.push_back("handle " + std::to_string(i)); });
  EXPECT_EQ(order,
            (std::vector<std::string>{"announce 0", "handle 0", "announce 1", "handle 1", "announce 2", "handle 2"}));
}

TEST(RunAnnouncedAheadTest, AFailingAnnouncementOrHandlingStopsNothing) {
  std::atomic<bool> cancel{false};
  std::atomic<std::size_t> handled{0};
  const bool stopped = run_announced_ahead(
      40, 4, 8, cancel,
      [&](std::size_t i) {
        if (i % 3 == 0) throw std::runtime_error("sink failed");
      },
      [&](std::size_t i, unsigned) {
        handled += 1;
        if (i % 5 == 0) throw std::runtime_error("item failed");
      });
  EXPECT_FALSE(stopped);
  EXPECT_EQ(handled.load(), 40u);
}

}  // namespace
}  // namespace clarova
