// Readable failure output for the engine's values in GoogleTest messages.
#pragma once

#include <ostream>

#include "engine/base/error.hpp"
#include "engine/base/message.hpp"
#include "engine/records/operation_kind.hpp"
#include "engine/records/records.hpp"
#include "engine/undo/undo_result.hpp"

namespace clarova {

// Gives GoogleTest a PrintTo overload, found by argument-dependent lookup in this namespace, for
// messages, errors, kinds and undo results, so that a failed comparison shows codes and counts
// instead of raw bytes.
[[maybe_unused]] inline void PrintTo(const Msg& msg, std::ostream* out) {
  *out << msg.code << " \"" << msg.text << '"';
}

[[maybe_unused]] inline void PrintTo(const EngineError& error, std::ostream* out) {
  *out << error.code() << " \"" << error.detail << '"';
}

[[maybe_unused]] inline void PrintTo(OperationKind kind, std::ostream* out) { *out << to_text(kind); }
[[maybe_unused]] inline void PrintTo(EntryKind kind, std::ostream* out) { *out << to_text(kind); }
[[maybe_unused]] inline void PrintTo(const UndoResult& result, std::ostream* out) {
  *out << "{restored " << result.restored << ", skipped " << result.skipped << ", failed " << result.failed << ",";
  // Each detail adds a space and its text, so counts 2, 1, 0 without details print as {restored 2,
  // skipped 1, failed 0,}.
  for (const Msg& msg : result.details) {
    *out << ' ';
    PrintTo(msg, out);
  }
  *out << '}';
}

}  // namespace clarova
