// The window's keyboard shortcuts on a real GTK window (under Xvfb in the test run): Ctrl+Q and
// Ctrl+W ask the window to close, as its close button does; other keys leave it alone.
#include "app/window/shortcuts.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "support/cannot_run.hpp"

namespace clarova::app {
namespace {

gboolean note_close_request(GtkWidget*, GdkEvent*, gpointer asked) {
  *static_cast<bool*>(asked) = true;
  return TRUE;  // the test keeps the window
}

// Whether the key asked `window` to close, once GTK has delivered what it queued.
bool asks_to_close(guint key, GdkModifierType modifiers) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  bool asked = false;
  g_signal_connect(window, "delete-event", G_CALLBACK(note_close_request), &asked);
  add_window_shortcuts(GTK_WINDOW(window));
  gtk_widget_show(window);
  gtk_accel_groups_activate(G_OBJECT(window), key, modifiers);
  for (int turn = 0; turn < 100 && !asked; ++turn) g_main_context_iteration(nullptr, FALSE);
  gtk_widget_destroy(window);
  return asked;
}

TEST(WindowShortcutsTest, ControlQAndControlWCloseTheWindowOtherKeysDoNot) {
  if (!gtk_init_check(nullptr, nullptr)) {
    CLAROVA_CANNOT_RUN("no display for a GTK window (run under xvfb-run)");
    return;
  }
  struct Case {
    guint key;
    GdkModifierType modifiers;
    bool closes;
  };
  for (const Case& c : {Case{GDK_KEY_q, GDK_CONTROL_MASK, true}, Case{GDK_KEY_w, GDK_CONTROL_MASK, true},
                        Case{GDK_KEY_q, GdkModifierType(0), false}, Case{GDK_KEY_f, GDK_CONTROL_MASK, false},
                        Case{GDK_KEY_F5, GdkModifierType(0), false}}) {
    EXPECT_EQ(asks_to_close(c.key, c.modifiers), c.closes) << gdk_keyval_name(c.key) << " " << c.modifiers;
  }
}

}  // namespace
}  // namespace clarova::app
