// Fuzz target: the served mode's request checks, without a socket. The handler itself
// lives inside the HTTP server, so this drives the pure functions it is made of, in
// its order: Host and Origin (pre-routing), the token, the command name taken from
// "/ipc/<command>", the body through read_arguments, and the event stream's framing
// of what a command emits; the body also goes through read_request, as the window reads
// its messages. The input is lines: port, Host, Origin ("-" for none), offered token,
// command, then the body; the whole input is also read as a request's head off the wire.
// Each check is compared with what it promises: the readers of request texts with what
// parse_arguments reads.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/bridge/answer.hpp"
#include "app/bridge/arguments.hpp"
#include "app/bridge/dispatcher.hpp"
#include "app/served/access_guard.hpp"
#include "app/served/event_stream.hpp"
#include "app/served/request_head.hpp"
#include "engine/base/json.hpp"

namespace {

using namespace clarova;
using namespace clarova::app;

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "fuzz_served: %s\n", what.c_str());
  std::abort();
}

// The next line of `rest` (all of it when there is no line break).
std::string_view next_line(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

const std::string& expected_token() {
  static const std::string token = [] {
    std::string made = new_token();
    if (made.size() != 64 || made.find_first_not_of("0123456789abcdef") != std::string::npos)
      fault("a token that is not 64 hex digits: " + made);
    return made;
  }();
  return token;
}

void check_host_and_origin(std::string_view host, int port, const std::optional<std::string>& origin) {
  const std::string suffix = ":" + std::to_string(port);
  const bool loopback = host == "127.0.0.1" + suffix || host == "localhost" + suffix;
  if (host_allowed(host, port) != loopback) fault("host_allowed disagrees for " + std::string(host));
  const bool same_origin = !origin || *origin == "http://" + std::string(host);
  if (origin_allowed(origin, host) != same_origin) fault("origin_allowed disagrees for " + origin.value_or("-"));
}

void check_token(std::string_view offered) {
  const std::string& expected = expected_token();
  if (token_matches(offered, expected) != (offered == expected)) fault("token_matches disagrees");
  if (token_matches(offered, "")) fault("an empty expected token matched");
  if (!offered.empty() && !token_matches(offered, offered)) fault("a token does not match itself");
}

// What the stream writes for an event: one "event:" line, one "data:" line, a blank
// line. A payload's own line breaks would split the event, so none may appear.
void check_event(EventStreams& streams, const Json& payload) {
  const std::string framed = EventStreams::format("clarova://progress", payload);
  const std::string head = "event: clarova://progress\ndata: ";
  if (!framed.starts_with(head) || !framed.ends_with("\n\n")) fault("an event framed wrongly: " + framed);
  const std::string_view data(framed.data() + head.size(), framed.size() - head.size() - 2);
  if (data.find('\n') != std::string_view::npos || data.find('\r') != std::string_view::npos)
    fault("an event's data holds a line break: " + framed);

  auto client = streams.connect();
  if (!client) fault("no event stream could connect");
  streams.emit("clarova://progress", payload);
  const auto greeting = streams.next(*client, 0);
  const auto event = streams.next(*client, 0);
  if (!greeting || !event) fault("a connected stream ended");
  if (*greeting == framed) fault("the stream did not open with its greeting");
  if (*event != framed) fault("the stream wrote another event than the one emitted");
  streams.disconnect(*client);
}

// The window's message read as the page sends it: what read_request must give, worked out
// from the same text read whole by parse_arguments.
void check_request(std::string_view text, const Decoded<Json>& whole) {
  const auto request = read_request(text);
  const bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
  std::optional<BridgeError> refusal;
  std::string command;
  Json args = Json::object();
  if (blank) {
    refusal = missing_argument("command");
  } else if (!whole) {
    refusal = whole.error();
  } else {
    const Json* name = json::optional(*whole, "command");
    const Json* given = json::optional(*whole, "args");
    if (name == nullptr || !name->is_string()) refusal = missing_argument("command");
    else if (given != nullptr && !given->is_object()) refusal = parse_arguments("[]").error();  // not an object
    else command = name->get<std::string>();
    if (given != nullptr) args = *given;
  }
  if (request.has_value() == refusal.has_value()) fault("read_request accepts or refuses another message");
  if (!request) {
    if (request.error() != *refusal)
      fault("read_request refuses with another text: " + request.error().text + " / " + refusal->text);
    return;
  }
  if (request->command != command) fault("read_request reads another command: " + request->command);
  if (request->args.to_json() != args) fault("read_request reads other arguments");
}

// The whole input read as the front door reads a request's head off a connection: where
// the head ends lies within what was received, and a head that parses is admitted or
// refused without a fault.
void check_head(std::string_view received, int port) {
  const auto length = head_length(received);
  if (!length) return;
  if (*length == 0 || *length > received.size()) fault("a head that ends outside what was received");
  const auto head = parse_head(received.substr(0, *length));
  if (!head) return;
  (void)announced_body(*head);
  (void)admit(*head, port, expected_token());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view port_text = next_line(rest);
  const std::string_view host = next_line(rest);
  const std::string_view origin_line = next_line(rest);
  const std::string_view offered = next_line(rest);
  const std::string_view command = next_line(rest);
  const std::string_view body = rest;

  int port = 0;
  std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  const std::optional<std::string> origin =
      origin_line == "-" ? std::nullopt : std::optional<std::string>(std::string(origin_line));

  check_host_and_origin(host, port, origin);
  check_token(offered);
  check_head(std::string_view(reinterpret_cast<const char*>(data), size), port);

  // The /ipc route past its token: the name, then the body.
  (void)command.starts_with("plugin:");
  if (const auto sync = is_sync_command(command); !sync && unknown_command(command).text.empty())
    fault("an unknown command without a text");
  const auto whole = parse_arguments(body);
  check_request(body, whole);
  auto args = read_arguments(body);
  if (args.has_value() != whole.has_value()) fault("read_arguments and parse_arguments disagree on a body");
  if (!args) {
    if (args.error().text.empty()) fault("a refused body without a text");
    if (args.error() != whole.error()) fault("a body refused with another text than parse_arguments gives");
    return 0;
  }
  const Json object = args->to_json();
  if (!object.is_object()) fault("a body that is not an object was accepted");
  if (object != *whole) fault("a body read as other arguments than parse_arguments reads");
  (void)dump_json(object);

  static EventStreams streams;
  check_event(streams, object);
  return 0;
}
