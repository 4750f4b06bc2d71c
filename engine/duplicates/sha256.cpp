// SHA-256 digests through OpenSSL's EVP interface, one context reused from file to file.
#include "engine/duplicates/sha256.hpp"

#include <openssl/evp.h>

#include <algorithm>

namespace clarova {

struct Sha256::Context {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {}
Sha256::~Sha256() = default;  // here, where Context is complete

// A context that could not be allocated in the constructor first shows here, as false.
bool Sha256::start() {
  return context_->ctx != nullptr && EVP_DigestInit_ex(context_->ctx, EVP_sha256(), nullptr) == 1;
}

bool Sha256::add(std::span<const std::byte> bytes) {
  // An empty span succeeds without reaching the library, so its possibly null pointer is not
  // passed on.
  return bytes.empty() || EVP_DigestUpdate(context_->ctx, bytes.data(), bytes.size()) == 1;
}

std::optional<Sha256Digest> Sha256::finish() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_->ctx, digest, &length) != 1 || length != Sha256Digest{}.size()) return std::nullopt;
  Sha256Digest out;
  std::copy(digest, digest + length, out.begin());
  return out;
}

}  // namespace clarova
