// The served mode's routes (page files, "/ipc/<command>", "/events") and its start and stop.
#include "app/served/served_mode.hpp"

#include <httplib.h>

#include <chrono>

#include "app/bridge/arguments.hpp"
#include "app/bridge/dispatcher.hpp"
#include "app/resources/content_policy.hpp"
#include "app/resources/embedded_files.hpp"
#include "app/served/access_guard.hpp"
#include "app/served/event_stream.hpp"
#include "app/served/front_door.hpp"
#include "engine/platform/large_memory.hpp"

namespace clarova::app {

// The library's server, used for what it does with one request whose head the front
// door has read (parse, route, answer); the front door owns the sockets.
class RequestProcessor final : public httplib::Server {
 public:
  // One request of `stream`; false when the connection must end after it.
  bool answer(httplib::Stream& stream, bool close) {
    bool closed_by_client = false;
    const bool answered = process_request(stream, close, closed_by_client, nullptr);
    return answered && !closed_by_client;
  }
  // The library ends streamed answers (event streams, large answers) once its listening
  // socket is gone. It never listens here, so it is told of the front door's socket while
  // that serves, and of none once the server stops.
  void set_listening(int fd) { svr_sock_ = fd; }
};

namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";

constexpr int kKeepAliveMs = 15'000;
constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;
constexpr std::string_view kBridgeOnlyPrefix = "plugin:";

void plain(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text, "text/plain; charset=utf-8");
}

std::optional<std::string> header(const httplib::Request& req, const char* name) {
  if (!req.has_header(name)) return std::nullopt;
  return req.get_header_value(name);
}

// The request body, read into a string of its announced length at once: an analysis sent
// back is tens of megabytes, and growing a string that large step by step costs more than
// reading it. Nullopt when it could not be read (the library has set the status).
std::optional<std::string> request_body(const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& read_body) {
  std::string body;
  const auto announced = req.get_header_value<std::uint64_t>("Content-Length");
  if (announced > 0 && announced <= kMaxBodyBytes) {
    body.reserve(announced);
    platform::prefer_huge_pages(body.data(), body.capacity());
  }
  const bool read = read_body([&body](const char* data, std::size_t size) {
    body.append(data, size);
    return true;
  });
  if (!read) {
    if (res.status == -1) plain(res, 400, "requête illisible");
    return std::nullopt;
  }
  return body;
}

// A large answer, written from its text as it is; once written (and the response gone),
// the memory the command took goes back to the system.
// A record written as text; a kept one names itself in X-Clarova-Kept (see KeptAnalysis).
void send_large(httplib::Response& res, JsonText answer) {
  if (!answer.kept.empty()) res.set_header("X-Clarova-Kept", answer.kept);
  auto owned = std::make_shared<std::string>(std::move(answer.text));
  const std::string* written = owned.get();
  res.status = 200;
  res.set_content_provider(
      written->size(), kJsonType,
      [written](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return sink.write(written->data() + offset, length);
      },
      [owned](bool) mutable {
        owned.reset();
        platform::release_freed_memory();
      });
}

}  // namespace

ServedMode::ServedMode(AppState& state, std::string token)
    : state_(state),
      token_(std::move(token)),
      events_(std::make_shared<EventStreams>()),
      server_(std::make_unique<RequestProcessor>()),
      front_door_(std::make_unique<FrontDoor>(
          [this](const RequestHead& head) { return admit(head, port_, token_); },
          [this](httplib::Stream& stream, bool close) { return server_->answer(stream, close); })) {
  install_routes();
  state_.attach_restored_watch_events(events_);
}

ServedMode::~ServedMode() { stop(); }

Result<int> ServedMode::bind(int port) {
  auto listener = Socket::listen_loopback(port);
  if (!listener) return fail(listener.error());
  std::string ip;
  listener->local(ip, port_);
  listener_ = std::move(*listener);
  return port_;
}

bool ServedMode::serve() {
  {
    std::lock_guard lock(lifecycle_);
    if (stopped_) return true;
    if (!listener_.is_open()) return false;
    server_->set_listening(listener_.fd());
  }
  return front_door_->run(std::move(listener_));
}

void ServedMode::stop() {
  {
    std::lock_guard lock(lifecycle_);
    stopped_ = true;
    server_->set_listening(-1);
  }
  events_->close();
  front_door_->stop();
}

std::string ServedMode::address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/#token=" + token_; }

void ServedMode::install_routes() {
  server_->set_payload_max_length(kMaxBodyBytes);
  // What the answers say of keeping the connection is what the front door does.
  const auto& limits = front_door_->limits();
  server_->set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.keep_alive_time).count());
  server_->set_keep_alive_max_count(limits.max_requests_per_connection);

  server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    const std::string host = req.get_header_value("Host");
    if (!host_allowed(host, port_) || !origin_allowed(header(req, "Origin"), host)) {
      plain(res, 403, "accès refusé");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  server_->Post(R"(/ipc/(.+))",
                [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read_body) {
                  if (!token_matches(req.get_header_value("X-Clarova-Token"), token_))
                    return plain(res, 401, "jeton absent ou invalide");
                  const std::string command = req.matches[1];
                  if (command.starts_with(kBridgeOnlyPrefix))
                    return plain(res, 400, "fonction indisponible dans le navigateur : " + command);
                  const auto sync = is_sync_command(command);
                  if (!sync) return plain(res, 404, unknown_command(command).text);
                  auto body = request_body(req, res, read_body);
                  if (!body) return;
                  // The arguments stay text: a large record in them is read from it by its command.
                  auto args = read_arguments(*body);
                  body.reset();
                  if (!args) return plain(res, 400, args.error().text);

                  Answer answer;
                  {
                    std::unique_lock sync_lock(sync_commands_, std::defer_lock);
                    if (*sync) sync_lock.lock();
                    // The streams go in shared, not borrowed: a watch keeps the sink of the command
                    // that started it after the answer, possibly longer than this server.
                    answer = dispatch(state_, command, std::move(*args), events_);
                  }
                  // Answers go uncompressed: they travel over loopback only, and the library's Brotli
                  // encoder takes seconds on the megabytes of a large analysis. The library compresses
                  // exactly "application/json", so naming the charset keeps these answers as they are.
                  if (std::holds_alternative<JsonText>(answer)) {
                    send_large(res, std::move(std::get<JsonText>(answer)));
                  } else if (const Json* value = std::get_if<Json>(&answer)) {
                    const bool large = is_large(answer);
                    std::string text = dump_json(*value);
                    answer = Answer();  // the document goes before its text is sent
                    if (large) {
                      send_large(res, JsonText{std::move(text), {}});
                    } else {
                      res.status = 200;
                      res.set_content(std::move(text), kJsonType);
                    }
                  } else if (const EngineError* error = std::get_if<EngineError>(&answer)) {
                    res.status = 422;
                    res.set_content(dump_json(to_json(*error)), kJsonType);
                  } else {
                    plain(res, 400, std::get<BridgeError>(answer).text);
                  }
                });

  server_->Get("/events", [this](const httplib::Request& req, httplib::Response& res) {
    if (!token_matches(req.get_param_value("token"), token_)) return plain(res, 401, "jeton absent ou invalide");
    auto client = events_->connect();
    // 204 tells a browser's EventSource not to reconnect to a server that is stopping.
    if (!client && events_->closed()) return void(res.status = 204);
    if (!client) return plain(res, 503, "trop de flux d'événements ouverts");
    res.set_header("Cache-Control", "no-store");
    res.set_chunked_content_provider(
        "text/event-stream",
        [events = events_, client = *client](std::size_t, httplib::DataSink& sink) {
          auto text = events->next(client, kKeepAliveMs);
          if (!text) {
            sink.done();
            return false;
          }
          return sink.is_writable() && sink.write(text->data(), text->size());
        },
        [events = events_, client = *client](bool) { events->disconnect(client); });
  });

  server_->Get(R"(/.*)", [](const httplib::Request& req, httplib::Response& res) {
    auto file = find_embedded(page_files, req.path);
    if (!file) return plain(res, 404, "introuvable");
    res.status = 200;
    res.set_header("Content-Security-Policy", std::string(kContentSecurityPolicy));
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Cache-Control", "no-cache");
    res.set_content(std::move(file->body), file->mime);
  });
}

}  // namespace clarova::app
