// The one analysis kept by name between a scan and its plan, released outside the lock.
#include "app/state/kept_analysis.hpp"

#include <utility>

namespace clarova::app {

void KeptAnalysis::drop() {
  std::shared_ptr<const ScanResult> old;
  {
    std::lock_guard lock(mutex_);
    old = std::exchange(scan_, nullptr);
    name_.clear();
  }
  // `old` is freed here, outside the lock.
}

std::string KeptAnalysis::keep(std::shared_ptr<const ScanResult> scan) {
  std::lock_guard lock(mutex_);
  name_ = "analyse-" + std::to_string(++kept_count_);
  // The previous analysis, if a scan ran beside this one, is released after the lock.
  std::swap(scan_, scan);
  return name_;
}

std::shared_ptr<const ScanResult> KeptAnalysis::find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  // Nothing kept: the name is empty and so is the analysis.
  return name == name_ ? scan_ : nullptr;
}

}  // namespace clarova::app
