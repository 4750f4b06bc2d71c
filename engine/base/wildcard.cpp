// Matching a rule's "*" and "?" pattern against a whole name, with one backtrack point.
#include "engine/base/wildcard.hpp"

namespace clarova {

// The single-backtrack method: on a mismatch, the last "*" seen takes one more code
// point of the text and matching resumes just after it. Earlier stars never need
// revisiting, because a later star can absorb anything an earlier one could.
bool wildcard_matches(std::u32string_view pattern, std::u32string_view text) {
  constexpr auto none = std::u32string_view::npos;
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = none;    // position of the last "*" in the pattern
  std::size_t star_text = 0;  // text position that "*" was last resumed from
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      star_text = t;
    } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (star != none) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

}  // namespace clarova
