// Items run on a few threads, each claimed and announced in order under one lock.
#include "engine/base/ordered_work.hpp"

#include <mutex>
#include <thread>
#include <vector>

namespace clarova {

unsigned available_workers() { return std::thread::hardware_concurrency() >= 2 ? 2 : 1; }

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
        try {
          announce(index);
        } catch (...) {
          // An announcement that failed is only a progress event missed.
        }
      }
      try {
        handle(index, worker);
      } catch (...) {
        // An item whose handling failed keeps its empty outcome: it is left out.
      }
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
