// The console tool's commands and everything they print. `run` is the whole
// program but for the process itself: it takes the arguments, an environment lookup and
// the output streams, and returns the exit status (0 or 1), so tests can drive it in
// process. It runs in one thread, without progress and without cancellation.
#pragma once

#include <string>
#include <vector>

#include "cli/language.hpp"
#include "cli/terminal.hpp"

namespace clarova::cli {

int run(const std::vector<std::string>& args, const EnvLookup& env, Streams& streams);

}  // namespace clarova::cli
