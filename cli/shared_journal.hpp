// The journal the console tool shares with the desktop program: "clarova.sqlite" in the
// same data folder (located, and created when missing, as the desktop program does), so
// that whatever one program records the other lists and can undo. Each connection waits
// for SQLite's lock rather than failing while the desktop program writes.
#pragma once

#include <optional>

#include "cli/language.hpp"
#include "cli/terminal.hpp"
#include "engine/journal/journal.hpp"

namespace clarova::cli {

// The open journal, or nullopt after printing why not on the error output: the data-folder
// text or the journal text, " : " and the error's detail.
std::optional<Journal> open_shared_journal(Lang lang, Streams& io);

}  // namespace clarova::cli
