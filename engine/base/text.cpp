// UTF-8 decoding with U+FFFD for broken bytes; ICU's case mappings, NFC and white space.
#include "engine/base/text.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace clarova::text {
namespace {

// Reads any bytes as code points and builds case mapping, NFC, splitting and trimming on top. One
// decoder, decode_at, drives the loops: each calls it at a position below the size and advances by
// the length it reports, at least 1, so they end. Functions that cut pieces out of the text, and
// to_nfc, first go through valid_view, which repairs broken bytes; case mapping and to_code_points
// need no such pass, since decode_at already hands them U+FFFD. Case mapping and NFC answer ASCII
// text without ICU, and when ICU reports a failure they keep the characters as they were instead
// of raising an error.
constexpr char32_t replacement_character = 0xFFFD;

struct Decoded {
  char32_t code_point;
  std::size_t length;  // bytes consumed, at least 1
  // Tells a U+FFFD really written in the text (EF BF BD, valid, length 3) from one standing for
  // broken bytes; the code point is the same in both cases.
  bool valid;
};

// The bounds are parameters because the byte right after some leads has a narrower range than 80 …
// BF; later bytes use the defaults.
bool is_continuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

// Decodes the sequence starting at `at`. An invalid sequence consumes its maximal
// valid prefix (at least one byte), so each broken sequence yields one U+FFFD.
Decoded decode_at(std::string_view bytes, std::size_t at) {
  // `at` must be below the size. The cast matters where char is signed: a byte such as E9 would be
  // negative and pass the ASCII test below.
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) return {lead, 1, true};

  std::size_t needed = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    value = lead & 0x0F;
    if (lead == 0xE0) second_low = 0xA0;   // no overlong forms
    if (lead == 0xED) second_high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    value = lead & 0x07;
    if (lead == 0xF0) second_low = 0x90;   // no overlong forms
    if (lead == 0xF4) second_high = 0x8F;  // nothing above U+10FFFF
  } else {
    // Reached by 80 … BF (a continuation without a lead), C0 and C1 (they could only start
    // overlong ASCII) and F5 … FF (beyond U+10FFFF).
    return {replacement_character, 1, false};
  }

  // Counts the lead and each byte accepted so far. For E2 82 AC the value goes from 2 to 0x82,
  // then to 0x20AC, with length 3.
  std::size_t length = 1;
  for (std::size_t i = 0; i < needed; ++i) {
    const std::size_t pos = at + length;
    if (pos >= bytes.size()) return {replacement_character, length, false};
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    const bool ok = i == 0 ? is_continuation(byte, second_low, second_high) : is_continuation(byte);
    // The refused byte is not counted, so reading resumes on it: E2 82 41 gives one U+FFFD of
    // length 2, then "A". E0 80 fails on the narrowed range with length 1, and the 80 is then
    // broken on its own.
    if (!ok) return {replacement_character, length, false};
    value = (value << 6) | (byte & 0x3F);
    ++length;
  }
  return {value, length, true};
}

void append_utf8(std::string& out, char32_t c) {
  // Surrogates and values above U+10FFFF have no UTF-8 form; replacing them here keeps whatever is
  // appended well-formed. A valid example: U+00E9 becomes C3 A9.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacement_character;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Empty text counts as ASCII, so the callers' short cuts cover it too.
bool is_ascii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The text itself when it is valid UTF-8, else its lossy copy kept in `storage`.
std::string_view valid_view(std::string_view bytes, std::string& storage) {
  if (is_valid_utf8(bytes)) return bytes;
  // The returned view points into `storage`, which the caller must therefore keep alive and
  // unchanged for as long as it uses the view.
  storage = lossy_utf8(bytes);
  return storage;
}

enum class Case { Lower, Upper };

// Full case mapping of one code point taken alone, in the root locale, so that no
// context rule (final sigma) and no language rule (Turkish dotless i) applies.
void append_mapped(std::string& out, char32_t c, Case which) {
  if (c < 0x80) {
    if (which == Case::Lower && c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (which == Case::Upper && c >= 'a' && c <= 'z') c -= 'a' - 'A';
    out.push_back(static_cast<char>(c));
    return;
  }
  // Two units, because a code point above U+FFFF takes a surrogate pair. The macro below checks
  // neither the value nor the room; that holds because decode_at yields no surrogate and nothing
  // above U+10FFFF.
  UChar source[2];
  int32_t source_length = 0;
  U16_APPEND_UNSAFE(source, source_length, static_cast<UChar32>(c));
  UChar mapped[16];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t mapped_length = which == Case::Lower ? u_strToLower(mapped, 16, source, source_length, "", &status)
                                                     : u_strToUpper(mapped, 16, source, source_length, "", &status);
  // A result too long for the buffer is also reported as a failure; the code point is then kept
  // unmapped.
  if (U_FAILURE(status) || mapped_length > 16) {
    append_utf8(out, c);
    return;
  }
  // One code point may map to several: upper-casing U+00DF gives two units, "SS". U16_NEXT
  // advances `i` itself, by two over a surrogate pair.
  for (int32_t i = 0; i < mapped_length;) {
    UChar32 unit;
    U16_NEXT(mapped, i, mapped_length, unit);
    append_utf8(out, static_cast<char32_t>(unit));
  }
}

std::string map_case(std::string_view utf8, Case which) {
  if (is_ascii(utf8)) {
    std::string out(utf8);
    for (char& c : out) {
      if (which == Case::Lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
      if (which == Case::Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    }
    return out;
  }
  std::string out;
  // Only a first guess: a mapping or a U+FFFD can take more bytes than its source, and the string
  // then grows.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte < 0x80) {  // the ASCII letters of a mixed text need no decoding
      char c = static_cast<char>(byte);
      if (which == Case::Lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
      if (which == Case::Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
      out.push_back(c);
      ++at;
      continue;
    }
    const Decoded d = decode_at(utf8, at);
    append_mapped(out, d.code_point, which);
    at += d.length;
  }
  return out;
}

// Byte offsets [begin, end) of `text` (valid UTF-8) without white space at the ends.
std::pair<std::size_t, std::size_t> trimmed_bounds(std::string_view text, bool trim_start) {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool seen_content = false;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decode_at(text, at);
    if (!is_white_space(d.code_point)) {
      if (!seen_content) begin = at;
      seen_content = true;
      // Moves past each visible character, so one forward pass finds the end and inner spaces
      // stay: " a b " gives begin 1 and end 4.
      end = at + d.length;
    }
    at += d.length;
  }
  // Text made only of white space is empty in both modes, even when the start is not to be
  // trimmed.
  if (!seen_content) return {0, 0};
  return {trim_start ? begin : 0, end};
}

}  // namespace

Utf8Step utf8_step(std::string_view bytes, std::size_t at) {
  const Decoded d = decode_at(bytes, at);
  // Listed in the order of Utf8Step's members, which differs from that of Decoded.
  return {d.length, d.valid, d.code_point};
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const Decoded d = decode_at(bytes, at);
    if (!d.valid) return false;
    at += d.length;
  }
  return true;
}

std::string lossy_utf8(std::string_view bytes) {
  if (is_ascii(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Decoded d = decode_at(bytes, at);
    // Well-formed sequences are copied byte for byte. The three bytes 61 FF 62 come out as five,
    // 61 EF BF BD 62.
    if (d.valid) out.append(bytes.substr(at, d.length));
    else append_utf8(out, replacement_character);
    at += d.length;
  }
  return out;
}

std::string to_lower(std::string_view utf8) { return map_case(utf8, Case::Lower); }

std::string to_upper(std::string_view utf8) { return map_case(utf8, Case::Upper); }

std::string to_nfc(std::string_view utf8) {
  std::string storage;
  const std::string_view text = valid_view(utf8, storage);
  // ASCII is its own NFC form. The test runs on the repaired text, so the answers below are valid
  // UTF-8 as well.
  if (is_ascii(text)) return std::string(text);

  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status) || nfc == nullptr) return std::string(text);

  // Most names are already composed: checked on the UTF-8 bytes, without a UTF-16 copy.
  const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
  if (nfc->isNormalizedUTF8(piece, status) && U_SUCCESS(status)) return std::string(text);

  // ICU functions do nothing when handed a status that already holds a failure, so one left by the
  // quick check would stop the normalization.
  status = U_ZERO_ERROR;
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(piece);
  // For example "e" followed by U+0301 (65 CC 81) becomes U+00E9 (C3 A9).
  const icu::UnicodeString normalized = nfc->normalize(source, status);
  if (U_FAILURE(status)) return std::string(text);
  std::string out;
  normalized.toUTF8String(out);
  return out;
}

std::string fold_for_compare(std::string_view utf8) {
  if (is_ascii(utf8)) return map_case(utf8, Case::Lower);
  // Composing comes first so that the mapping, which sees one code point at a time, gets the same
  // input for both spellings: "E" with U+0301 and U+00C9 both end as U+00E9.
  return to_lower(to_nfc(utf8));
}

bool is_white_space(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; }

std::vector<std::string> split_white_space(std::string_view utf8) {
  std::string storage;
  const std::string_view text = valid_view(utf8, storage);
  std::vector<std::string> pieces;
  std::size_t piece_start = 0;
  bool in_piece = false;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decode_at(text, at);
    const bool space = is_white_space(d.code_point);
    if (space && in_piece) {
      // Pieces are copied, since `text` may look into the local `storage`. In "a  b" the first
      // space closes "a", the second finds no open piece and adds nothing.
      pieces.emplace_back(text.substr(piece_start, at - piece_start));
      in_piece = false;
    } else if (!space && !in_piece) {
      piece_start = at;
      in_piece = true;
    }
    at += d.length;
  }
  // A piece that runs to the end of the text has no white space after it to close it.
  if (in_piece) pieces.emplace_back(text.substr(piece_start));
  return pieces;
}

std::string trim_white_space(std::string_view utf8) {
  std::string storage;
  const std::string_view text = valid_view(utf8, storage);
  const auto [begin, end] = trimmed_bounds(text, true);
  return std::string(text.substr(begin, end - begin));
}

std::string trim_white_space_end(std::string_view utf8) {
  std::string storage;
  const std::string_view text = valid_view(utf8, storage);
  const auto [begin, end] = trimmed_bounds(text, false);
  return std::string(text.substr(begin, end - begin));
}

std::u32string to_code_points(std::string_view utf8) {
  std::u32string out;
  // Enough for any input, as each code point consumes at least one byte.
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Decoded d = decode_at(utf8, at);
    out.push_back(d.code_point);
    at += d.length;
  }
  return out;
}

std::string from_code_points(std::u32string_view code_points) {
  std::string out;
  out.reserve(code_points.size());
  // A surrogate or out-of-range value comes out as U+FFFD, so such input does not survive a round
  // trip.
  for (char32_t c : code_points) append_utf8(out, c);
  return out;
}

}  // namespace clarova::text
