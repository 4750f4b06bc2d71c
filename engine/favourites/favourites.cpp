// The "favoris" setting read into the canonical paths of favourite folders that exist.
#include "engine/favourites/favourites.hpp"

#include <algorithm>
#include <optional>

#include "engine/base/json.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova {

namespace {

// The `path` of every element, or nullopt when the text is not an array of objects
// each holding a string `path` (other members are ignored).
std::optional<std::vector<std::string>> stored_paths(const std::string& text) {
  auto parsed = json::parse(text);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  std::vector<std::string> listed;
  for (const Json& element : *parsed) {
    auto path = json::get_string(element, "path");
    if (!path) return std::nullopt;
    listed.push_back(std::move(*path));
  }
  return listed;
}

}  // namespace

Result<std::vector<std::string>> load_favourite_paths(Journal& journal) {
  auto stored = journal.get_setting(kFavouritesSetting);
  if (!stored) return fail(stored.error());
  std::vector<std::string> favourites;
  if (!*stored) return favourites;
  auto listed = stored_paths(**stored);
  if (!listed) return favourites;
  for (const std::string& path : *listed) {
    auto canonical = paths::canonicalize_simple(path);  // refuses a path holding a NUL
    if (!canonical || *canonical == "/" || !platform::is_directory(*canonical)) continue;
    favourites.push_back(std::move(*canonical));
  }
  return favourites;
}

Result<std::string> favourite_folder(const std::string& given, const std::vector<std::string>& favourite_paths) {
  if (auto clean = paths::refuse_nul(given); !clean) return fail(clean.error());
  auto canonical = paths::canonicalize_simple(given);
  const auto same = [&](const std::string& path) { return paths::same_path(*canonical, path); };
  if (!canonical || std::ranges::none_of(favourite_paths, same)) return fail(EngineError::outside_scope(given));
  return canonical;
}

}  // namespace clarova
