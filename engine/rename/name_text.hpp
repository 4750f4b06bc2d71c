// The text operations a rename recipe applies to a name's stem: find and replace (with or
// without regard to letter case) and the letter-case styles. Case mappings are ICU's full
// mappings, one code point at a time (so "ß" upper-cases to "SS"). Pure functions on
// UTF-8 text; invalid bytes read as U+FFFD. Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace clarova::rename {

// Every non-overlapping occurrence of `find` (not empty), left to right, replaced.
std::string replace_all(std::string_view text, std::string_view find, std::string_view replacement);

// The same ignoring letter case: both sides are lower-cased code point by code point and
// matched position by position; characters not replaced keep their own case. When
// lower-casing changes the number of code points of `text`, positions no longer line up
// and the case-sensitive replacement is used instead.
std::string replace_ignoring_case(std::string_view text, std::string_view find, std::string_view replacement);

// Title case: the first letter of each word upper-cased, every other character
// lower-cased. A word starts at the beginning and after any character that is neither a
// letter nor a number; digits do not end the word-start, so "3d model" gives "3D Model".
std::string title_case(std::string_view text);

}  // namespace clarova::rename
