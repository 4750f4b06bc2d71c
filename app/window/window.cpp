// The desktop window: the web view on the embedded page, its navigation policy, icons, smoke test.
#include "app/window/window.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "app/resources/app_identity.hpp"
#include "app/resources/content_policy.hpp"
#include "app/resources/embedded_files.hpp"
#include "app/window/page_scheme.hpp"
#include "app/window/shortcuts.hpp"
#include "app/window/window_context.hpp"

namespace clarova::app {

namespace {

constexpr int kWidth = 1180;
constexpr int kHeight = 800;
constexpr int kMinWidth = 900;
constexpr int kMinHeight = 620;
constexpr unsigned kSmokeTestSeconds = 30;

// Gives the caller a reference to release, or null when the file is not embedded or cannot be
// decoded.
GdkPixbuf* icon_pixbuf(std::string_view path) {
  auto file = find_embedded(icon_files, path);
  if (!file) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GdkPixbuf* pixbuf = nullptr;
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(file->body.data()), file->body.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    // The loader owns its pixbuf; without this extra reference the image would go with the loader
    // below.
    if (pixbuf != nullptr) g_object_ref(pixbuf);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
  return pixbuf;
}

void set_icons(GtkWindow* window) {
  GList* icons = nullptr;
  for (const char* path : {"/zev-clarova-32.png", "/zev-clarova-128.png", "/zev-clarova-256.png"}) {
    // An icon that cannot be loaded is skipped; with none at all the list stays null, which GLib
    // takes as an empty list.
    if (GdkPixbuf* pixbuf = icon_pixbuf(path)) icons = g_list_append(icons, pixbuf);
  }
  gtk_window_set_icon_list(window, icons);
  gtk_window_set_default_icon_list(icons);
  g_list_free_full(icons, g_object_unref);
}

bool is_page_address(const std::string& uri) { return uri.starts_with(std::string(kPageOrigin) + "/"); }

// Only the embedded page may be shown. A link the user follows to the web opens in the
// browser; every other navigation (other schemes, frames, scripted redirects) is refused.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  // FALSE leaves the choice to WebKit's default handling. A response decision carries no
  // navigation action, so it must leave before the cast below.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto& context = *static_cast<WindowContext*>(data);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // Only navigation in the view itself is accepted. A request for a new window falls through even
  // for a page address, and is ignored.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_page_address(uri)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  const bool web = uri.starts_with("https://") || uri.starts_with("http://");
  if (web && webkit_navigation_action_is_user_gesture(action)) (void)context.state.shell().open_address(uri);
  // Reached whether or not the browser was asked: a clicked https link opens there and is still
  // refused here, so the view stays on the page.
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  auto& context = *static_cast<WindowContext*>(data);
  context.page_loaded = true;
  smoke_check(context);
}

// In a smoke test a lost web process ends the run with 1 at once instead of after the 30 second
// timer; otherwise the loop goes on.
gboolean on_web_process_gone(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  auto& context = *static_cast<WindowContext*>(data);
  if (context.options.smoke_test) {
    context.exit_status = 1;
    gtk_main_quit();
  }
  return FALSE;
}

void on_window_destroyed(GtkWidget*, gpointer data) {
  auto& context = *static_cast<WindowContext*>(data);
  // Tells run_window that the widget is already gone, so it does not destroy it a second time.
  context.window = nullptr;
  gtk_main_quit();
}

gboolean on_smoke_timeout(gpointer data) {
  auto& context = *static_cast<WindowContext*>(data);
  context.exit_status = 1;
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

// GLib calls this from the main loop, not inside the signal handler, so GTK may be used. The
// source is kept because run_window removes it by its id after the loop.
gboolean on_stop_signal(gpointer) {
  gtk_main_quit();
  return G_SOURCE_CONTINUE;
}

}  // namespace

// The load and the first command each set their flag before a call here, so whichever comes last
// ends the test, in either order.
void smoke_check(WindowContext& context) {
  if (context.options.smoke_test && context.page_loaded && context.command_received) {
    context.exit_status = 0;
    gtk_main_quit();
  }
}

namespace {

// The web view on the embedded page and the window around it, not shown yet.
bool create_window(WindowContext& context) {
  WebKitWebContext* web_context = webkit_web_context_new();
  register_page_scheme(web_context);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  const std::string policy(kContentSecurityPolicy);
  context.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context, "user-content-manager",
                                              content, "default-content-security-policy", policy.c_str(), nullptr));
  g_object_unref(content);
  g_object_unref(web_context);
  if (context.view == nullptr) return false;

  WebKitSettings* settings = webkit_web_view_get_settings(context.view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);

  context.page_events->attach(make_window_events(context.queue, context.view));
  connect_command_channel(context, webkit_web_view_get_user_content_manager(context.view));
  g_signal_connect(context.view, "decide-policy", G_CALLBACK(on_decide_policy), &context);
  g_signal_connect(context.view, "load-changed", G_CALLBACK(on_load_changed), &context);
  g_signal_connect(context.view, "web-process-terminated", G_CALLBACK(on_web_process_gone), &context);

  context.window = gtk_application_window_new(context.application);
  GtkWindow* window = GTK_WINDOW(context.window);
  gtk_window_set_title(window, std::string(kProductName).c_str());
  gtk_window_set_default_size(window, kWidth, kHeight);
  gtk_widget_set_size_request(GTK_WIDGET(context.view), kMinWidth, kMinHeight);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(window, TRUE);
  gtk_window_set_role(window, "main");
  set_icons(window);
  add_window_shortcuts(window);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(context.view));
  // Started in the background, closing the window goes back to watching only.
  if (context.options.background)
    g_signal_connect(window, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroyed), &context);
  webkit_web_view_load_uri(context.view, kPageStart);
  return true;
}

void on_activate(GApplication*, gpointer data) { show_window(*static_cast<WindowContext*>(data)); }

// `zev-clarova FOLDER` here or in a later start, or a file manager's "open with".
void on_open(GApplication*, GFile** files, gint count, const gchar*, gpointer data) {
  auto& context = *static_cast<WindowContext*>(data);
  char* path = count > 0 ? g_file_get_path(files[0]) : nullptr;
  if (path != nullptr) open_folder(context, path);
  else show_window(context);  // not a local folder: nothing to analyse
  g_free(path);
}

// Hands the start's wish to the instance already running, and waits until it is sent.
void hand_over(GApplication* application, const WindowOptions& options) {
  if (options.folder) {
    GFile* file = g_file_new_for_path(options.folder->c_str());
    g_application_open(application, &file, 1, "");
    g_object_unref(file);
  } else if (!options.background) {
    g_application_activate(application);
  }
  if (GDBusConnection* bus = g_application_get_dbus_connection(application))
    (void)g_dbus_connection_flush_sync(bus, nullptr, nullptr);
}

}  // namespace

void show_window(WindowContext& context) {
  if (context.window == nullptr && !create_window(context)) {
    context.exit_status = 1;
    context.failure = "la vue web n'a pas pu être créée";
    if (gtk_main_level() > 0) gtk_main_quit();  // else the loop is not started at all
    return;
  }
  gtk_widget_show_all(context.window);
  gtk_window_present(GTK_WINDOW(context.window));
}

void open_folder(WindowContext& context, const std::string& folder) {
  context.state.hand_in_folder(folder);
  context.events->emit(kOpenEvent, Json::object());
  show_window(context);
}

WindowOutcome run_window(AppState& state, const WindowOptions& options) {
  g_set_prgname(std::string(kProgramName).c_str());
  g_set_application_name(std::string(kProductName).c_str());
  if (!gtk_init_check(nullptr, nullptr)) return {1, "aucun affichage graphique disponible"};

  // One running program per session: a later start only hands over. The smoke test is
  // its own program whatever else runs.
  const auto flags =
      static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_OPEN | (options.smoke_test ? G_APPLICATION_NON_UNIQUE : 0));
  GtkApplication* application = gtk_application_new(std::string(kIdentifier).c_str(), flags);
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(application), nullptr, &error)) {
    std::string cause = error != nullptr ? error->message : "enregistrement refusé";
    g_clear_error(&error);
    g_object_unref(application);
    return {1, cause};
  }
  if (g_application_get_is_remote(G_APPLICATION(application))) {
    hand_over(G_APPLICATION(application), options);
    // Not released: this process ends now, and GApplication leaves the bus cleanly only
    // from g_application_run (releasing it here only earns a warning).
    return {0, {}};
  }

  WindowContext context(state, options);
  context.application = application;
  context.events = make_desktop_events(context);
  context.state.attach_restored_watch_events(context.events);
  add_notification_actions(context);
  g_signal_connect(application, "activate", G_CALLBACK(on_activate), &context);
  g_signal_connect(application, "open", G_CALLBACK(on_open), &context);

  guint smoke_timer = 0;
  if (options.smoke_test) smoke_timer = g_timeout_add_seconds(kSmokeTestSeconds, on_smoke_timeout, &context);
  const guint sigint = g_unix_signal_add(SIGINT, on_stop_signal, nullptr);
  const guint sigterm = g_unix_signal_add(SIGTERM, on_stop_signal, nullptr);

  if (options.folder) open_folder(context, *options.folder);
  else if (!options.background) show_window(context);
  if (context.failure.empty()) gtk_main();

  g_source_remove(sigint);
  g_source_remove(sigterm);
  (void)smoke_timer;  // no main loop runs any more: the timer can no longer fire
  context.queue->close();
  // Nothing may reach the page or the desktop once the loop has ended.
  context.page_events->attach(nullptr);
  context.state.attach_restored_watch_events(nullptr);
  // Workers still running see the cancellation flags set by the state and stop soon;
  // their events and answers go nowhere now that the queue is closed.
  if (context.window != nullptr) {
    g_signal_handlers_disconnect_by_data(context.window, &context);
    gtk_widget_destroy(context.window);
  }
  g_signal_handlers_disconnect_by_data(application, &context);
  g_object_unref(application);
  return {context.exit_status, context.failure};
}

}  // namespace clarova::app
