// Printing helpers every console command shares: a message filled with its named values,
// and an engine error as "Erreur : <short text>" on the error output.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cli/language.hpp"
#include "cli/messages.hpp"
#include "cli/terminal.hpp"
#include "engine/base/error.hpp"

namespace clarova::cli {

// The text of `key` in `lang` with every "{name}" replaced by its value.
std::string filled(Lang lang, Text key, const std::vector<std::pair<std::string, std::string>>& values);

// Prints the error text, " : " and the short text of `error` on the error output; answers
// the exit status 1.
int report_error(Lang lang, Streams& io, const EngineError& error);

}  // namespace clarova::cli
