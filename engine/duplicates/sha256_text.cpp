// The digests' text form, and the digest of one buffer, over either system's Sha256.
#include "engine/duplicates/sha256.hpp"

namespace clarova {

std::string to_hex(const Sha256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digest.size());
  for (unsigned char byte : digest) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

std::optional<std::string> Sha256::finish_hex() {
  auto digest = finish();
  if (!digest) return std::nullopt;
  return to_hex(*digest);
}

std::optional<std::string> sha256_hex(std::span<const std::byte> bytes) {
  Sha256 digest;
  if (!digest.start() || !digest.add(bytes)) return std::nullopt;
  return digest.finish_hex();
}

}  // namespace clarova
