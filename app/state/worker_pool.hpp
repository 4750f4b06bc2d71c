// The blocking pool of the long commands: threads started on demand (up to a maximum,
// reused when idle) that run closures in submission order. The destructor stops taking
// work, drops what has not started and joins the threads, so it waits for running
// closures: ask them to stop first (the cancellation flags). Any thread may submit.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace clarova::app {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t max_threads = 8);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues `job`; false when the pool is shutting down (the job is not run). A job must
  // not throw: callers wrap their work (see the dispatcher).
  bool submit(std::function<void()> job);

 private:
  void work();

  const std::size_t max_threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace clarova::app
