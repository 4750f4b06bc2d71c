// Test support for the console tool: runs it in process, as the program would with these
// arguments and this environment, and keeps its exit status and both outputs.
#pragma once

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.hpp"

namespace clarova::cli {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// `env` stands for LC_ALL, LC_MESSAGES and LANG; HOME and the XDG folders are the
// process's own (a TempHome's).
inline Outcome run_cli(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
  std::ostringstream out, err;
  Streams streams{out, err, false, false};
  auto lookup = [&](const char* name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  const int status = run(args, lookup, streams);
  return {status, out.str(), err.str()};
}

}  // namespace clarova::cli
