// A JSON text rewritten with every character beyond ASCII as a \u escape.
#include "engine/base/json_ascii.hpp"

#include <cstdint>

#include "engine/base/text.hpp"

namespace clarova::json {
namespace {

// Copies runs of ASCII whole and turns each decoded sequence between them into escapes of four
// lowercase hex digits, one UTF-16 unit at a time. The surrounding text is not examined, so the
// JSON value is kept only where the non-ASCII characters lie inside strings.
void append_unit(std::string& out, std::uint32_t unit) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

}  // namespace

void append_code_point_escape(std::string& out, char32_t code_point) {
  if (code_point < 0x10000) return append_unit(out, code_point);
  const std::uint32_t offset = code_point - 0x10000;
  append_unit(out, 0xD800 + (offset >> 10));
  append_unit(out, 0xDC00 + (offset & 0x3FF));
}

bool is_ascii(std::string_view text) {
  // A high bit set by any byte survives the OR; empty text passes.
  unsigned char any = 0;
  for (const char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

std::string ascii_only(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t run = at;
    while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
    out.append(text.data() + at, run - at);
    if (run == text.size()) break;
    const text::Utf8Step step = text::utf8_step(text, run);
    append_code_point_escape(out, step.code_point);  // U+FFFD for an invalid sequence
    at = run + step.length;
  }
  return out;
}

}  // namespace clarova::json
