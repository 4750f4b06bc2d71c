// Start-up of the desktop program, before any window or server exists: resolve the data
// folder and the journal file, open the journal, reconcile interrupted operations, then
// build the one AppState. A failure names the step ("dossier de données inaccessible",
// "journal illisible") and its cause; the caller prints both and exits with status 1.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "app/state/app_state.hpp"

namespace clarova::app {

struct StartupFailure {
  std::string message;  // the step that failed, in the program's words
  std::string cause;    // the engine error's display text
};

std::expected<std::unique_ptr<AppState>, StartupFailure> start_up(std::unique_ptr<DesktopShell> shell);

// "message : cause", as printed on the error output.
std::string describe(const StartupFailure& failure);

}  // namespace clarova::app
