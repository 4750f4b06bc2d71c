// The desktop window: one GTK window whose whole content is a WebKit web view showing
// the embedded page under the "zev" scheme, with the command channel ("clarova" script
// message handler with reply), event delivery, the folder picker and the clipboard.
// Runs the GTK main loop on the calling (main) thread until the window closes.
#pragma once

#include <string>

#include "app/state/app_state.hpp"

namespace clarova::app {

struct WindowOptions {
  // Exit 0 as soon as the page has loaded and invoked its first command; 1 after 30 s.
  bool smoke_test = false;
};

struct WindowOutcome {
  int exit_status = 0;
  std::string failure;  // the cause when the window could not start; empty otherwise
};

WindowOutcome run_window(AppState& state, const WindowOptions& options);

}  // namespace clarova::app
