// The engine's messages about single items (undo's "undo.*", recovery's "reprise.*") in
// the console tool's language. French is the engine's own finished text; English and
// Spanish are rebuilt from the message's code and named parameters. A code without a
// text here, or whose parameters do not fill its text, prints the French text.
#pragma once

#include <string>

#include "cli/language.hpp"
#include "engine/base/message.hpp"

namespace clarova::cli {

std::string message_text(Lang lang, const Msg& msg);

}  // namespace clarova::cli
