// Random bytes from the system's cryptographic generator: OpenSSL's RAND_bytes on Linux
// (the kernel's generator should it refuse), BCryptGenRandom on Windows. What random.hpp
// makes of them is the same on both systems.
#pragma once

#include <cstddef>

namespace clarova::platform {

// Fills [out, out + n) with unpredictable bytes.
void fill_random(unsigned char* out, std::size_t n) noexcept;

}  // namespace clarova::platform
