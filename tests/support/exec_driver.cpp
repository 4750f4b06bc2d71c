// Test support: a child process for the crash tests. Executes the plan stored as JSON in
// a file against a journal, or undoes an operation of it, exactly as the programs do. At
// each progress event (before each entry or move) it writes "<current>\n" to standard
// output and waits for one byte on standard input before going on, so that the parent
// sets the pace and knows which entry is under way when it kills this process. When
// standard input is closed it runs freely.
//
// Usage: exec_driver <journal path> <plan file>, or exec_driver --undo <journal path>
// <operation id>. Exit status 0 when the execution or undo ran to its end, 1 when it
// failed as a whole, 2 on bad arguments or an unreadable plan.
#include <unistd.h>

#include <cerrno>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/base/json.hpp"
#include "engine/execute/execute.hpp"
#include "engine/records/records.hpp"
#include "engine/undo/undo.hpp"

namespace {

void report(const clarova::ProgressEvent& event) {
  const std::string line = std::to_string(event.current) + "\n";
  for (std::size_t written = 0; written < line.size();) {
    const ssize_t n = ::write(STDOUT_FILENO, line.data() + written, line.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
  char go = 0;
  while (::read(STDIN_FILENO, &go, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--undo") {
    clarova::CancelFlag never{false};
    const auto result = clarova::undo_operation(argv[3], argv[2], never, report);
    if (!result) {
      std::cerr << "undo failed: " << result.error().display() << '\n';
      return 1;
    }
    return 0;
  }
  if (argc != 3) {
    std::cerr << "usage: exec_driver <journal> <plan.json> | exec_driver --undo <journal> <operation id>\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto json = clarova::json::parse(text.str());
  if (!json) {
    std::cerr << "plan unreadable: " << json.error().display() << '\n';
    return 2;
  }
  auto plan = clarova::plan_from_json(*json);
  if (!plan) {
    std::cerr << "plan unreadable: " << plan.error().display() << '\n';
    return 2;
  }

  clarova::CancelFlag never{false};
  const auto result = clarova::execute_plan(*plan, argv[1], never, report);
  if (!result) {
    std::cerr << "execution failed: " << result.error().display() << '\n';
    return 1;
  }
  return 0;
}
