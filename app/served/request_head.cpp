// Reading a request head: where it ends, its request line and fields, the decoded path and query.
#include "app/served/request_head.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace clarova::app {

namespace {

// Finds the end of a request head among received bytes and splits it into strings that outlive
// them. One check of the request line serves both the early refusal and the full parse, so the two
// agree on what is refused. Nothing is kept between calls: a head that comes in pieces is scanned
// again from its start. The path is decoded during the parse, while the query stays raw until a
// lookup has split it, so an encoded '&' or '=' cannot cut a parameter.
constexpr std::string_view kCrlf = "\r\n";

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes its byte; a '%' not followed by two hex digits stays as it is.
std::string percent_decoded(std::string_view text, bool plus_is_space) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: "%41" gives 'A', a final "%4" stays. Decoded bytes are
    // not looked at again, so "%2541" gives "%41".
    if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2])));
      i += 2;
    } else if (plus_is_space && text[i] == '+') {
      out.push_back(' ');
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool same_name(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal would read past a shorter b; the unsigned
  // parameters keep std::tolower defined for bytes above 0x7F.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Both views point into the line given to request_line, so they must be copied before its bytes
// go.
struct RequestLine {
  std::string_view method;
  std::string_view target;
};

// "METHOD TARGET HTTP/1.x" + CRLF, the method in capitals, the target without blanks and
// with a path before any '?'.
std::optional<RequestLine> request_line(std::string_view line) {
  if (!line.ends_with(kCrlf)) return std::nullopt;
  line.remove_suffix(kCrlf.size());
  const auto first = line.find(' ');
  const auto last = line.rfind(' ');
  // Two different blanks are needed: "GET /" has one and is refused. Further blanks fall inside
  // the target, which is refused below.
  if (first == std::string_view::npos || first == last) return std::nullopt;
  const std::string_view method = line.substr(0, first);
  const std::string_view target = line.substr(first + 1, last - first - 1);
  const std::string_view version = line.substr(last + 1);
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (method.empty() || !std::all_of(method.begin(), method.end(), capital)) return std::nullopt;
  if (target.empty() || target.front() == '?' || target.find(' ') != std::string_view::npos) return std::nullopt;
  if (version != "HTTP/1.0" && version != "HTTP/1.1") return std::nullopt;
  return RequestLine{method, target};
}

}  // namespace

std::optional<std::string> RequestHead::field(std::string_view name) const {
  for (const auto& [key, value] : fields)
    if (same_name(key, name)) return value;
  return std::nullopt;
}

std::optional<std::size_t> head_length(std::string_view received) {
  std::size_t start = received.find('\n');
  if (start == std::string_view::npos) return std::nullopt;
  // The search starts after the first line, so an empty first line never ends the head. "GET /
  // HTTP/1.1" with two CRLFs has its first LF at 15 and the closing one at 17: the length is 18.
  for (++start;;) {
    const std::size_t end = received.find('\n', start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = received.substr(start, end + 1 - start);
    if (line == kCrlf || line == "\n") return end + 1;
    start = end + 1;
  }
}

bool request_line_refused(std::string_view received) {
  const std::size_t end = received.find('\n');
  return end != std::string_view::npos && !request_line(received.substr(0, end + 1));
}

std::optional<RequestHead> parse_head(std::string_view head) {
  const std::size_t first_end = head.find('\n');
  if (first_end == std::string_view::npos) return std::nullopt;
  const auto line = request_line(head.substr(0, first_end + 1));
  if (!line) return std::nullopt;

  RequestHead parsed;
  parsed.method = std::string(line->method);
  const std::size_t question = line->target.find('?');
  // Split before decoding, so a "%3F" stays in the path as '?'. Without a query, npos takes the
  // whole target.
  parsed.path = percent_decoded(line->target.substr(0, question), false);
  if (question != std::string_view::npos) parsed.query = std::string(line->target.substr(question + 1));

  for (std::size_t start = first_end + 1; start < head.size();) {
    std::size_t end = head.find('\n', start);
    // An unfinished last line runs to the end of the text, which also ends the loop; having no LF,
    // it is skipped.
    if (end == std::string_view::npos) end = head.size() - 1;
    std::string_view text = head.substr(start, end + 1 - start);
    start = end + 1;
    // Lines ending in a bare LF are no fields for the parser behind: none here either.
    if (!text.ends_with(kCrlf) || text == kCrlf) continue;
    text.remove_suffix(kCrlf.size());
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) continue;
    parsed.fields.emplace_back(std::string(text.substr(0, colon)), std::string(trimmed(text.substr(colon + 1))));
  }
  return parsed;
}

std::optional<std::uint64_t> announced_body(const RequestHead& head) {
  if (head.field("Transfer-Encoding")) return std::nullopt;
  const auto length = head.field("Content-Length");
  if (!length) return 0;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(length->data(), length->data() + length->size(), value);
  // from_chars stops at the first non-digit and reports overflow, so "12a" or a number beyond 64
  // bits gives nullopt, not a partial length.
  if (error != std::errc() || end != length->data() + length->size() || length->empty()) return std::nullopt;
  return value;
}

std::optional<std::string> query_value(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // Moved past the pair before any test, so the continue below always advances.
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    const std::size_t equals = pair.find('=');
    if (percent_decoded(pair.substr(0, equals), true) != name) continue;
    // A name without '=' is present with an empty value, unlike a missing one; "a%2Bb+c" reads as
    // "a+b c".
    return equals == std::string_view::npos ? std::string() : percent_decoded(pair.substr(equals + 1), true);
  }
  return std::nullopt;
}

}  // namespace clarova::app
