// SHA-256 digests on Windows through the system's own cryptography (BCrypt), which uses
// the processor's SHA instructions where it has them; the algorithm opened once per object.
#include "engine/duplicates/sha256.hpp"

#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <limits>

namespace clarova {

struct Sha256::Context {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  Context() {
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
      algorithm = nullptr;
    }
  }
  void close() {
    if (hash != nullptr) BCryptDestroyHash(hash);
    hash = nullptr;
  }
  ~Context() {
    close();
    if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
  }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {}
Sha256::~Sha256() = default;  // here, where Context is complete

bool Sha256::start() {
  context_->close();
  if (context_->algorithm == nullptr) return false;
  // The system keeps the hash object's memory itself (no buffer of ours).
  if (!BCRYPT_SUCCESS(BCryptCreateHash(context_->algorithm, &context_->hash, nullptr, 0, nullptr, 0, 0))) {
    context_->hash = nullptr;
    return false;
  }
  return true;
}

bool Sha256::add(std::span<const std::byte> bytes) {
  if (context_->hash == nullptr) return false;
  // BCryptHashData takes at most 4 GiB - 1 at a time.
  constexpr std::size_t kMostAtOnce = std::numeric_limits<ULONG>::max();
  while (!bytes.empty()) {
    const std::size_t count = std::min(bytes.size(), kMostAtOnce);
    auto* data = reinterpret_cast<PUCHAR>(const_cast<std::byte*>(bytes.data()));
    if (!BCRYPT_SUCCESS(BCryptHashData(context_->hash, data, static_cast<ULONG>(count), 0))) return false;
    bytes = bytes.subspan(count);
  }
  return true;
}

std::optional<Sha256Digest> Sha256::finish() {
  if (context_->hash == nullptr) return std::nullopt;
  Sha256Digest out{};
  const bool done = BCRYPT_SUCCESS(BCryptFinishHash(context_->hash, out.data(), static_cast<ULONG>(out.size()), 0));
  context_->close();  // a finished digest cannot take more bytes: start() begins the next
  if (!done) return std::nullopt;
  return out;
}

}  // namespace clarova
