#include "engine/watch/pending_changes.hpp"

namespace clarova {

void PendingChanges::add(const std::vector<std::string>& paths, Instant now) {
  paths_.insert(paths.begin(), paths.end());
  last_change_ = now;
}

std::optional<std::uint64_t> PendingChanges::take_if_quiet(Instant now) {
  if (!last_change_ || now - *last_change_ < quiet_period_) return std::nullopt;
  const std::uint64_t count = paths_.size();
  paths_.clear();
  last_change_.reset();
  if (count == 0) return std::nullopt;
  return count;
}

}  // namespace clarova
