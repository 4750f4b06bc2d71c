// The hand-over to the GTK main loop: one FIFO, one source, the page's events in batches.
#include "app/window/main_queue.hpp"

#include <glib.h>

namespace clarova::app {

MainQueue::~MainQueue() { close(); }

void MainQueue::drain_soon() {
  if (idle_source_ != 0) return;
  if (timer_source_ != 0) g_source_remove(timer_source_);
  timer_source_ = 0;
  // At the default priority, not the idle one: the web view's own sources keep the loop
  // busy while the page animates (a progress bar), and an idle drain could wait behind
  // them for tens of seconds with an answer in hand.
  idle_source_ = g_idle_add_full(G_PRIORITY_DEFAULT, &MainQueue::drain, this, nullptr);
}

void MainQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  pending_.push_back(std::move(work));
  open_batch_.reset();
  drain_soon();
}

void MainQueue::post_text(std::string text, Deliver deliver) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  if (open_batch_) {
    open_batch_->append(text);
    return;
  }
  auto batch = std::make_shared<std::string>(std::move(text));
  pending_.push_back([batch, deliver = std::move(deliver)] { deliver(*batch); });
  open_batch_ = std::move(batch);
  if (idle_source_ == 0 && timer_source_ == 0)
    timer_source_ = g_timeout_add_full(G_PRIORITY_DEFAULT, kBatchWaitMs, &MainQueue::drain, this, nullptr);
}

void MainQueue::close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    if (idle_source_ != 0) g_source_remove(idle_source_);
    if (timer_source_ != 0) g_source_remove(timer_source_);
    idle_source_ = 0;
    timer_source_ = 0;
    open_batch_.reset();
    dropped.swap(pending_);
  }
}

// Called by whichever source was scheduled (never both: scheduling the next-turn drain
// removes a waiting timer).
int MainQueue::drain(void* self_ptr) {
  auto* self = static_cast<MainQueue*>(self_ptr);
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(self->mutex_);
    batch.swap(self->pending_);
    self->open_batch_.reset();
    self->idle_source_ = 0;
    self->timer_source_ = 0;
  }
  for (auto& work : batch) work();
  return G_SOURCE_REMOVE;
}

}  // namespace clarova::app
