// Random bytes on Linux from OpenSSL's RAND_bytes.
#include "engine/platform/random_bytes.hpp"

#include <openssl/rand.h>

#include <stdlib.h>

namespace clarova::platform {

void fill_random(unsigned char* out, std::size_t n) noexcept {
  if (RAND_bytes(out, static_cast<int>(n)) != 1) {
    // The CSPRNG refusing is not recoverable in a meaningful way; fall back to the
    // kernel's generator rather than returning predictable ids.
    arc4random_buf(out, n);
  }
}

}  // namespace clarova::platform
