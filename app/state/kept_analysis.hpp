// The last analysis the program answered, kept so that the page can ask for its plan by
// naming it instead of sending its tens of megabytes back (the page would upload them and
// the program read them again, a quarter to half a second for 50 000 items). One at a
// time: a new scan drops it, so no more than one analysis is ever held between commands.
// Names are never reused within a run; a name that is no longer kept finds nothing, and
// the page then sends the analysis itself. Any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/records/records.hpp"

namespace clarova::app {

class KeptAnalysis {
 public:
  // Forgets the kept analysis (a scan starts: holding the old one would only add to the
  // memory the new one takes).
  void drop();
  // Keeps `scan` in place of any other and answers its name.
  std::string keep(std::shared_ptr<const ScanResult> scan);
  // The analysis kept under `name`, or null.
  std::shared_ptr<const ScanResult> find(std::string_view name) const;

 private:
  mutable std::mutex mutex_;
  std::uint64_t kept_count_ = 0;
  std::string name_;
  std::shared_ptr<const ScanResult> scan_;
};

}  // namespace clarova::app
