// Items handled by several threads while keeping the announcements in order, in two
// forms. run_in_order: a worker claims the next item and announces it (its progress
// event) under one lock, the calling thread being one of the workers. run_announced_ahead:
// the calling thread announces the items one after the other, never more than a bounded
// window ahead of the workers, which take the announced items in order, so a slow
// announcement holds no lock and the workers never wait on one another. Either way the
// announcements come in item order exactly as from a single thread and every announced
// item is handled; the work on the items overlaps. Each item's outcome is written by its
// worker to its own slot, so the caller reads every outcome in item order afterwards.
// When no other thread can be started, the calling thread does all the work alone.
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

// One worker per core the machine has (at least one): for work that reads files and
// computes on them, where a core waiting on the disk leaves room for another.
unsigned all_cores();

// Runs items 0 … count − 1 on up to `workers` threads (at least one). Before claiming
// an item a worker checks `cancel` and stops when it is set. Answers true when the run
// stopped because of `cancel` before every item was claimed.
bool run_in_order(std::size_t count, unsigned workers, const CancelFlag& cancel, const AnnounceItem& announce,
                  const HandleItem& handle);

// Runs items 0 … count − 1: the calling thread checks `cancel` before each item and
// announces it, at most `window` (at least one) items ahead of the last one a worker
// took; `workers` threads started for the run handle the announced items in order. With
// one worker, or when no thread can be started, the calling thread announces and handles
// each item in turn. Returns once every announced item is handled; answers true when the
// run stopped because of `cancel` before every item was announced.
bool run_announced_ahead(std::size_t count, unsigned workers, std::size_t window, const CancelFlag& cancel,
                         const AnnounceItem& announce, const HandleItem& handle);

}  // namespace clarova
