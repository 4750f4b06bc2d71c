// Event delivery to the page: each event becomes a call of window.__clarovaEvent(name,
// payload), evaluated on the main thread in the order the events were emitted, the calls
// of events emitted close together evaluated as one script (see MainQueue). Watch events
// also become the desktop's notifications, made on the main thread.
#include <string>

#include "app/window/window_context.hpp"

namespace clarova::app {

namespace {

class WindowEvents final : public EventSink {
 public:
  WindowEvents(std::shared_ptr<MainQueue> queue, WebKitWebView* view) : queue_(std::move(queue)), view_(view) {}

  void emit(std::string_view name, const Json& payload) override {
    // JSON is a JavaScript expression: the name and payload go in as literals. A handler
    // that throws stops neither the other events of its batch nor the report of its error.
    std::string script = "try{window.__clarovaEvent&&window.__clarovaEvent(" + dump_json(Json(std::string(name))) +
                         "," + dump_json(payload) + ")}catch(e){setTimeout(()=>{throw e})}\n";
    queue_->post_text(std::move(script), [view = view_](const std::string& scripts) {
      webkit_web_view_evaluate_javascript(view, scripts.c_str(), static_cast<gssize>(scripts.size()), nullptr, nullptr,
                                          nullptr, nullptr, nullptr);
    });
  }

 private:
  std::shared_ptr<MainQueue> queue_;
  WebKitWebView* view_;  // valid while the queue is open: it is closed before the view goes
};

// Holds nothing of the window itself: watches keep this sink past the window's life, and
// what they emit then dies with the closed queue.
class DesktopEvents final : public EventSink {
 public:
  DesktopEvents(WindowContext& context) : context_(&context), queue_(context.queue), page_(context.page_events) {}

  void emit(std::string_view name, const Json& payload) override {
    page_->emit(name, payload);
    if (name == kWatchEvent) queue_->post([context = context_, payload] { notify_watch(*context, payload); });
  }

 private:
  WindowContext* context_;  // only used by work the queue runs, and it is closed before the context goes
  std::shared_ptr<MainQueue> queue_;
  std::shared_ptr<RelaySink> page_;
};

}  // namespace

SinkPtr make_desktop_events(WindowContext& context) { return std::make_shared<DesktopEvents>(context); }

SinkPtr make_window_events(std::shared_ptr<MainQueue> queue, WebKitWebView* view) {
  return std::make_shared<WindowEvents>(std::move(queue), view);
}

}  // namespace clarova::app
