// Grouping of positions by an equal key without a hash table of keys: the positions are
// sorted by key, runs of equal keys become groups, and the groups are put back in the
// order of their first position — the order a table filled in position order gives.
// Flat storage (one array of positions, one of group ends), so a search over hundreds of
// thousands of files holds a few bytes per file. Internal to the duplicate finder.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace clarova {

// Groups of two or more positions; group g is members[ends[g − 1] … ends[g]), in rising
// position order.
class PositionGroups {
 public:
  std::size_t count() const { return ends_.size(); }
  std::span<const std::size_t> group(std::size_t g) const {
    const std::size_t begin = g == 0 ? 0 : ends_[g - 1];
    return std::span(members_).subspan(begin, ends_[g] - begin);
  }
  // Every member, group after group: what the next, dearer filter reads.
  const std::vector<std::size_t>& members() const { return members_; }

  // Groups `positions` (in rising order) by key, where `less(a, b)` orders the keys of
  // positions a and b; keys neither less than the other are equal. Keys met once are dropped.
  template <class Less>
  static PositionGroups of(std::vector<std::size_t> positions, Less less) {
    std::ranges::stable_sort(positions, less);
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // [begin, end) in `positions`
    for (std::size_t begin = 0; begin < positions.size();) {
      std::size_t end = begin + 1;
      while (end < positions.size() && !less(positions[begin], positions[end])) ++end;
      if (end - begin >= 2) runs.emplace_back(begin, end);
      begin = end;
    }
    // A run's first position is its smallest (the sort is stable): order by it.
    std::ranges::sort(runs, {}, [&](const auto& run) { return positions[run.first]; });
    PositionGroups out;
    out.ends_.reserve(runs.size());
    std::size_t kept = 0;
    for (const auto& [begin, end] : runs) kept += end - begin;
    out.members_.reserve(kept);
    for (const auto& [begin, end] : runs) {
      out.members_.insert(out.members_.end(), positions.begin() + begin, positions.begin() + end);
      out.ends_.push_back(out.members_.size());
    }
    return out;
  }

 private:
  std::vector<std::size_t> members_;
  std::vector<std::size_t> ends_;
};

}  // namespace clarova
