// zev-clarova-cli: the console front end. Everything it does is in cli/commands.cpp;
// this file only connects it to the process.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "cli/commands.hpp"
#include "engine/platform/large_memory.hpp"

int main(int argc, char** argv) {
  clarova::platform::restart_with_huge_page_heaps(argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  auto env = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  std::ios::sync_with_stdio(false);
  clarova::cli::Streams streams{std::cout, std::cerr, isatty(STDOUT_FILENO) == 1, isatty(STDERR_FILENO) == 1};
  const int status = clarova::cli::run(args, env, streams);
  std::cout.flush();
  std::cerr.flush();
  return status;
}
