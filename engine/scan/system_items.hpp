// The names the scan always leaves alone: items that operating systems, sync tools and
// development tools keep in a folder for themselves (thumbnail caches, recycle bins,
// ".git", "node_modules", ...), and the extensions of shortcut files. The lists are fixed;
// lookups are exact on lower-cased text. Pure functions; any thread.
#pragma once

#include <string_view>

namespace clarova {

// `lower_name` (the item's name in lower case) is a known system file or folder.
bool is_system_item(std::string_view lower_name);

// `lower_extension` (lower case, without the dot) marks a shortcut: "lnk", "url",
// "desktop", "webloc" or "alias".
bool is_shortcut_extension(std::string_view lower_extension);

}  // namespace clarova
