// The JSON text writer: strings escaped and members laid out exactly as json::dump does.
#include "engine/base/json_writer.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "engine/base/json_ascii.hpp"
#include "engine/base/text.hpp"

namespace clarova::json {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Bytes that cannot be copied as they are: controls, the quote, the backslash, non-ASCII.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (int c = 0; c < 256; ++c) special[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
  return special;
}();

// Whether any of the eight bytes of `word` is special (a few that are not may answer true,
// never the reverse): most names and paths are long runs of plain ASCII, passed over a
// word at a time.
constexpr bool may_hold_special(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  const auto has_zero_byte = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
  const std::uint64_t non_ascii = word & highs;
  const std::uint64_t control = (word - 0x20 * ones) & ~word & highs;
  return (non_ascii | control | has_zero_byte(word ^ ('"' * ones)) | has_zero_byte(word ^ ('\\' * ones))) != 0;
}

void append_escape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\u00";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

template <class Integer>
void append_number(std::string& out, Integer value) {
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  out.append(digits.data(), end);
}

// Appends `text` as a JSON string (with its quotes), as dump writes it; or, with
// NonAscii::Escaped, every character beyond ASCII as a \u escape.
void append_string(std::string& out, std::string_view text, NonAscii non_ascii) {
  out += '"';
  std::size_t plain_from = 0;  // the start of the run of bytes copied as they are
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.size() - i >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + i, sizeof word);
      if (!may_hold_special(word)) {
        i += 8;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (!kSpecial[c]) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      // The same sequences as dump's decoder: a well-formed one is copied, the bytes of an
      // ill-formed one become one U+FFFD.
      const text::Utf8Step step = text::utf8_step(text, i);
      if (step.valid && non_ascii == NonAscii::Kept) {
        i += step.length;
        continue;
      }
      out.append(text, plain_from, i - plain_from);
      if (non_ascii == NonAscii::Escaped) append_code_point_escape(out, step.code_point);  // U+FFFD when invalid
      else out += kReplacement;
      i += step.length;
    } else {
      out.append(text, plain_from, i - plain_from);
      append_escape(out, c);
      ++i;
    }
    plain_from = i;
  }
  out.append(text, plain_from, text.size() - plain_from);
  out += '"';
}

}  // namespace

void Writer::new_line() {
  out_ += '\n';
  out_.append(static_cast<std::size_t>(indent_) * static_cast<std::size_t>(depth_), ' ');
}

void Writer::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (depth_ == 0) return;
  if (has_items_) out_ += ',';
  if (indent_ >= 0) new_line();
}

void Writer::open(char bracket) {
  separate();
  out_ += bracket;
  ++depth_;
  has_items_ = false;
}

void Writer::close(char bracket) {
  --depth_;
  if (has_items_ && indent_ >= 0) new_line();
  out_ += bracket;
  has_items_ = true;
  if (spill_ && out_.size() >= spill_threshold_) {
    spill_(out_);
    out_.clear();
  }
}

void Writer::key(std::string_view name) {
  separate();
  append_string(out_, name, non_ascii_);
  out_ += indent_ >= 0 ? ": " : ":";
  after_key_ = true;
}

void Writer::string(std::string_view text) {
  separate();
  append_string(out_, text, non_ascii_);
  has_items_ = true;
}

void Writer::number(std::uint64_t value) {
  separate();
  append_number(out_, value);
  has_items_ = true;
}

void Writer::number(std::int64_t value) {
  separate();
  append_number(out_, value);
  has_items_ = true;
}

void Writer::boolean(bool value) {
  separate();
  out_ += value ? "true" : "false";
  has_items_ = true;
}

void Writer::null() {
  separate();
  out_ += "null";
  has_items_ = true;
}

void Writer::optional_string(const std::optional<std::string>& text) {
  if (text) string(*text);
  else null();
}

}  // namespace clarova::json
