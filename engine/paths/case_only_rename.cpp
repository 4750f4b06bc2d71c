#include "engine/paths/case_only_rename.hpp"

#include <optional>

#include "engine/base/text.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/platform/directory.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"

namespace clarova {

namespace {

// The canonical folder of `path` and its last name, or nothing when either is missing.
struct Placed {
  std::string folder;
  std::string name;
};

std::optional<Placed> place_of(const std::string& path) {
  auto parent = paths::parent_path(path);
  auto name = paths::last_component(path);
  if (!parent || !name) return std::nullopt;
  auto folder = platform::canonical_path(*parent);
  if (!folder) return std::nullopt;
  return Placed{std::move(*folder), std::move(*name)};
}

}  // namespace

bool listed_as_other_spelling(const std::vector<std::string>& names, std::string_view from, std::string_view to) {
  if (from == to || text::fold_for_compare(from) != text::fold_for_compare(to)) return false;
  bool from_listed = false;
  for (const auto& name : names) {
    if (name == to) return false;
    if (name == from) from_listed = true;
  }
  return from_listed;
}

bool is_case_only_rename(const std::string& source, const std::string& destination) {
  if (paths::same_path(source, destination)) return false;
  const auto from = place_of(source);
  const auto to = place_of(destination);
  if (!from || !to || !paths::same_path(from->folder, to->folder)) return false;
  if (from->name != to->name && text::fold_for_compare(from->name) != text::fold_for_compare(to->name))
    return false;
  // Same folder and a name that matches: it must also be the very same entry, read
  // without following a link.
  const auto source_info = platform::read_info(source, platform::Follow::No);
  const auto destination_info = platform::read_info(destination, platform::Follow::No);
  if (!source_info || !destination_info || destination_info->is_symlink()) return false;
  if (source_info->identity() == destination_info->identity()) return true;
  auto names = platform::list_names(to->folder);
  return names && listed_as_other_spelling(*names, from->name, to->name);
}

}  // namespace clarova
