// The outcome of one plan execution as returned to the front ends: the operation id
// (the plan's id), how many entries were moved, failed and skipped, one message per
// entry that was not moved (in processing order) and whether a cancellation stopped it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/message.hpp"

namespace clarova {

struct ExecutionResult {
  std::string operation_id;
  std::uint64_t succeeded = 0;
  std::uint64_t failed = 0;
  std::uint64_t skipped = 0;
  std::vector<Msg> errors;
  bool cancelled = false;

  bool operator==(const ExecutionResult&) const = default;
};

// {"operation_id", "succeeded", "failed", "skipped", "errors", "cancelled"} in that order.
Json to_json(const ExecutionResult& result);

}  // namespace clarova
