// The check of a new item while its name is typed: the chosen folder resolved, the name free.
#include "engine/create/create_check.hpp"

#include "engine/paths/chosen_folder.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova::create {

Result<std::string> creation_folder(const std::string& parent) {
  // Resolved once, here: the item is then created relative to the resolved folder held
  // open without links, whatever its path becomes.
  auto folder = resolve_chosen_folder(parent);
  if (!folder) return fail(folder.error());
  return std::move(folder->resolved);
}

std::optional<std::string> name_problem(const std::string& folder, std::string_view name) {
  if (auto invalid = paths::validate_name(name)) return invalid;
  if (platform::exists_any(paths::join(folder, name))) return std::string(kNameTaken);
  return std::nullopt;
}

Result<std::optional<std::string>> create_check(const std::string& parent, std::string_view name) {
  auto folder = creation_folder(parent);
  if (!folder) return fail(folder.error());
  return name_problem(*folder, name);
}

}  // namespace clarova::create
