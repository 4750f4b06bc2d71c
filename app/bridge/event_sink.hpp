// Where commands send their events ("clarova://progress", "clarova://search",
// "clarova://watch"), and the window its own ("clarova://open"). The window hands them to the GTK main loop, the served
// mode to its event streams, tests record them. A watch keeps the sink of the call that started it and emits from its
// own thread until it stops. emit() may be called from any thread; a sink delivers the events of one emitting thread in
// the order they were emitted, and a failed delivery is ignored.
#pragma once

#include <memory>
#include <string_view>

#include "engine/base/error.hpp"
#include "engine/base/progress.hpp"

namespace clarova::app {

inline constexpr std::string_view kProgressEvent = "clarova://progress";
inline constexpr std::string_view kSearchEvent = "clarova://search";
inline constexpr std::string_view kWatchEvent = "clarova://watch";
// A folder was handed in from outside (AppState::hand_in_folder): the page takes it with
// the command take_opened_folder. No payload ({}).
inline constexpr std::string_view kOpenEvent = "clarova://open";

class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void emit(std::string_view name, const Json& payload) = 0;
};

// Drops every event (operations complete normally with nobody listening).
class NullSink final : public EventSink {
 public:
  void emit(std::string_view, const Json&) override {}
};

using SinkPtr = std::shared_ptr<EventSink>;

// The progress of a long operation, sent to `sink` as "clarova://progress" events. The
// sink is kept alive by the returned function.
inline ProgressSink progress_to(const SinkPtr& sink) {
  return [sink](const ProgressEvent& event) { sink->emit(kProgressEvent, to_json(event)); };
}

}  // namespace clarova::app
