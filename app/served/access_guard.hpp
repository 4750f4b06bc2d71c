// Who may talk to the served mode: requests must name the server by its loopback
// address (Host "127.0.0.1:PORT" or "localhost:PORT", which stops DNS-rebinding pages),
// come from its own origin when they carry an Origin, and carry the start-up token for
// anything but the page's static files. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace clarova::app {

// Host is one of the two loopback names with this port.
bool host_allowed(std::string_view host, int port);
// No Origin, or the origin of the Host the request was sent to.
bool origin_allowed(const std::optional<std::string>& origin, std::string_view host);
// Compares the offered token with the expected one in constant time.
bool token_matches(std::string_view offered, std::string_view expected);

// A new token: 64 hex digits from the system's CSPRNG.
std::string new_token();

}  // namespace clarova::app
