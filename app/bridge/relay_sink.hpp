// An EventSink that passes its events on to a sink given later, and drops them until then.
// The watches started again at start-up exist before the window or the server that
// carries their events; the transport attaches its own sink once it is there.
#pragma once

#include <mutex>
#include <utility>

#include "app/bridge/event_sink.hpp"

namespace clarova::app {

class RelaySink final : public EventSink {
 public:
  void attach(SinkPtr target) {
    std::lock_guard lock(mutex_);
    target_ = std::move(target);
  }
  void emit(std::string_view name, const Json& payload) override {
    SinkPtr target;
    {
      std::lock_guard lock(mutex_);
      target = target_;
    }
    if (target) target->emit(name, payload);
  }

 private:
  std::mutex mutex_;
  SinkPtr target_;
};

}  // namespace clarova::app
