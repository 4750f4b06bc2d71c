// Every text the console tool prints, in its three languages: the message table, the
// help texts and the version line. Placeholders are named ("{ok}") and replaced by
// `fill_named`. Engine errors print their short texts (engine/error.hpp).
#pragma once

#include <string>
#include <string_view>

#include "cli/language.hpp"

namespace clarova::cli {

enum class Text {
  MissingFolder,
  Error,
  PreviewOnly,
  UnknownCommand,
  DataFolder,
  Journal,
  RunCounts,
  Operation,
  Blocked,
  PlanCounts,
  SearchCounts,
  CapReached,
};

std::string_view text(Lang lang, Text key);
// The whole help, each line ending with a line feed.
std::string help_text(Lang lang);
std::string version_text();

}  // namespace clarova::cli
