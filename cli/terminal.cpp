// Names printed to a terminal with their control characters (C0, DEL, C1) shown as "?".
#include "cli/terminal.hpp"

namespace clarova::cli {

std::string without_controls(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) {
      out += '?';
    } else if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
      out += '?';  // U+0080..U+009F
      // Skips the second byte, which would otherwise be copied: C2 9B becomes one "?".
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

}  // namespace clarova::cli
