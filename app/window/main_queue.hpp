// Hands work from any thread to the GTK main loop, where every web-view call must
// happen. Posted functions run in the order they were posted (one FIFO drained by one
// main-loop source), so the events of a command always reach the page before its answer.
//
// Events for the page are texts delivered in batches: each delivery is one script
// evaluation in the page's process, and a scan of 50 000 items emits 200 progress events
// in a few hundred milliseconds, whose evaluations one by one took a good share of the
// machine from the scan itself. A text joins the batch in front of it only while nothing
// else was posted after that batch, so the order of everything posted stays as posted,
// and every text is delivered, unchanged; a batch waits at most kBatchWaitMs for more,
// and goes at once when other work is posted behind it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace clarova::app {

class MainQueue {
 public:
  // How long a batch of texts waits for more before it is delivered.
  static constexpr unsigned kBatchWaitMs = 20;
  using Deliver = std::function<void(const std::string& texts)>;

  MainQueue() = default;
  ~MainQueue();
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;

  // Runs `work` on the main loop soon; dropped if the queue is closed first.
  void post(std::function<void()> work);
  // Appends `text` to the open batch, or opens a batch delivered by `deliver` (the texts
  // one after the other, in the order posted); dropped if the queue is closed first. One
  // caller's texts must be complete on their own (each a whole script statement).
  void post_text(std::string text, Deliver deliver);
  // Stops running posted work (the window is going away); pending work is dropped.
  void close();

 private:
  static int drain(void* self);
  // Schedules a drain on the next turn of the loop (lock held).
  void drain_soon();

  std::mutex mutex_;
  std::deque<std::function<void()>> pending_;
  // The batch texts are still added to: the last pending work, not yet taken by a drain.
  std::shared_ptr<std::string> open_batch_;
  unsigned idle_source_ = 0;   // 0 when no drain is scheduled for the next turn
  unsigned timer_source_ = 0;  // 0 when no batch is waiting for more texts
  bool closed_ = false;
};

}  // namespace clarova::app
