// The console tool's argument handling: `--lang` and its value are removed, then the
// remaining list decides between help, version, a missing folder and a command run.
// The command word and the folder are the first two arguments; the rest belongs to the
// command. Pure: nothing here prints or reads the environment.
#pragma once

#include <string>
#include <vector>

namespace clarova::cli {

struct Invocation {
  enum class Kind {
    HelpForNoArguments,  // help, exit status 1
    HelpRequested,       // --aide, --help or -h: help, exit status 0
    Version,             // --version or -V
    MissingFolder,       // a command without a folder
    Run,
  };
  Kind kind = Kind::HelpForNoArguments;
  std::string command;
  std::string folder;
  std::vector<std::string> rest;
};

Invocation parse_arguments(const std::vector<std::string>& args);

}  // namespace clarova::cli
