// A chosen folder resolved once, links followed; items below it reached with no link on the way.
#include "engine/paths/chosen_folder.hpp"

#include <vector>

#include "engine/base/link_error.hpp"
#include "engine/paths/paths.hpp"

namespace clarova {

Result<ChosenFolder> resolve_chosen_folder(const std::string& folder) {
  auto given = paths::normalize_absolute(folder);
  if (!given) return fail(given.error());
  auto resolved = paths::canonicalize_simple(*given);
  if (!resolved) return fail(EngineError::not_found(folder));
  if (!platform::is_directory(*resolved)) return fail(EngineError::not_found(*resolved));
  return ChosenFolder{std::move(*given), std::move(*resolved)};
}

Result<std::string> in_own_folder(const std::string& path) {
  const auto folder = paths::parent_path(path);
  const auto name = paths::last_component(path);
  if (!folder || !name) return path;
  auto chosen = resolve_chosen_folder(*folder);
  if (!chosen) return fail(chosen.error());
  return paths::join(chosen->resolved, *name);
}

Result<ItemBelow> item_below(const ChosenFolder& chosen, const std::string& path) {
  if (auto refused = paths::refuse_nul(path); !refused) return fail(refused.error());
  if (!platform::exists_any(path)) return fail(EngineError::not_found(path));
  auto normalised = paths::normalize_absolute(path);
  if (!normalised) return fail(normalised.error());

  // The form of the folder the path starts with; what follows it is below the folder.
  const std::string* from = nullptr;
  for (const std::string* form : {&chosen.given, &chosen.resolved}) {
    if (paths::is_inside(*normalised, *form)) {
      from = form;
      break;
    }
  }
  if (from == nullptr) return fail(EngineError::outside_scope(path));
  const std::vector<std::string> names = paths::components(*normalised);
  const std::size_t first_below = paths::components(*from).size();

  // Each name below, read without following links from the resolved folder, which is
  // canonical and so holds no link itself.
  std::string reached = chosen.resolved;
  std::string shown = *from;
  Result<platform::FileInfo> info = platform::read_info(reached, platform::Follow::No);
  for (std::size_t i = first_below; i < names.size(); ++i) {
    reached = paths::join(reached, names[i]);
    shown = paths::join(shown, names[i]);
    info = platform::read_info(reached, platform::Follow::No);
    if (info && info->is_symlink()) return fail(through_link_error(shown));
  }
  return ItemBelow{std::move(reached), std::move(info)};
}

}  // namespace clarova
