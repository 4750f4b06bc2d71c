// Starting another program: `posix_spawnp` with an argument vector (never a shell), so
// no argument is ever interpreted. The child gets a clean signal mask and /dev/null as
// its input; a detached waiter thread reaps it, so nothing waits on the caller's side.
// Safe to call from any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/error.hpp"

namespace clarova::platform {

// Starts argv[0] (looked up in PATH) with `argv` and returns once it runs. A program
// that cannot be started is Io with the system's description; an empty vector is Invalid.
Status spawn_detached(const std::vector<std::string>& argv);

// Starts argv as spawn_detached does and waits at most `wait_ms` for it to end: its exit
// status (128 + the signal for one killed by a signal), or nullopt when it still runs by
// then (it is reaped in the background). For a helper that says whether it could do its
// work, such as xdg-open finding no application.
Result<std::optional<int>> spawn_and_wait(const std::vector<std::string>& argv, int wait_ms);

}  // namespace clarova::platform
