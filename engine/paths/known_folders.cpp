// The table of the six XDG user folders offered for tidying, and their paths here.
#include "engine/paths/known_folders.hpp"

#include <array>

#include "engine/platform/environment.hpp"

namespace clarova::paths {

namespace {

// Keep the 6 equal to the number of rows: a seventh row does not compile, while a missing one
// leaves an entry of empty views that known_folders() still lists.
constexpr std::array<KnownFolder, 6> kKnownFolders = {{
    {"desktop", "Bureau", "XDG_DESKTOP_DIR", "Desktop"},
    {"downloads", "Téléchargements", "XDG_DOWNLOAD_DIR", "Downloads"},
    {"documents", "Documents", "XDG_DOCUMENTS_DIR", "Documents"},
    {"pictures", "Images", "XDG_PICTURES_DIR", "Pictures"},
    {"videos", "Vidéos", "XDG_VIDEOS_DIR", "Videos"},
    {"music", "Musique", "XDG_MUSIC_DIR", "Music"},
}};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const KnownFolder> known_folders() { return kKnownFolders; }

std::optional<std::string> known_folder_path(const KnownFolder& folder) {
  return platform::user_dir(std::string(folder.xdg_key), std::string(folder.fallback));
}

std::optional<std::string> known_folder_path(std::string_view id) {
  for (const KnownFolder& folder : kKnownFolders) {
    // Ids match exactly, case included: "desktop" is found, "Desktop" is not.
    if (folder.id == id) return known_folder_path(folder);
  }
  return std::nullopt;
}

}  // namespace clarova::paths
