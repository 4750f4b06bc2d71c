// Test support: what this process holds right now, read from /proc: its open
// descriptors and its threads. Tests compare counts before and after some work to show
// that nothing was left behind. A thread that was just joined may still be listed for a
// moment, so settle_to() waits (up to a generous deadline) for a count to come back.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <thread>

namespace clarova::testing {

// Entries of a /proc folder; the listing's own descriptor is counted every time alike.
inline std::size_t count_entries(const char* folder) {
  std::size_t count = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++count;
  return count;
}
inline std::size_t open_descriptors() { return count_entries("/proc/self/fd"); }
inline std::size_t running_threads() { return count_entries("/proc/self/task"); }

// Polls `count` until it answers `expected` or `deadline` has passed; the last answer.
inline std::size_t settle_to(const std::function<std::size_t()>& count, std::size_t expected,
                             std::chrono::seconds deadline = std::chrono::seconds(20)) {
  const auto give_up = std::chrono::steady_clock::now() + deadline;
  std::size_t now = count();
  while (now != expected && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    now = count();
  }
  return now;
}

}  // namespace clarova::testing
