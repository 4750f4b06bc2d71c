// The first-in first-out channel of changed names between a watch's two threads.
#include "engine/watch/change_channel.hpp"

#include <utility>

namespace clarova {

void ChangeChannel::send(ChangeBatch batch) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    queue_.push_back(std::move(batch));
  }
  // Notified after the lock is released, so the woken receiver does not block on the mutex.
  changed_.notify_one();
}

void ChangeChannel::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    queue_.clear();
  }
  changed_.notify_all();
}

ChangeChannel::Received ChangeChannel::receive(ChangeBatch& batch, std::optional<std::chrono::milliseconds> timeout) {
  std::unique_lock lock(mutex_);
  // Tested under the lock before sleeping, so a batch or close that came earlier is not missed,
  // and spurious wake-ups are ignored.
  const auto ready = [this] { return closed_ || !queue_.empty(); };
  if (!timeout) {
    changed_.wait(lock, ready);
  } else if (!changed_.wait_for(lock, *timeout, ready)) {
    return Received::Timeout;
  }
  // Past this check the queue cannot be empty, so front() is valid.
  if (closed_) return Received::Closed;
  batch = std::move(queue_.front());
  queue_.pop_front();
  return Received::Batch;
}

}  // namespace clarova
