// How the console tool names a journalled operation and its state in the chosen language:
// the label by the operation's kind with the name of the folder it worked on (as the
// desktop program's history shows it), and the status word.
#pragma once

#include <string>
#include <string_view>

#include "cli/language.hpp"
#include "engine/journal/journal_records.hpp"

namespace clarova::cli {

// "Rangement de Bureau", "Tidying of Bureau", … for a tidying of …/Bureau.
std::string operation_label(Lang lang, const OperationSummary& operation);
// "terminée", "completed", "terminada", …
std::string_view status_text(Lang lang, OperationStatus status);

}  // namespace clarova::cli
