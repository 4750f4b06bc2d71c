// Progress and cancellation shared by the long operations (scan, execution, undo,
// duplicate search). A ProgressEvent is the payload of the "clarova://progress" event;
// a ProgressSink receives them on the worker's thread and may be empty (the console
// tool has none). The cancel flag is owned by the caller — the desktop program keeps
// one in its application state for every operation — and is only read here, once
// between items, so a request never cuts an item in half.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/error.hpp"

namespace clarova {

struct ProgressEvent {
  std::string phase;  // "rangement", "restauration", "analyse", ...
  std::uint64_t current = 0;
  std::uint64_t total = 0;
  std::string label;

  bool operator==(const ProgressEvent&) const = default;
};

// {"phase", "current", "total", "label"} in that order.
Json to_json(const ProgressEvent& event);

// Receives progress; may be empty. Whatever it does (even throwing) never affects the
// operation that reports.
using ProgressSink = std::function<void(const ProgressEvent&)>;

// Set to true by anyone, read by the running operation before each item. Passed by
// reference: the owner keeps it alive for the length of the call and clears it before
// starting an operation; the engine never writes it.
using CancelFlag = std::atomic<bool>;

// Hands `event` to `sink` when there is one; a failure to emit is ignored.
void emit_progress(const ProgressSink& sink, const ProgressEvent& event) noexcept;

// The flag has been raised.
inline bool cancel_requested(const CancelFlag& flag) { return flag.load(std::memory_order_acquire); }

}  // namespace clarova
