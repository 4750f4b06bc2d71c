// A path's folder held without links, and the removal of a move's own partial copies in it.
#include "engine/paths/leftovers.hpp"

#include "engine/paths/path_compare.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"

namespace clarova::paths {

std::optional<HeldParent> hold_parent(const std::string& path) {
  const auto folder = parent_path(path);
  const auto name = last_component(path);
  // "/" and a lone relative name such as "a" have no parent, and a path ending in ".." has no
  // usable last name.
  if (!folder || !name) return std::nullopt;
  const auto canonical = platform::canonical_path(*folder);
  if (!canonical) return std::nullopt;
  // Links in the folder's path were resolved just above, so one met now appeared since, and
  // opening fails instead of following it.
  auto held = platform::FolderHandle::open_no_links(*canonical);
  if (!held) return std::nullopt;
  return HeldParent{std::move(*held), *name};
}

bool remove_partial_copies(const platform::FolderHandle& folder, const std::vector<std::string>& names,
                           std::uint64_t whole_size) {
  bool removed = false;
  for (const std::string& partial : names) {
    const auto leftover = platform::read_info_at(folder.fd(), partial.c_str());
    if (!leftover || !leftover->is_regular() || leftover->size > whole_size) continue;
    // The removal stands left of ||, so it runs for each remaining name; with the operands
    // swapped, the first success would skip the later ones.
    removed = platform::remove_file_at(folder.fd(), partial, leftover->identity()).has_value() || removed;
  }
  return removed;
}

}  // namespace clarova::paths
