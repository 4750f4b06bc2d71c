// The head of one HTTP request as the front door reads it before any worker takes the
// connection: where it ends among the bytes received, and the parts the admission looks
// at (method, path, query, header fields). The request parser behind reads the same
// bytes again; the line rules follow it so that the two never disagree to the parser's
// loss: lines end at LF, only lines ending in CRLF are fields, and the head ends at the
// first empty line (CRLF or a bare LF, the earlier of what a parser may take as the end).
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clarova::app {

struct RequestHead {
  std::string method;
  std::string path;                                         // percent-decoded, without the query
  std::string query;                                        // the raw text after '?', or ""
  std::vector<std::pair<std::string, std::string>> fields;  // in the order sent

  // The value of the first field named `name` (any case), without surrounding blanks.
  std::optional<std::string> field(std::string_view name) const;
};

// The length of the head at the start of `received`, through its closing empty line;
// nullopt while that line has not come.
std::optional<std::size_t> head_length(std::string_view received);

// Whether `received` already holds a whole first line that is no request line
// ("METHOD TARGET HTTP/1.0|1.1" ending in CRLF): such a request is refused at once.
bool request_line_refused(std::string_view received);

// The parts of a whole head (as measured by head_length); nullopt when its request line
// is refused.
std::optional<RequestHead> parse_head(std::string_view head);

// The length of the body the head announces: its Content-Length, 0 without one; nullopt
// when it is not known beforehand (a Transfer-Encoding) or not a number.
std::optional<std::uint64_t> announced_body(const RequestHead& head);

// The percent-decoded value ('+' is a space) of the first parameter `name` of a query.
std::optional<std::string> query_value(std::string_view query, std::string_view name);

}  // namespace clarova::app
