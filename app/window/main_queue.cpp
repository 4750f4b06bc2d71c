#include "app/window/main_queue.hpp"

#include <glib.h>

namespace clarova::app {

MainQueue::~MainQueue() { close(); }

void MainQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  pending_.push_back(std::move(work));
  // At the default priority, not the idle one: the web view's own sources keep the loop
  // busy while the page animates (a progress bar), and an idle drain could wait behind
  // them for tens of seconds with an answer in hand.
  if (idle_source_ == 0) idle_source_ = g_idle_add_full(G_PRIORITY_DEFAULT, &MainQueue::drain, this, nullptr);
}

void MainQueue::close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    if (idle_source_ != 0) g_source_remove(idle_source_);
    idle_source_ = 0;
    dropped.swap(pending_);
  }
}

int MainQueue::drain(void* self_ptr) {
  auto* self = static_cast<MainQueue*>(self_ptr);
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(self->mutex_);
    batch.swap(self->pending_);
    self->idle_source_ = 0;
  }
  for (auto& work : batch) work();
  return G_SOURCE_REMOVE;
}

}  // namespace clarova::app
