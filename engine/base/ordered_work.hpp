// Items handled by several threads while keeping the announcements in order: a worker
// claims the next item and announces it (its progress event) under one lock, so the
// announcements come in item order exactly as from a single thread, while the work on
// the items overlaps. Each item's outcome is written by its worker to its own slot,
// so the caller reads every outcome in item order afterwards. The calling thread is one
// of the workers; when another thread cannot be started, it does all the work alone.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/base/progress.hpp"

namespace clarova {

// Announces item `index`; called under the claiming lock, one item at a time.
using AnnounceItem = std::function<void(std::size_t index)>;
// Handles item `index` on worker `worker` (0 … workers − 1); a worker handles its items
// one after the other, so per-worker buffers need no lock.
using HandleItem = std::function<void(std::size_t index, unsigned worker)>;

// The workers worth starting for work that reads the disk and computes in turn: two where
// the machine has two cores or more, else one.
unsigned available_workers();

// Runs items 0 … count − 1 on up to `workers` threads (at least one). Before claiming
// an item a worker checks `cancel` and stops when it is set. Answers true when the run
// stopped because of `cancel` before every item was claimed.
bool run_in_order(std::size_t count, unsigned workers, const CancelFlag& cancel, const AnnounceItem& announce,
                  const HandleItem& handle);

}  // namespace clarova
