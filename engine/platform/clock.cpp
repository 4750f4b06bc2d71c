// The wall clock in ms since 1970 and the monotonic stopwatch, both from clock_gettime.
#include "engine/platform/clock.hpp"

#include <time.h>

namespace clarova::platform {

namespace {

std::int64_t clock_ns(clockid_t clock) {
  struct timespec ts {};
  ::clock_gettime(clock, &ts);
  // The cast comes first so that the multiplication is done in 64 bits.
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace

std::int64_t now_ms() { return clock_ns(CLOCK_REALTIME) / 1'000'000; }

Stopwatch::Stopwatch() : start_ns_(clock_ns(CLOCK_MONOTONIC)) {}

std::uint64_t Stopwatch::elapsed_ms() const {
  return static_cast<std::uint64_t>((clock_ns(CLOCK_MONOTONIC) - start_ns_) / 1'000'000);
}

void Stopwatch::restart() { start_ns_ = clock_ns(CLOCK_MONOTONIC); }

}  // namespace clarova::platform
