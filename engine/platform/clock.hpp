// Time as the engine needs it: wall-clock instants in ms since 1970 (UTC) for records
// and the journal, and a monotonic stopwatch for durations.
#pragma once

#include <cstdint>

namespace clarova::platform {

std::int64_t now_ms();

class Stopwatch {
 public:
  Stopwatch();
  std::uint64_t elapsed_ms() const;
  void restart();

 private:
  std::int64_t start_ns_;
};

}  // namespace clarova::platform
