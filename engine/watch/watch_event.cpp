// A watch report's JSON form, the payload of "clarova://watch".
#include "engine/watch/watch_event.hpp"

namespace clarova {

Json to_json(const WatchEvent& event) {
  Json out = Json::object();
  out["path"] = event.path;
  out["changed_files"] = event.changed_files;
  return out;
}

}  // namespace clarova
