// The console tool's "doublons": the duplicate search of the desktop program over one
// or more folders, each searched to its full depth (hidden items left out), and its
// report — each group with its size, the copy that would be kept (the oldest) and the
// others, then the totals — as text or, with --json, as the report's JSON. It never moves
// anything and never opens the journal.
#pragma once

#include <string>
#include <vector>

#include "cli/language.hpp"
#include "cli/terminal.hpp"

namespace clarova::cli {

// `folder` and every other argument of `rest` but "--json" are the folders searched.
// Exit status 0; 1 when a folder cannot be used (the error line on the error output).
int run_duplicates(const std::string& folder, const std::vector<std::string>& rest, Lang lang, Streams& io);

}  // namespace clarova::cli
