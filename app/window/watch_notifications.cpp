// The desktop's notifications of watched folders (GNotification, which speaks the
// freedesktop notification service or the desktop's own). One per folder at a time: a
// later change of the same folder replaces its notice. Clicking it, or its button, runs
// the application's "open-folder" action, which opens the folder's preview.
#include <gio/gio.h>

#include <algorithm>
#include <string>

#include "app/shell/watch_notice.hpp"
#include "app/window/window_context.hpp"

namespace clarova::app {

namespace {

constexpr const char* kOpenFolderAction = "open-folder";

// The place of `folder` in the list of notified folders, added when new.
guint32 folder_number(WindowContext& context, const std::string& folder) {
  auto& folders = context.notified_folders;
  auto found = std::ranges::find(folders, folder);
  if (found == folders.end()) found = folders.insert(folders.end(), folder);
  return static_cast<guint32>(found - folders.begin());
}

void on_open_folder(GSimpleAction*, GVariant* parameter, gpointer data) {
  auto& context = *static_cast<WindowContext*>(data);
  const guint32 number = g_variant_get_uint32(parameter);
  if (number >= context.notified_folders.size()) return;
  open_folder(context, context.notified_folders[number]);
}

bool window_in_front(const WindowContext& context) {
  return context.window != nullptr && gtk_widget_get_visible(context.window) &&
         gtk_window_is_active(GTK_WINDOW(context.window));
}

std::optional<std::string> stored_language(AppState& state) {
  auto value = state.with_journal([](Journal& journal) { return journal.get_setting("langue"); });
  if (!value || !*value) return std::nullopt;
  return **value;
}

}  // namespace

void add_notification_actions(WindowContext& context) {
  GSimpleAction* action = g_simple_action_new(kOpenFolderAction, G_VARIANT_TYPE_UINT32);
  g_signal_connect(action, "activate", G_CALLBACK(on_open_folder), &context);
  g_action_map_add_action(G_ACTION_MAP(context.application), G_ACTION(action));
  g_object_unref(action);
}

void notify_watch(WindowContext& context, const Json& payload) {
  if (!payload.is_object() || !payload.contains("path") || !payload["path"].is_string()) return;
  // The page shows its own banner when it is in front.
  if (window_in_front(context)) return;
  const std::string folder = payload["path"].get<std::string>();
  const std::uint64_t count = payload.contains("changed_files") && payload["changed_files"].is_number_unsigned()
                                  ? payload["changed_files"].get<std::uint64_t>()
                                  : 0;
  const WatchNotice notice = watch_notice(folder, count, stored_language(context.state));
  const guint32 number = folder_number(context, folder);

  GNotification* notification = g_notification_new(notice.title.c_str());
  g_notification_set_body(notification, notice.body.c_str());
  const std::string action = std::string("app.") + kOpenFolderAction;
  g_notification_set_default_action_and_target(notification, action.c_str(), "u", number);
  g_notification_add_button_with_target(notification, notice.action.c_str(), action.c_str(), "u", number);
  const std::string id = "surveillance-" + std::to_string(number);
  g_application_send_notification(G_APPLICATION(context.application), id.c_str(), notification);
  g_object_unref(notification);
}

}  // namespace clarova::app
