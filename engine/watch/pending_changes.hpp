// The changes of a watched folder not reported yet, and the rule that decides when to
// report them: once the folder has been quiet — no batch received — for the whole quiet
// period. Changes are named within the folder (the empty name is the folder itself); a
// name changed several times counts once. Owned by the quiet-period thread
// alone; instants are passed in, so the rule does not depend on the clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace clarova {

class PendingChanges {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  explicit PendingChanges(std::chrono::milliseconds quiet_period) : quiet_period_(quiet_period) {}

  // Adds the names of a batch received at `now`, which becomes the last change.
  void add(const std::vector<std::string>& names, Instant now);

  // A batch arrived since the last report: the folder is not yet known to be quiet.
  bool waiting() const { return last_change_.has_value(); }

  // At `now`, when at least the quiet period has passed since the last change: the
  // number of distinct names to report (nullopt when there are none) and a fresh start.
  // Before that: nullopt and nothing changes.
  std::optional<std::uint64_t> take_if_quiet(Instant now);

 private:
  std::chrono::milliseconds quiet_period_;
  std::unordered_set<std::string> names_;
  std::optional<Instant> last_change_;
};

}  // namespace clarova
