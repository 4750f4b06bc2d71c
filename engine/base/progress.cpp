// A progress event's JSON form, and its delivery to a listener whose failure never stops the work.
#include "engine/base/progress.hpp"

namespace clarova {

Json to_json(const ProgressEvent& event) {
  Json out = Json::object();
  out["phase"] = event.phase;
  out["current"] = event.current;
  out["total"] = event.total;
  out["label"] = event.label;
  return out;
}

void emit_progress(const ProgressSink& sink, const ProgressEvent& event) noexcept {
  if (!sink) return;
  try {
    sink(event);
  } catch (...) {
    // A listener that fails must not stop the work it listens to.
  }
}

}  // namespace clarova
