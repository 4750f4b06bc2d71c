// What the window's callbacks share: the state, the main-loop queue, the GTK widgets and
// the smoke-test bookkeeping. Lives on run_window's stack for the whole main loop; only
// the main thread touches it, except `queue` and `events`, which workers use.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bridge/answer.hpp"
#include "app/bridge/event_sink.hpp"
#include "app/bridge/relay_sink.hpp"
#include "app/state/app_state.hpp"
#include "app/window/main_queue.hpp"
#include "app/window/window.hpp"

namespace clarova::app {

struct WindowContext {
  WindowContext(AppState& state, WindowOptions options)
      : state(state), options(std::move(options)), queue(std::make_shared<MainQueue>()) {}

  AppState& state;
  WindowOptions options;
  std::shared_ptr<MainQueue> queue;
  // Where commands and watches send their events: the page (once it exists) and, for
  // the watch events, the desktop's notifications.
  SinkPtr events;
  // The page's share of `events`: nothing until the web view exists.
  std::shared_ptr<RelaySink> page_events = std::make_shared<RelaySink>();
  GtkApplication* application = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  // The folders notifications were sent for; a notification's action names its folder by
  // its place here, so that nothing but the folder's name and count leaves the program.
  std::vector<std::string> notified_folders;

  bool page_loaded = false;
  bool command_received = false;
  int exit_status = 0;
  std::string failure;  // why the window could not be made, when it could not
};

// Answers on the main thread to the page's pending call.
using PageReply = std::function<void(const Answer&)>;

// The bridge-only commands ("plugin:dialog|open", "plugin:dialog|save", "plugin:clipboard|write_text",
// "plugin:clipboard|read_text"); false when `command` is not one of them.
bool run_native_command(WindowContext& context, std::string_view command, const Json& args, PageReply reply);

// Connects the "clarova" message handler of the web view's content manager.
void connect_command_channel(WindowContext& context, WebKitUserContentManager* manager);

// The sink that evaluates window.__clarovaEvent(name, payload) in the page.
SinkPtr make_window_events(std::shared_ptr<MainQueue> queue, WebKitWebView* view);

// Smoke test: quit with status 0 once both the page load and a first command happened.
void smoke_check(WindowContext& context);

// Creates the window and its web view on first use, then shows it and brings it forward.
void show_window(WindowContext& context);

// Hands `folder` to the page (AppState::hand_in_folder and "clarova://open") and shows
// the window.
void open_folder(WindowContext& context, const std::string& folder);

// The sink of `events`: everything to `page_events`, and each watch event also to
// notify_watch on the main thread.
SinkPtr make_desktop_events(WindowContext& context);

// Registers the application's "open-folder" action, the one notifications name.
void add_notification_actions(WindowContext& context);

// Tells the desktop that a watched folder changed (a GNotification with the folder's
// display name and count, whose action opens its preview), unless the window is in
// front already; a later notice of the same folder replaces the one before.
void notify_watch(WindowContext& context, const Json& payload);

}  // namespace clarova::app
