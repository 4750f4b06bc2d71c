// Items run on several threads, announced in order: claimed under one lock, or announced ahead of the workers.
#include "engine/base/ordered_work.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace clarova {

unsigned available_workers() { return std::thread::hardware_concurrency() >= 2 ? 2 : 1; }

unsigned all_cores() { return std::max(1u, std::thread::hardware_concurrency()); }

namespace {

void announce_quietly(const AnnounceItem& announce, std::size_t index) {
  try {
    announce(index);
  } catch (...) {
    // An announcement that failed is only a progress event missed.
  }
}

void handle_quietly(const HandleItem& handle, std::size_t index, unsigned worker) {
  try {
    handle(index, worker);
  } catch (...) {
    // An item whose handling failed keeps its empty outcome: it is left out.
  }
}

// The announced items not yet taken: [taken, announced), never longer than the window.
// A full window lets the announcer sleep until it is half empty, and a worker is woken
// only when it waits for an item, so the threads wake one another once per half window
// rather than once per item.
class AnnouncedWindow {
 public:
  explicit AnnouncedWindow(std::size_t window) : window_(std::max<std::size_t>(window, 1)) {}

  // The number of items that may be announced now (at least one), waiting when the
  // window is full until it is half empty.
  std::size_t wait_for_room() {
    std::unique_lock lock(mutex_);
    if (announced_ - taken_ >= window_) {
      announcer_waits_ = true;
      room_.wait(lock, [&] { return announced_ - taken_ <= window_ / 2; });
      announcer_waits_ = false;
    }
    return window_ - (announced_ - taken_);
  }
  // The `count` items after the last announced one are announced.
  void add(std::size_t count) {
    bool wake = false;
    {
      std::lock_guard lock(mutex_);
      announced_ += count;
      wake = waiting_workers_ > 0;
    }
    if (wake) ready_.notify_all();
  }
  // No more announcements come.
  void close() {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    ready_.notify_all();
  }
  // The next announced item, waiting for one; false once closed and every item is taken.
  bool take(std::size_t& index) {
    bool wake = false;
    {
      std::unique_lock lock(mutex_);
      while (taken_ == announced_ && !closed_) {
        waiting_workers_ += 1;
        ready_.wait(lock);
        waiting_workers_ -= 1;
      }
      if (taken_ == announced_) return false;
      index = taken_++;
      wake = announcer_waits_ && announced_ - taken_ <= window_ / 2;
    }
    if (wake) room_.notify_one();
    return true;
  }

 private:
  const std::size_t window_;
  std::mutex mutex_;
  std::condition_variable room_, ready_;
  std::size_t announced_ = 0, taken_ = 0;
  std::size_t waiting_workers_ = 0;
  bool announcer_waits_ = false;
  bool closed_ = false;
};

}  // namespace

bool run_announced_ahead(std::size_t count, unsigned workers, std::size_t window, const CancelFlag& cancel,
                         const AnnounceItem& announce, const HandleItem& handle) {
  AnnouncedWindow announced(window);
  std::vector<std::thread> helpers;
  for (unsigned worker = 0; workers >= 2 && worker < workers && worker < count; ++worker) {
    try {
      helpers.emplace_back([&, worker] {
        for (std::size_t index = 0; announced.take(index);) handle_quietly(handle, index, worker);
      });
    } catch (...) {
      break;  // no thread to spare: the ones started do the work
    }
  }
  const bool alone = helpers.empty();
  bool stopped = false;
  // The items are handed over in small batches (a quarter of the room there is, at most
  // a few per worker), so that the workers are not woken once per item.
  const std::size_t batch_cap = std::max<std::size_t>(1, 4 * helpers.size());
  for (std::size_t index = 0; index < count && !stopped;) {
    const std::size_t batch = alone ? 1 : std::min(batch_cap, std::max<std::size_t>(1, announced.wait_for_room() / 4));
    std::size_t done = 0;
    for (; done < batch && index < count; ++done, ++index) {
      if (cancel_requested(cancel)) {
        stopped = true;
        break;
      }
      announce_quietly(announce, index);
      if (alone) handle_quietly(handle, index, 0);
    }
    if (!alone && done > 0) announced.add(done);
  }
  announced.close();
  for (std::thread& helper : helpers) helper.join();
  return stopped;
}

bool run_in_order(std::size_t count, unsigned workers, const CancelFlag& cancel, const AnnounceItem& announce,
                  const HandleItem& handle) {
  std::mutex claim_lock;
  std::size_t next = 0;
  bool stopped = false;

  auto work = [&](unsigned worker) {
    for (;;) {
      std::size_t index = 0;
      {
        std::lock_guard lock(claim_lock);
        if (stopped || next == count) return;
        if (cancel_requested(cancel)) {
          stopped = true;
          return;
        }
        index = next++;
        announce_quietly(announce, index);
      }
      handle_quietly(handle, index, worker);
    }
  };

  std::vector<std::thread> helpers;
  for (unsigned worker = 1; worker < workers && worker < count; ++worker) {
    try {
      helpers.emplace_back(work, worker);
    } catch (...) {
      break;  // no thread to spare: the ones started, and this one, do the rest
    }
  }
  work(0);
  for (std::thread& helper : helpers) helper.join();
  return stopped;
}

}  // namespace clarova
