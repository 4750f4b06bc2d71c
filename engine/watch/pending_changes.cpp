// The distinct names changed since the last report, and whether the quiet period has passed.
#include "engine/watch/pending_changes.hpp"

namespace clarova {

void PendingChanges::add(const std::vector<std::string>& names, Instant now) {
  names_.insert(names.begin(), names.end());
  last_change_ = now;
}

std::optional<std::uint64_t> PendingChanges::take_if_quiet(Instant now) {
  // With a 4000 ms period, a change at 10000 ms is held at 13999 and reported at 14000.
  if (!last_change_ || now - *last_change_ < quiet_period_) return std::nullopt;
  const std::uint64_t count = names_.size();
  names_.clear();
  last_change_.reset();
  // A batch without names still starts the quiet period.
  if (count == 0) return std::nullopt;
  return count;
}

}  // namespace clarova
