// What the window's callbacks share: the state, the main-loop queue, the GTK widgets and
// the smoke-test bookkeeping. Lives on run_window's stack for the whole main loop; only
// the main thread touches it, except `queue` and `events`, which workers use.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "app/bridge/answer.hpp"
#include "app/bridge/event_sink.hpp"
#include "app/state/app_state.hpp"
#include "app/window/main_queue.hpp"
#include "app/window/window.hpp"

namespace clarova::app {

struct WindowContext {
  AppState& state;
  WindowOptions options;
  std::shared_ptr<MainQueue> queue;
  SinkPtr events;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;

  bool page_loaded = false;
  bool command_received = false;
  int exit_status = 0;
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

}  // namespace clarova::app
