// The window's Ctrl+Q and Ctrl+W: an accelerator group on the window, which GTK consults before
// the focused web view sees the key.
#include "app/window/shortcuts.hpp"

#include <initializer_list>

namespace clarova::app {

namespace {

gboolean close_window(GtkAccelGroup*, GObject* window, guint, GdkModifierType) {
  gtk_window_close(GTK_WINDOW(window));
  return TRUE;
}

}  // namespace

void add_window_shortcuts(GtkWindow* window) {
  GtkAccelGroup* group = gtk_accel_group_new();
  for (guint key : {GDK_KEY_q, GDK_KEY_w}) {
    gtk_accel_group_connect(group, key, GDK_CONTROL_MASK, GTK_ACCEL_VISIBLE,
                            g_cclosure_new(G_CALLBACK(close_window), nullptr, nullptr));
  }
  gtk_window_add_accel_group(window, group);
  g_object_unref(group);
}

}  // namespace clarova::app
