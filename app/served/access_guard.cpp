/*
 * Compares Host and Origin as exact text, without parsing or normalising: with port 8080,
 * "localhost:8080" passes while "localhost" and "LOCALHOST:8080" do not.
 */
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

std::string new_token() { return platform::random_hex(32); }

}  // namespace clarova::app
