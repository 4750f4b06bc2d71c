// The page's command channel: window.webkit.messageHandlers.clarova.postMessage(text)
// returns a Promise; the text {command, args} is dispatched and the Promise resolves to
// the JSON envelope of the answer. Short commands answer at once on the main thread,
// long ones from the pool through the main-loop queue.
#include <string>

#include "app/bridge/arguments.hpp"
#include "app/bridge/dispatcher.hpp"
#include "app/window/window_context.hpp"
#include "engine/base/json.hpp"
#include "engine/base/json_ascii.hpp"
#include "engine/platform/large_memory.hpp"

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
    // All ASCII: one byte per character on the way to the page (see json_ascii.hpp). A
    // record's text is written so already; only the rest may need escaping.
    std::string text = envelope_text(answer);
    if (!json::is_ascii(text)) text = json::ascii_only(text);
    // From bytes of known length: some three times faster than from a C string for the
    // tens of megabytes of an analysis or a plan (no length scan, a quicker conversion).
    auto* owned = new std::string(std::move(text));
    GBytes* bytes = g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, owned);
    JSCValue* value = jsc_value_new_string_from_bytes(js_, bytes);
    g_bytes_unref(bytes);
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

// The message text: a JSON string as the page sends it, or an object passed directly. A
// string is taken as bytes of known length: over twice as fast as a C string for the tens
// of megabytes of a plan sent back.
std::string message_text(JSCValue* message) {
  if (jsc_value_is_string(message)) {
    GBytes* bytes = jsc_value_to_string_as_bytes(message);
    gsize size = 0;
    const auto* data = static_cast<const char*>(bytes != nullptr ? g_bytes_get_data(bytes, &size) : nullptr);
    std::string out = data != nullptr ? std::string(data, size) : std::string();
    if (bytes != nullptr) g_bytes_unref(bytes);
    return out;
  }
  gchar* text = jsc_value_to_json(message, 0);
  std::string out = text != nullptr ? text : "";
  g_free(text);
  return out;
}

// Answers the page; after a large answer, the memory its command took goes back to the
// system once the answer is out.
void answer_and_release(const PageReply& answer, Answer a) {
  const bool large = is_large(a);
  answer(a);
  a = Answer();
  if (large) platform::release_freed_memory();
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

  // The arguments stay text: a large record in them is read from it by its command.
  auto request = read_request(message_text(message));
  if (!request) {
    answer(request.error());
    return TRUE;
  }
  const std::string& name = request->command;
  if (context.options.trace_commands) {
    auto path = request->args.string("path");
    g_printerr("commande : %s%s%s\n", name.c_str(), path ? " " : "", path ? path->c_str() : "");
  }
  const std::optional<bool> known = is_sync_command(name);
  // The window's own commands take their (small) arguments as Json.
  if (!known && run_native_command(context, name, request->args.to_json(), answer)) return TRUE;

  // Sync commands call back before dispatch_async returns (main thread); long ones from
  // a pool thread, so their answer goes through the queue, behind their events.
  auto queue = context.queue;
  const bool sync = known.value_or(true);
  dispatch_async(context.state, name, std::move(request->args), context.events, [queue, answer, sync](Answer a) {
    if (sync) return answer_and_release(answer, std::move(a));
    queue->post([answer, a = std::move(a)]() mutable { answer_and_release(answer, std::move(a)); });
  });
  return TRUE;
}

}  // namespace

void connect_command_channel(WindowContext& context, WebKitUserContentManager* manager) {
  g_signal_connect(manager, "script-message-with-reply-received::clarova", G_CALLBACK(on_command), &context);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "clarova", nullptr);
}

}  // namespace clarova::app
