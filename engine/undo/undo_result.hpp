// The outcome of one undo as returned to the front ends: the operation id given, how
// many items were restored, left alone and failed, and one message per item that was
// left alone or failed, in processing order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/message.hpp"

namespace clarova {

struct UndoResult {
  std::string operation_id;
  std::uint64_t restored = 0;  // moves undone, created files removed, created folders of move-less operations removed
  std::uint64_t skipped = 0;   // gone, place taken, created item changed or replaced
  std::uint64_t failed = 0;
  std::vector<Msg> details;

  bool operator==(const UndoResult&) const = default;
};

// {"operation_id", "restored", "skipped", "failed", "details"} in that order.
Json to_json(const UndoResult& result);

}  // namespace clarova
