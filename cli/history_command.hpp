// "historique": the operations of the shared journal, newest first (at most as many as
// the desktop program's history reads by default), one line each — id, local date and
// time, label, status, counts, and whether it can still be undone — or with `--json`
// the operation summaries as the desktop program receives them. Reads only.
#pragma once

#include <string>
#include <vector>

#include "cli/language.hpp"
#include "cli/terminal.hpp"

namespace clarova::cli {

// `args` are the command's own arguments (after the command word). Answers the exit
// status: 0, or 1 when the journal cannot be opened or read.
int run_history(const std::vector<std::string>& args, Lang lang, Streams& io);

}  // namespace clarova::cli
