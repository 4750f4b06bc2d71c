// "annuler <id>|dernier": undoes one operation of the shared journal with the engine's
// undo, the one the desktop program calls. `dernier` is the newest operation the desktop
// program would offer to undo. Before it, work that a process cut short is settled as the
// desktop program does at its start (its notes go to the error output); an operation a
// live process is running — the desktop program, say — is refused by the undo itself,
// which holds the operation's lock for its whole run.
//
// Prints the operation and the counts of items put back, left in place and failed, then
// every message of the undo on the error output. Exit status 0 when everything was put
// back; 1 when anything was left or failed, when the id is unknown or has nothing left to
// undo, or when the journal cannot be used.
#pragma once

#include <string>

#include "cli/language.hpp"
#include "cli/terminal.hpp"

namespace clarova::cli {

// The word that asks for the newest operation that can be undone.
inline constexpr std::string_view kLastOperation = "dernier";

int run_undo(const std::string& which, Lang lang, Streams& io);

}  // namespace clarova::cli
