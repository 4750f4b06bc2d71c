// Sorting the console tool's arguments into help, version, a missing folder or a command run.
#include "cli/arguments.hpp"

#include <algorithm>

namespace clarova::cli {

// Filters the arguments into a list, then takes the first kind that fits, so the order of the
// tests is the precedence: a help word anywhere beats a version word, and both beat a command.
Invocation parse_arguments(const std::vector<std::string>& args) {
  std::vector<std::string> list;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--lang") {
      ++i;  // the value goes with it
      continue;
    }
    list.push_back(args[i]);
  }

  Invocation inv;
  auto has = [&](std::initializer_list<const char*> words) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& a) {
      return std::any_of(words.begin(), words.end(), [&](const char* w) { return a == w; });
    });
  };
  if (list.empty()) {
    inv.kind = Invocation::Kind::HelpForNoArguments;
  } else if (has({"--aide", "--help", "-h"})) {
    inv.kind = Invocation::Kind::HelpRequested;
  } else if (has({"--version", "-V"})) {
    inv.kind = Invocation::Kind::Version;
  } else if (list[0] == kHistoryCommand) {
    inv.kind = Invocation::Kind::Run;
    inv.command = list[0];
    inv.rest.assign(list.begin() + 1, list.end());
  } else if (list.size() == 1 || list[1].starts_with("--")) {
    // The size test has to come first, because it keeps list[1] in range. `ranger --go` ends here
    // with command "ranger", so an option in the folder's place is not taken for a path.
    inv.kind = Invocation::Kind::MissingFolder;
    inv.command = list[0];
  } else {
    inv.kind = Invocation::Kind::Run;
    inv.command = list[0];
    inv.folder = list[1];
    inv.rest.assign(list.begin() + 2, list.end());
  }
  return inv;
}

}  // namespace clarova::cli
