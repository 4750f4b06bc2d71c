// The window's own keyboard shortcuts: Ctrl+Q and Ctrl+W close it, as in any desktop program.
// Closing goes the ordinary way (the window is destroyed, the main loop ends); a run under way
// is left as a window close leaves it, reconciled by the journal at the next start. The page
// handles its shortcuts itself (Ctrl+F, F5, Escape). Main thread only.
#pragma once

#include <gtk/gtk.h>

namespace clarova::app {

// Attaches the shortcuts to `window`, whatever widget inside it has the focus.
void add_window_shortcuts(GtkWindow* window);

}  // namespace clarova::app
