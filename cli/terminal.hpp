// Output streams of the console tool. When a stream is a terminal, control characters
// (C0, DEL, C1) in printed names and paths are shown as "?", so that a file name cannot
// drive the terminal; piped output is left exactly as it is.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace clarova::cli {

struct Streams {
  std::ostream& out;
  std::ostream& err;
  bool out_is_terminal = false;
  bool err_is_terminal = false;
};

// `name` with control characters replaced by "?" (a C1 character is one code point,
// encoded on two bytes in UTF-8).
std::string without_controls(std::string_view name);

// What to print for a name or path on a stream that is (or is not) a terminal.
inline std::string shown(std::string_view name, bool terminal) {
  return terminal ? without_controls(name) : std::string(name);
}

}  // namespace clarova::cli
