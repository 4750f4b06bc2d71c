// The channel between a watch's two threads: the notifier thread sends batches of
// changed names (of items of the watched folder; the empty name is the folder itself),
// the quiet-period thread receives them. Unbounded, first in first out.
// Closing it (the notifier ended, or the watch is stopped) wakes the receiver, which
// then gets Closed even if batches are still queued: changes that were not yet grouped
// are dropped with the watch. Any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace clarova {

using ChangeBatch = std::vector<std::string>;

class ChangeChannel {
 public:
  enum class Received { Batch, Timeout, Closed };

  // Queues `batch`; dropped once the channel is closed.
  void send(ChangeBatch batch);
  // Wakes the receiver for good.
  void close();

  // Waits for the next batch (moved into `batch`): without limit when `timeout` is
  // nullopt, so an idle receiver costs nothing, else at most `timeout`.
  Received receive(ChangeBatch& batch, std::optional<std::chrono::milliseconds> timeout);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<ChangeBatch> queue_;
  bool closed_ = false;
};

}  // namespace clarova
