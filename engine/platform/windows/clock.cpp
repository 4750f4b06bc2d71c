// The wall clock in ms since 1970 and the monotonic stopwatch on Windows: the system time
// in 100 ns ticks since 1601, and the performance counter.
#include "engine/platform/clock.hpp"

#include <windows.h>

namespace clarova::platform {

namespace {

// 100 ns ticks between 1601-01-01 and 1970-01-01 (UTC).
constexpr std::int64_t kTicksTo1970 = 116'444'736'000'000'000;

std::int64_t monotonic_ns() {
  LARGE_INTEGER count{};
  LARGE_INTEGER frequency{};
  // Both succeed on every Windows since XP; the frequency is fixed at boot.
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  const std::int64_t per_second = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
  // Whole seconds and the rest apart, so that the product never overflows.
  return count.QuadPart / per_second * 1'000'000'000 + count.QuadPart % per_second * 1'000'000'000 / per_second;
}

}  // namespace

std::int64_t now_ms() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  return (ticks - kTicksTo1970) / 10'000;
}

Stopwatch::Stopwatch() : start_ns_(monotonic_ns()) {}

std::uint64_t Stopwatch::elapsed_ms() const {
  return static_cast<std::uint64_t>((monotonic_ns() - start_ns_) / 1'000'000);
}

void Stopwatch::restart() { start_ns_ = monotonic_ns(); }

}  // namespace clarova::platform
