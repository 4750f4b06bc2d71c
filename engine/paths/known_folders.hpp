// The user's system folders the application offers for tidying, found through the XDG
// user dirs. The table order is the order of every list built from it: the first two are
// the default locations, the other four the suggested ones. A folder that cannot be
// resolved (no HOME, or disabled in user-dirs.dirs) is simply absent.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace clarova::paths {

struct KnownFolder {
  std::string_view id;        // location id, e.g. "desktop"
  std::string_view label;     // French label, e.g. "Bureau"
  std::string_view xdg_key;   // key in user-dirs.dirs, e.g. "XDG_DESKTOP_DIR"
  std::string_view fallback;  // folder under $HOME when the key is absent, e.g. "Desktop"
};

// desktop, downloads, documents, pictures, videos, music, in that order.
std::span<const KnownFolder> known_folders();
// How many leading entries of known_folders() are default locations.
inline constexpr std::size_t kDefaultKnownFolderCount = 2;

// The folder's path, or nullopt when it cannot be resolved.
std::optional<std::string> known_folder_path(const KnownFolder& folder);
// The same by id; nullopt for an unknown id too.
std::optional<std::string> known_folder_path(std::string_view id);

}  // namespace clarova::paths
