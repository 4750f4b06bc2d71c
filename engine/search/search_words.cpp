// Name normalisation and word matching for the search. The matcher runs once per item,
// so it avoids the Unicode normalisation (and any allocation) for every name whose
// ASCII sketch already shows that a word is missing, and for every ASCII name.
#include <algorithm>
#include <array>

#include "engine/base/text.hpp"
#include "engine/search/search_filters.hpp"

namespace clarova::search_filters {

namespace {

constexpr std::string_view kTypographicApostrophe = "\xE2\x80\x99";  // U+2019

bool is_ascii(unsigned char c) { return c < 0x80; }

// "_" and "'" are dash characters; ASCII letters are lower-cased.
char fold_ascii(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  if (c == '_' || c == '\'') return '-';
  return c;
}

// The non-ASCII characters whose normalised form holds ASCII, with that form: the
// typographic apostrophe (a dash character), and the characters that NFC or the
// lower-case mapping turn into ASCII. Every other non-ASCII character normalises to
// non-ASCII text only; tests check this against the whole of Unicode.
struct FoldsToAscii {
  std::string_view utf8;
  std::string_view normalized;
};
constexpr std::array<FoldsToAscii, 5> kFoldsToAscii = {{
    {kTypographicApostrophe, "-"},
    {"\xC4\xB0", "i\xCC\x87"},  // U+0130 capital I with dot above → i + U+0307
    {"\xCD\xBE", ";"},          // U+037E Greek question mark → ";"
    {"\xE1\xBF\xAF", "`"},      // U+1FEF Greek varia → "`"
    {"\xE2\x84\xAA", "k"},      // U+212A Kelvin sign → "K" → "k"
}};

// Lead bytes of the sequences above, so that other non-ASCII bytes skip the table.
bool may_fold_to_ascii(unsigned char lead) { return lead == 0xC4 || lead == 0xCD || lead == 0xE1 || lead == 0xE2; }

// The sketch of `name` into `out`: ASCII folded, the characters of kFoldsToAscii
// replaced by their normalised form, every other byte kept. Wherever the normalised
// name holds a stretch of ASCII, the sketch holds the same stretch: ASCII characters
// never compose with their neighbours into ASCII, and a combining mark that does not
// compose stays between them. Returns whether the name is all ASCII, in which case the
// sketch is the normalised name itself.
bool sketch_name(std::string_view name, std::string& out) {
  bool ascii = true;
  // Only U+0130 grows (2 bytes to 3), so the sketch is at most 1.5 times the name.
  out.resize_and_overwrite(name.size() + name.size() / 2, [&](char* sketch, std::size_t) {
    char* end = sketch;
    for (std::size_t at = 0; at < name.size();) {
      const auto c = static_cast<unsigned char>(name[at]);
      if (is_ascii(c)) {
        *end++ = fold_ascii(name[at]);
        ++at;
        continue;
      }
      ascii = false;
      const FoldsToAscii* special = nullptr;
      if (may_fold_to_ascii(c)) {
        for (const FoldsToAscii& candidate : kFoldsToAscii) {
          if (name.substr(at, candidate.utf8.size()) == candidate.utf8) {
            special = &candidate;
            break;
          }
        }
      }
      if (special == nullptr) {
        *end++ = name[at];
        ++at;
      } else {
        end = std::copy(special->normalized.begin(), special->normalized.end(), end);
        at += special->utf8.size();
      }
    }
    return static_cast<std::size_t>(end - sketch);
  });
  return ascii;
}

// `text` with "_", "'" and "’" replaced by "-" into `out`. The apostrophe's bytes are
// always that character, even within invalid UTF-8, since its lead byte is never a
// continuation byte.
void replace_dash_characters(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '_' || c == '\'') {
      out.push_back('-');
    } else if (text.substr(at, kTypographicApostrophe.size()) == kTypographicApostrophe) {
      out.push_back('-');
      at += kTypographicApostrophe.size() - 1;
    } else {
      out.push_back(c);
    }
  }
}

// The maximal stretches of ASCII bytes in `word`.
std::vector<std::string> ascii_runs(std::string_view word) {
  std::vector<std::string> runs;
  std::size_t start = 0;
  while (start < word.size()) {
    while (start < word.size() && !is_ascii(static_cast<unsigned char>(word[start]))) ++start;
    std::size_t end = start;
    while (end < word.size() && is_ascii(static_cast<unsigned char>(word[end]))) ++end;
    if (end > start) runs.emplace_back(word.substr(start, end - start));
    start = end;
  }
  return runs;
}

bool all_found(std::string_view haystack, const std::vector<std::string>& needles) {
  return std::all_of(needles.begin(), needles.end(),
                     [&](const std::string& needle) { return haystack.find(needle) != std::string_view::npos; });
}

}  // namespace

std::string normalize_name(std::string_view text) {
  std::string replaced;
  replace_dash_characters(text, replaced);
  return text::fold_for_compare(replaced);
}

std::vector<std::string> query_words(std::string_view text) { return text::split_white_space(normalize_name(text)); }

WordMatcher::WordMatcher(std::vector<std::string> words) : words_(std::move(words)) {
  for (const std::string& word : words_) {
    ascii_runs_.push_back(ascii_runs(word));
    if (!std::all_of(word.begin(), word.end(), [](char c) { return is_ascii(static_cast<unsigned char>(c)); }))
      any_non_ascii_word_ = true;
  }
}

bool WordMatcher::matches(std::string_view name) {
  const bool ascii_name = sketch_name(name, sketch_);
  for (const auto& runs : ascii_runs_) {
    if (!all_found(sketch_, runs)) return false;
  }
  // An ASCII name is its own normalised form: every ASCII word was found whole, and a
  // word with any other character cannot occur in it.
  if (ascii_name) return !any_non_ascii_word_;
  replace_dash_characters(name, replaced_);
  return all_found(text::fold_for_compare(replaced_), words_);
}

}  // namespace clarova::search_filters
