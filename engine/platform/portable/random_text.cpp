// UUID version 4 and random hex tokens, made of the system's random bytes.
#include "engine/platform/random.hpp"
#include "engine/platform/random_bytes.hpp"

#include <array>
#include <vector>

namespace clarova::platform {

namespace {

std::string hex(const unsigned char* data, std::size_t n) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // High half first, so the byte 0x4F gives "4f".
    out += digits[data[i] >> 4];
    out += digits[data[i] & 0xF];
  }
  return out;
}

}  // namespace

std::string uuid_v4() {
  std::array<unsigned char, 16> b{};
  fill_random(b.data(), b.size());
  // The version goes in the high half of byte 6 and the variant in the top two bits of byte 8:
  // 0xAB becomes 0x4B, and 0xFF becomes 0xBF. The other 122 bits stay random.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  const std::string h = hex(b.data(), b.size());
  // The 32 digits are cut into groups of 8, 4, 4, 4 and 12.
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

std::string random_hex(std::size_t bytes) {
  std::vector<unsigned char> b(bytes);
  fill_random(b.data(), b.size());
  return hex(b.data(), b.size());
}

}  // namespace clarova::platform
