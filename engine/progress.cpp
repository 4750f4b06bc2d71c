/*
 * Copies a progress event into a JSON object, writing zero counts and empty texts too.
 */
#include "engine/progress.hpp"

namespace clarova {

Json to_json(const ProgressEvent& event) {
  Json out = Json::object();
  out["phase"] = event.phase;
  out["current"] = event.current;
  out["total"] = event.total;
  out["label"] = event.label;
  return out;
}

}  // namespace clarova
