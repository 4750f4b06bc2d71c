// Random bytes on Windows from the system's preferred generator (BCryptGenRandom), the
// older RtlGenRandom should it refuse.
#include "engine/platform/random_bytes.hpp"

#include <windows.h>

#include <bcrypt.h>
#include <ntsecapi.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace clarova::platform {

void fill_random(unsigned char* out, std::size_t n) noexcept {
  while (n > 0) {
    const auto count = static_cast<ULONG>(std::min<std::size_t>(n, std::numeric_limits<ULONG>::max()));
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out, count, BCRYPT_USE_SYSTEM_PREFERRED_RNG)) &&
        !RtlGenRandom(out, count)) {
      // Neither of the system's generators answers: stopping is better than handing out
      // ids and tokens that could be guessed.
      std::abort();
    }
    out += count;
    n -= count;
  }
}

}  // namespace clarova::platform
