// The fixed lists of the system and tool items the scan leaves alone, and of shortcut extensions.
#include "engine/scan/system_items.hpp"

#include <algorithm>
#include <array>

namespace clarova {
namespace {

// System files first, then the folders of system and tools; order carries no meaning.
constexpr std::array<std::string_view, 25> kSystemItems = {
    "desktop.ini",
    "thumbs.db",
    "ehthumbs.db",
    ".ds_store",
    ".localized",
    "icon\r",
    ".directory",
    "ntuser.dat",
    "pagefile.sys",
    "hiberfil.sys",
    "swapfile.sys",
    ".fseventsd",
    ".spotlight-v100",
    ".trashes",
    "autorun.inf",
    "$recycle.bin",
    "system volume information",
    ".trash",
    ".trash-1000",
    "recycler",
    ".cache",
    ".git",
    "node_modules",
    ".config",
    ".local",
};

// The array size must equal the number of entries: a larger one adds empty strings, and the ""
// extension of a name ending in "." would then match.
constexpr std::array<std::string_view, 5> kShortcutExtensions = {"lnk", "url", "desktop", "webloc", "alias"};

}  // namespace

bool is_system_item(std::string_view lower_name) {
  return std::ranges::find(kSystemItems, lower_name) != kSystemItems.end();
}

bool is_shortcut_extension(std::string_view lower_extension) {
  return std::ranges::find(kShortcutExtensions, lower_extension) != kShortcutExtensions.end();
}

}  // namespace clarova
