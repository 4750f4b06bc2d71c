#include "engine/create/create_check.hpp"

#include "engine/paths/paths.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/rename/rename_plan.hpp"

namespace clarova::create {

Result<std::string> creation_folder(const std::string& parent) {
  // A relative folder would depend on where the program happens to run.
  if (auto absolute = paths::normalize_absolute(parent); !absolute) return fail(absolute.error());
  // The same refusal of links as for every item a plan takes from a path.
  auto rebuilt = rename::check_source_path(parent);
  if (!rebuilt) return fail(rebuilt.error());
  auto canonical = paths::canonicalize_simple(*rebuilt);
  if (!canonical) return fail(EngineError::not_found(parent));
  if (!platform::is_directory(*canonical)) return fail(EngineError::not_found(*canonical));
  return canonical;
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
