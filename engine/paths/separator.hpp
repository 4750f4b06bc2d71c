// The separator of paths on the platform the engine runs on: "/" alone, since a backslash is
// an ordinary character of a name here. The lexical path functions (path_compare.hpp) split
// and join on it, and the program tells it to the page (command `path_separator`), which
// splits the paths it shows on it rather than guessing one from a path's text.
#pragma once

namespace clarova::paths {

inline constexpr char kSeparator = '/';

}  // namespace clarova::paths
