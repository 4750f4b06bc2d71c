// The page's command channel: window.webkit.messageHandlers.clarova.postMessage(text)
// returns a Promise; the text {command, args} is dispatched and the Promise resolves to
// the JSON envelope of the answer. Short commands answer at once on the main thread,
// long ones from the pool through the main-loop queue.
#include <string>

#include "app/bridge/arguments.hpp"
#include "app/bridge/dispatcher.hpp"
#include "app/window/window_context.hpp"
#include "engine/base/json.hpp"

namespace clarova::app {

namespace {

// One pending reply to the page: the WebKit reply object and the JavaScript context the
// answer text is made in. Main thread only.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* js)
      : reply_(webkit_script_message_reply_ref(reply)), js_(JSC_CONTEXT(g_object_ref(js))) {}
  ~PendingReply() {
    if (reply_ != nullptr) webkit_script_message_reply_return_error_message(reply_, "commande abandonnée");
    release();
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  void answer(const Answer& answer) {
    if (reply_ == nullptr) return;
    const std::string text = dump_json(to_envelope(answer));
    JSCValue* value = jsc_value_new_string(js_, text.c_str());
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
    release();
  }

 private:
  void release() {
    if (reply_ != nullptr) webkit_script_message_reply_unref(reply_);
    if (js_ != nullptr) g_object_unref(js_);
    reply_ = nullptr;
    js_ = nullptr;
  }
  WebKitScriptMessageReply* reply_;
  JSCContext* js_;
};

// The message text: a JSON string as the page sends it, or an object passed directly.
std::string message_text(JSCValue* message) {
  gchar* text = jsc_value_is_string(message) ? jsc_value_to_string(message) : jsc_value_to_json(message, 0);
  std::string out = text != nullptr ? text : "";
  g_free(text);
  return out;
}

gboolean on_command(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto& context = *static_cast<WindowContext*>(data);
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
  PageReply answer = [pending](const Answer& a) { pending->answer(a); };

  if (!context.command_received) {
    context.command_received = true;
    // Checked after this command's answer, so the page's first call completes.
    context.queue->post([&context] { smoke_check(context); });
  }

  auto envelope = parse_arguments(message_text(message));
  if (!envelope) {
    answer(envelope.error());
    return TRUE;
  }
  const Json* command = json::optional(*envelope, "command");
  if (command == nullptr || !command->is_string()) {
    answer(missing_argument("command"));
    return TRUE;
  }
  const std::string name = command->get<std::string>();
  const Json* args_value = json::optional(*envelope, "args");
  const Json args = args_value != nullptr ? *args_value : Json::object();
  if (!args.is_object()) {
    answer(BridgeError{"arguments illisibles : un objet JSON est attendu"});
    return TRUE;
  }
  if (run_native_command(context, name, args, answer)) return TRUE;

  // Sync commands call back before dispatch_async returns (main thread); long ones from
  // a pool thread, so their answer goes through the queue, behind their events.
  auto queue = context.queue;
  const bool sync = is_sync_command(name).value_or(true);
  dispatch_async(context.state, name, args, context.events, [queue, answer, sync](Answer a) {
    if (sync) return answer(a);
    queue->post([answer, a = std::move(a)] { answer(a); });
  });
  return TRUE;
}

}  // namespace

void connect_command_channel(WindowContext& context, WebKitUserContentManager* manager) {
  g_signal_connect(manager, "script-message-with-reply-received::clarova", G_CALLBACK(on_command), &context);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "clarova", nullptr);
}

}  // namespace clarova::app
