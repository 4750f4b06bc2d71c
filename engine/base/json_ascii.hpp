// A JSON text with every character beyond ASCII written as a \u escape: the same JSON
// value, in bytes that are all ASCII. The desktop window hands its answers to WebKit as
// strings; an all-ASCII string stays one byte per character through every copy between
// the window's processes, where any other text becomes two bytes per character (tens of
// megabytes more for a large analysis or plan).
#pragma once

#include <string>
#include <string_view>

namespace clarova::json {

// `text` is JSON text (its non-ASCII bytes can only be inside strings); an invalid UTF-8
// sequence is written as \ufffd, as the JSON writers write it.
std::string ascii_only(std::string_view text);

// Every byte of `text` is ASCII.
bool is_ascii(std::string_view text);

// Appends one code point as \u escapes (a surrogate pair beyond the Basic Multilingual Plane).
void append_code_point_escape(std::string& out, char32_t code_point);

}  // namespace clarova::json
