// Whole-text wildcard matching for rule name patterns: "?" stands for exactly one code
// point, "*" for any run of code points (the empty one included), every other code point
// for itself. There is no escape character, so every text is a valid pattern. Runs in
// O(pattern × text) time at worst, with no recursion; pure function, any thread.
#pragma once

#include <string_view>

namespace clarova {

// True when `pattern` matches the whole of `text`, compared code point by code point
// exactly as given (callers fold case beforehand).
bool wildcard_matches(std::u32string_view pattern, std::u32string_view text);

}  // namespace clarova
