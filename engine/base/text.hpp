// Unicode text rules shared by rules, search and names (ICU underneath).
// "Lower case" is the full lower-case mapping of each code point on its own, with no
// context (no final-sigma rule) and no accent folding. Names are also brought to NFC
// before comparison, so a name stored decomposed matches the same name typed
// precomposed; names on disk are never changed by this. Every function accepts any
// bytes: an invalid UTF-8 sequence is read as U+FFFD. Thread-safe, no state.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace clarova::text {

// Bytes as valid UTF-8: every invalid sequence becomes U+FFFD.
std::string lossy_utf8(std::string_view bytes);
bool is_valid_utf8(std::string_view bytes);

// The UTF-8 sequence starting at bytes[at] (at < bytes.size()): its length and whether it
// is well-formed (the Unicode table: no overlong forms, no surrogates, nothing above
// U+10FFFF). An ill-formed sequence spans its maximal valid prefix, at least one byte:
// the bytes that one U+FFFD stands for, reading resuming after them.
struct Utf8Step {
  std::size_t length;
  bool valid;
  char32_t code_point;  // U+FFFD when not valid
};
Utf8Step utf8_step(std::string_view bytes, std::size_t at);

// Full lower-case mapping, code point by code point.
std::string to_lower(std::string_view utf8);
// Full upper-case mapping, code point by code point.
std::string to_upper(std::string_view utf8);
// Canonical composition (NFC).
std::string to_nfc(std::string_view utf8);
// to_lower(to_nfc(text)): the form in which names, keywords and words are compared.
std::string fold_for_compare(std::string_view utf8);

// Unicode White_Space property.
bool is_white_space(char32_t c);
// Splits at Unicode white space; empty pieces vanish.
std::vector<std::string> split_white_space(std::string_view utf8);
// Removes Unicode white space at both ends / at the end.
std::string trim_white_space(std::string_view utf8);
std::string trim_white_space_end(std::string_view utf8);

// Decodes UTF-8 into code points (invalid bytes become U+FFFD) and back.
std::u32string to_code_points(std::string_view utf8);
std::string from_code_points(std::u32string_view code_points);

}  // namespace clarova::text
