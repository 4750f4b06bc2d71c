// The console tool's argument handling: `--lang` and its value are removed, then the
// remaining list decides between help, version, a missing folder and a command run.
// The command word and the folder are the first two arguments; the rest belongs to the
// command. "annuler" takes an operation where the others take a folder; "historique"
// takes none. Pure: nothing here prints or reads the environment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace clarova::cli {

struct Invocation {
  enum class Kind {
    HelpForNoArguments,  // help, exit status 1
    HelpRequested,       // --aide, --help or -h: help, exit status 0
    Version,             // --version or -V
    MissingFolder,       // a command without a folder (or "annuler" without an operation)
    Run,
  };
  Kind kind = Kind::HelpForNoArguments;
  std::string command;  // also set for MissingFolder
  std::string folder;   // the operation for "annuler", empty for "historique"
  std::vector<std::string> rest;
};

// The one command word that takes no folder.
inline constexpr std::string_view kHistoryCommand = "historique";

Invocation parse_arguments(const std::vector<std::string>& args);

}  // namespace clarova::cli
