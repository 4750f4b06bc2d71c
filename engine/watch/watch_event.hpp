// WatchEvent: what a watched folder reports once it has been quiet after a burst of
// changes: the folder and how many distinct items of it changed. The payload of the
// "clarova://watch" event. A plain value.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/error.hpp"

namespace clarova {

struct WatchEvent {
  std::string path;                 // the watched folder's text, as the watch was started
  std::uint64_t changed_files = 0;  // distinct paths changed since the previous report

  bool operator==(const WatchEvent&) const = default;
};

// {"path", "changed_files"} in that order.
Json to_json(const WatchEvent& event);

}  // namespace clarova
