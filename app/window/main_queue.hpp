// Hands work from any thread to the GTK main loop, where every web-view call must
// happen. Posted functions run in the order they were posted (one FIFO drained by one
// idle source), so the events of a command always reach the page before its answer.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace clarova::app {

class MainQueue {
 public:
  MainQueue() = default;
  ~MainQueue();
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;

  // Runs `work` on the main loop soon; dropped if the queue is closed first.
  void post(std::function<void()> work);
  // Stops running posted work (the window is going away); pending work is dropped.
  void close();

 private:
  static int drain(void* self);

  std::mutex mutex_;
  std::deque<std::function<void()>> pending_;
  unsigned idle_source_ = 0;  // 0 when no drain is scheduled
  bool closed_ = false;
};

}  // namespace clarova::app
