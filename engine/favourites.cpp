#include "engine/favourites.hpp"

#include <optional>

#include "engine/json.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"

namespace clarova {

namespace {

// The `path` of every element, or nullopt when the text is not an array of objects
// each holding a string `path` (other members are ignored).
std::optional<std::vector<std::string>> stored_paths(const std::string& text) {
  auto parsed = json::parse(text);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  std::vector<std::string> paths;
  for (const Json& element : *parsed) {
    auto path = json::get_string(element, "path");
    if (!path) return std::nullopt;
    paths.push_back(std::move(*path));
  }
  return paths;
}

}  // namespace

Result<std::vector<std::string>> load_favourite_paths(Journal& journal) {
  auto stored = journal.get_setting(kFavouritesSetting);
  if (!stored) return fail(stored.error());
  std::vector<std::string> favourites;
  if (!*stored) return favourites;
  auto paths = stored_paths(**stored);
  if (!paths) return favourites;
  for (const std::string& path : *paths) {
    auto canonical = platform::canonical_path(path);
    if (!canonical || *canonical == "/" || !platform::is_directory(*canonical)) continue;
    favourites.push_back(std::move(*canonical));
  }
  return favourites;
}

}  // namespace clarova
