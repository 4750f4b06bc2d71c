// Event delivery to the page: each event becomes a call of window.__clarovaEvent(name,
// payload) evaluated on the main thread, in the order the events were emitted.
#include <string>

#include "app/window/window_context.hpp"

namespace clarova::app {

namespace {

class WindowEvents final : public EventSink {
 public:
  WindowEvents(std::shared_ptr<MainQueue> queue, WebKitWebView* view) : queue_(std::move(queue)), view_(view) {}

  void emit(std::string_view name, const Json& payload) override {
    // JSON is a JavaScript expression: the name and payload go in as literals.
    std::string script = "window.__clarovaEvent && window.__clarovaEvent(" + dump_json(Json(std::string(name))) +
                         ", " + dump_json(payload) + ");";
    queue_->post([view = view_, script = std::move(script)] {
      webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                          nullptr, nullptr, nullptr, nullptr);
    });
  }

 private:
  std::shared_ptr<MainQueue> queue_;
  WebKitWebView* view_;  // valid while the queue is open: it is closed before the view goes
};

}  // namespace

SinkPtr make_window_events(std::shared_ptr<MainQueue> queue, WebKitWebView* view) {
  return std::make_shared<WindowEvents>(std::move(queue), view);
}

}  // namespace clarova::app
