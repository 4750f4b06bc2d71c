// Confirmed preview lines turned into a "renommage" plan, each source checked again.
#include "engine/rename/rename_plan.hpp"

#include <algorithm>

#include "engine/base/link_error.hpp"
#include "engine/paths/chosen_folder.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/random.hpp"

namespace clarova::rename {

namespace {

constexpr std::string_view kNoParentFolder = "élément sans dossier parent";

// The path made of `components` as paths::components gives them ("/" first when absolute).
std::string path_of(const std::vector<std::string>& components) {
  std::string path;
  for (const auto& component : components) path = paths::join(path, component);
  return path;
}

// The longest leading run of components both folders have, compared exactly.
std::vector<std::string> common_folder(std::vector<std::string> common, const std::vector<std::string>& other) {
  // Whole components are compared, and the shorter list ends the run: "/a/b/c" and "/a/b2" share
  // "/" and "a", not "/a/b".
  const auto diverge = std::mismatch(common.begin(), common.end(), other.begin(), other.end());
  common.erase(diverge.first, common.end());
  return common;
}

// The old name and the kind come from the fresh examination, the size and date from the confirmed
// line. The destination is built on the source's own folder, so an entry only changes a name.
PlanEntry entry_for(const RenamePreview& received, const RenamePreview& examined, const std::string& source,
                    const std::string& folder) {
  PlanEntry entry;
  entry.id = received.source;
  entry.source = source;
  entry.destination = paths::join(folder, received.new_name);
  entry.name = examined.old_name;
  entry.final_name = received.new_name;
  entry.category = std::string(kRenameCategory);
  // What the user saw: the executor skips an item that changed since.
  entry.size = received.size;
  entry.modified_ms = received.modified_ms;
  entry.kind = examined.kind;
  entry.selected = true;
  // Only lines examined as Ok get here, so no other item held the target name at that moment.
  entry.collision = false;
  entry.policy = CollisionPolicy::Skip;
  return entry;
}

}  // namespace

Result<std::string> check_source_path(const std::string& path) {
  if (auto refused = paths::refuse_nul(path); !refused) return fail(refused.error());
  if (!platform::exists_any(path)) return fail(EngineError::not_found(path));
  // A lone relative name has no folder at all, which says more than "not absolute".
  if (!paths::parent_path(path)) return fail(EngineError::invalid(std::string(kNoParentFolder)));
  auto normalised = paths::normalize_absolute(path);
  if (!normalised) return fail(normalised.error());

  // The folder the item is renamed in is the person's, links on its way included; the
  // item itself is never followed.
  auto source = in_own_folder(*normalised);
  if (!source) return fail(source.error());
  if (auto own = platform::read_info(*source, platform::Follow::No); own && own->is_symlink())
    return fail(through_link_error(*normalised));
  return source;
}

Result<Plan> build_rename_plan(const std::vector<RenamePreview>& confirmed) {
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(confirmed.size());
  for (const auto& line : confirmed) pairs.emplace_back(line.source, line.new_name);
  const std::vector<RenamePreview> examined = rename_explicit_preview(pairs);

  Plan plan;
  std::optional<std::vector<std::string>> common;
  for (std::size_t i = 0; i < confirmed.size(); ++i) {
    if (examined[i].status.type != RenameStatusType::Ok) continue;
    auto source = check_source_path(confirmed[i].source);
    if (!source) return fail(source.error());
    auto folder = paths::parent_path(*source);
    if (!folder) return fail(EngineError::invalid(std::string(kNoParentFolder)));
    const auto components = paths::components(*folder);
    common = common ? common_folder(std::move(*common), components) : components;
    plan.entries.push_back(entry_for(confirmed[i], examined[i], *source, *folder));
    plan.total_size += confirmed[i].size;
  }

  plan.id = platform::uuid_v4();
  plan.location_path = common ? path_of(*common) : std::string();
  plan.destination_root = plan.location_path;
  plan.created_ms = platform::now_ms();
  plan.kind = OperationKind::Rename;
  return plan;
}

}  // namespace clarova::rename
