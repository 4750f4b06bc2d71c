#include "engine/create/create_check.hpp"

#include "engine/paths/paths.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/rename/rename_plan.hpp"

namespace clarova::create {

Result<std::string> creation_folder(const std::string& parent) {
  // A relative folder would depend on where the program happens to run.
  auto folder = paths::normalize_absolute(parent);
  if (!folder) return fail(folder.error());
  // The same refusal of links as for every item a plan takes from a path.
  if (auto reached = rename::check_source_path(parent); !reached) return fail(reached.error());
  // An existing path with no ".", "..", repeated separator or link on its way is already
  // the canonical one: resolving it again would give the same text.
  if (!platform::is_directory(*folder)) return fail(EngineError::not_found(*folder));
  return folder;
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
