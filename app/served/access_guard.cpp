// Admitting a served request by its Host, its Origin and its token (compared in constant time).
#include "app/served/access_guard.hpp"

#include <openssl/crypto.h>

#include "engine/platform/random.hpp"

namespace clarova::app {

bool host_allowed(std::string_view host, int port) {
  const std::string suffix = ":" + std::to_string(port);
  return host == "127.0.0.1" + suffix || host == "localhost" + suffix;
}

// `host` must already have passed host_allowed(), since the origin is only measured against it.
bool origin_allowed(const std::optional<std::string>& origin, std::string_view host) {
  if (!origin) return true;
  return *origin == "http://" + std::string(host);
}

// An empty expected token matches nothing, not even an empty offer.
bool token_matches(std::string_view offered, std::string_view expected) {
  // The length is not secret (always 64); the content is compared without early exit.
  if (offered.size() != expected.size() || expected.empty()) return false;
  return CRYPTO_memcmp(offered.data(), expected.data(), expected.size()) == 0;
}

Admission admit(const RequestHead& head, int port, std::string_view token) {
  const std::string host = head.field("Host").value_or("");
  if (!host_allowed(host, port) || !origin_allowed(head.field("Origin"), host)) return Admission::Forbidden;
  const bool command = head.method == "POST" && head.path.starts_with("/ipc/") && head.path.size() > 5;
  const bool events = (head.method == "GET" || head.method == "HEAD") && head.path == "/events";
  if (!command && !events) return Admission::Page;
  const auto offered = command ? head.field("X-Clarova-Token") : query_value(head.query, "token");
  return token_matches(offered.value_or(""), token) ? Admission::WithToken : Admission::Unauthorized;
}

std::string new_token() { return platform::random_hex(32); }

}  // namespace clarova::app
