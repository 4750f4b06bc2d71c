// The desktop window: one GTK window whose whole content is a WebKit web view showing
// the embedded page under the "zev" scheme, with the command channel ("clarova" script
// message handler with reply), event delivery, the folder picker and the clipboard.
// The program is a single-instance GtkApplication: a second start hands its folder (or
// just its wish to see the window) to the one running and ends. Watched folders that
// change are told to the desktop as notifications. Runs the GTK main loop on the
// calling (main) thread until the window closes (or, started in the background, until
// the process is stopped).
#pragma once

#include <optional>
#include <string>

#include "app/state/app_state.hpp"

namespace clarova::app {

struct WindowOptions {
  // Exit 0 as soon as the page has loaded and invoked its first command; 1 after 30 s.
  // Never hands over to a running instance.
  bool smoke_test = false;
  // Start hidden, only watching, until a notification or a new start shows the window;
  // closing the window then hides it again.
  bool background = false;
  // The folder whose analysis and preview the page opens (absolute, as given).
  std::optional<std::string> folder;
  // Writes each command the page sends ("commande : NAME [PATH]") to the error output.
  bool trace_commands = false;
};

struct WindowOutcome {
  int exit_status = 0;
  std::string failure;  // the cause when the window could not start; empty otherwise
};

WindowOutcome run_window(AppState& state, const WindowOptions& options);

}  // namespace clarova::app
