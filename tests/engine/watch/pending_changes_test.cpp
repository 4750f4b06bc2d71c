// Grouping a watched folder's changes: distinct paths, the quiet period measured from the
// last batch, and the channel between the watch's two threads. Instants are made up, so
// nothing here waits on the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/watch/change_channel.hpp"
#include "engine/watch/pending_changes.hpp"

namespace clarova {
namespace {

using namespace std::chrono_literals;
using Instant = PendingChanges::Instant;

const Instant t0{};

TEST(PendingChanges, CountsDistinctPathsOnceTheWholeQuietPeriodHasPassed) {
  PendingChanges pending(4000ms);
  EXPECT_FALSE(pending.waiting());
  EXPECT_EQ(pending.take_if_quiet(t0 + 1h), std::nullopt);

  pending.add({"/w/a", "/w/b", "/w/a"}, t0);
  pending.add({"/w/b", "/w/c"}, t0 + 100ms);
  EXPECT_TRUE(pending.waiting());
  // 3999 ms after the last batch is not yet quiet, and nothing is lost by asking.
  EXPECT_EQ(pending.take_if_quiet(t0 + 4099ms), std::nullopt);
  EXPECT_TRUE(pending.waiting());
  EXPECT_EQ(pending.take_if_quiet(t0 + 4100ms), 3u);
  // Reported: back to idle, the same paths count again next time.
  EXPECT_FALSE(pending.waiting());
  EXPECT_EQ(pending.take_if_quiet(t0 + 1h), std::nullopt);
  pending.add({"/w/a"}, t0 + 2h);
  EXPECT_EQ(pending.take_if_quiet(t0 + 2h + 4s), 1u);
}

TEST(PendingChanges, AFolderThatKeepsChangingIsReportedOnlyWhenItSettles) {
  PendingChanges pending(4000ms);
  Instant now = t0;
  for (int i = 0; i < 20; ++i, now += 3s) {
    pending.add({"/w/f" + std::to_string(i % 5)}, now);
    EXPECT_EQ(pending.take_if_quiet(now + 3999ms), std::nullopt) << i;
  }
  EXPECT_EQ(pending.take_if_quiet(now - 3s + 4s), 5u);
}

TEST(PendingChanges, AnEmptyBatchEndsQuietWithoutAReport) {
  PendingChanges pending(10ms);
  pending.add({}, t0);
  EXPECT_TRUE(pending.waiting());
  EXPECT_EQ(pending.take_if_quiet(t0 + 10ms), std::nullopt);
  EXPECT_FALSE(pending.waiting());
}

TEST(ChangeChannel, DeliversBatchesInOrderTimesOutWhenEmptyAndEndsWhenClosed) {
  ChangeChannel channel;
  ChangeBatch got;
  EXPECT_EQ(channel.receive(got, 1ms), ChangeChannel::Received::Timeout);
  channel.send({"/w/a"});
  channel.send({"/w/b", "/w/c"});
  ASSERT_EQ(channel.receive(got, 1ms), ChangeChannel::Received::Batch);
  EXPECT_EQ(got, ChangeBatch{"/w/a"});
  ASSERT_EQ(channel.receive(got, std::nullopt), ChangeChannel::Received::Batch);
  EXPECT_EQ(got, (ChangeBatch{"/w/b", "/w/c"}));

  // Closed: queued batches are dropped, later ones too, and every receive ends at once.
  channel.send({"/w/d"});
  channel.close();
  channel.send({"/w/e"});
  EXPECT_EQ(channel.receive(got, std::nullopt), ChangeChannel::Received::Closed);
  EXPECT_EQ(channel.receive(got, 1h), ChangeChannel::Received::Closed);
}

TEST(ChangeChannel, AReceiverWaitingWithoutTimeoutWakesForASendAndForClose) {
  ChangeChannel channel;
  ChangeBatch got;
  std::promise<ChangeChannel::Received> first;
  ChangeChannel::Received second = ChangeChannel::Received::Timeout;
  std::thread receiver([&] {
    first.set_value(channel.receive(got, std::nullopt));
    second = channel.receive(got, std::nullopt);
  });
  channel.send({"/w/a"});
  // The close comes only once the batch is taken, so the first wait must end on it and
  // the second on the close.
  EXPECT_EQ(first.get_future().get(), ChangeChannel::Received::Batch);
  EXPECT_EQ(got, ChangeBatch{"/w/a"});
  channel.close();
  receiver.join();
  EXPECT_EQ(second, ChangeChannel::Received::Closed);
}

}  // namespace
}  // namespace clarova
