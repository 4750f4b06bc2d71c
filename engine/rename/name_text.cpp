// Find and replace in a stem, with or without regard to letter case, and title case.
#include "engine/rename/name_text.hpp"

#include <unicode/uchar.h>

#include "engine/base/text.hpp"

namespace clarova::rename {

namespace {

// Rewrites stems held as UTF-8: replacement works on bytes when letter case counts and on code
// points when it does not, and title casing walks code points with one flag carried along. The
// case-insensitive replacement falls back to the byte-wise one when positions cannot be matched.
// The two character tests serve title casing.
bool is_alphabetic(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return c >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_numeric(char32_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  // No numeric character lies between '9' and U+00B2 (superscript two), so the lookup is skipped
  // there.
  if (c < 0xB2) return false;
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

}  // namespace

std::string replace_all(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    out.append(text.substr(from, at - from));
    out.append(replacement);
    // The search resumes after the match in the source, so inserted text is not searched again:
    // "a" to "aa" in "aba" gives "aabaa".
    from = at + find.size();
  }
  out.append(text.substr(from));
  return out;
}

std::string replace_ignoring_case(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  const std::u32string original = text::to_code_points(text);
  const std::u32string lowered = text::to_code_points(text::to_lower(text));
  const std::u32string lowered_find = text::to_code_points(text::to_lower(find));
  // Indexes into `lowered` are also used on `original`, which only works at equal lengths; "İ" can
  // lower-case to two code points.
  if (lowered.size() != original.size() || lowered_find.empty()) return replace_all(text, find, replacement);

  const std::u32string replacement_points = text::to_code_points(replacement);
  std::u32string out;
  out.reserve(original.size());
  std::size_t at = 0;
  while (at < lowered.size()) {
    if (std::u32string_view(lowered).substr(at).starts_with(lowered_find)) {
      out += replacement_points;
      at += lowered_find.size();
    } else {
      out += original[at];
      ++at;
    }
  }
  return text::from_code_points(out);
}

std::string title_case(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool word_start = true;
  for (char32_t c : text::to_code_points(text)) {
    const std::string one = text::from_code_points({&c, 1});
    if (word_start && is_alphabetic(c)) {
      out += text::to_upper(one);
      word_start = false;
      continue;
    }
    out += text::to_lower(one);
    // In "a3d" the flag is already cleared when the digit comes, so the d stays lower; the
    // apostrophe in "l'eau" sets it, giving "L'Eau".
    if (!is_alphabetic(c) && !is_numeric(c)) word_start = true;
  }
  return out;
}

}  // namespace clarova::rename
