// Randomness from the system's CSPRNG (random_bytes.hpp): plan and operation ids
// (UUID version 4) and tokens.
#pragma once

#include <cstddef>
#include <string>

namespace clarova::platform {

// A random UUID v4 in lower-case hyphenated form (36 characters).
std::string uuid_v4();
// `bytes` random bytes as lower-case hex (2 × bytes digits).
std::string random_hex(std::size_t bytes);

}  // namespace clarova::platform
