// Who may talk to the served mode: requests must name the server by its loopback
// address (Host "127.0.0.1:PORT" or "localhost:PORT", which stops DNS-rebinding pages),
// come from its own origin when they carry an Origin, and carry the start-up token for
// anything but the page's static files. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/served/request_head.hpp"

namespace clarova::app {

// Host is one of the two loopback names with this port.
bool host_allowed(std::string_view host, int port);
// No Origin, or the origin of the Host the request was sent to.
bool origin_allowed(const std::optional<std::string>& origin, std::string_view host);
// Compares the offered token with the expected one in constant time.
bool token_matches(std::string_view offered, std::string_view expected);

// What becomes of a request once its head is in, before its body is read.
enum class Admission {
  Forbidden,     // 403: a foreign Host, or an Origin that is not the Host's
  Unauthorized,  // 401: a command or the event stream without the right token
  WithToken,     // a command or the event stream showing the right token
  Page,          // anything else: the page's files, or what the routes answer on their own
};

// Host and Origin first, then the token of what needs one: the "X-Clarova-Token" field
// of "POST /ipc/<command>", the "token" parameter of "GET /events".
Admission admit(const RequestHead& head, int port, std::string_view token);

// A new token: 64 hex digits from the system's CSPRNG.
std::string new_token();

}  // namespace clarova::app
