// Building a tidying plan from an analysis: each item's folder, name, collision and warnings.
#include "engine/plan/plan.hpp"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/favourites/favourites.hpp"
#include "engine/paths/names.hpp"
#include "engine/paths/paths.hpp"
#include "engine/plan/plan_checks.hpp"
#include "engine/plan/plan_messages.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/large_memory.hpp"
#include "engine/platform/random.hpp"
#include "engine/rules/categories.hpp"
#include "engine/rules/category_folder.hpp"
#include "engine/scan/scan.hpp"

namespace clarova {

namespace {

// Source path (exact text) → canonical destination folder; the first pair of a source wins.
using Destinations = std::unordered_map<std::string, std::string>;

Result<Destinations> validate_destinations(const PlanOptions& options, const std::vector<std::string>& favourites) {
  Destinations validated;
  for (const auto& [source, folder] : options.destinations) {
    if (auto clean = paths::refuse_nul(folder); !clean) return fail(clean.error());
    auto canonical = paths::canonicalize_simple(folder);
    const bool favourite = canonical && std::ranges::any_of(favourites, [&](const std::string& path) {
                             return paths::same_path(*canonical, path);
                           });
    if (!favourite) return fail(EngineError::outside_scope(folder));
    validated.emplace(source, std::move(*canonical));
  }
  return validated;
}

Result<std::string> plan_root(const ScanResult& scan, const PlanOptions& options) {
  if (!options.destination_root) return scan.location.path;
  return paths::normalize_absolute(*options.destination_root);
}

// Directories are planned only when the user chose to move them as a whole.
bool is_taken(const ScanEntry& entry, const std::unordered_set<std::string_view>& explicit_directories) {
  if (!entry.ignored) return true;
  const bool directory_reason =
      *entry.ignored == IgnoreReason::NonEmptyDirectory || *entry.ignored == IgnoreReason::EmptyDirectory;
  return directory_reason && explicit_directories.contains(entry.path);
}

// A name that adds exactly one component to the path it is joined to: not empty, no
// separator, not "." nor "..".
bool is_single_component(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The number of entries the build will plan, to size the plan once.
std::size_t taken_count(const ScanResult& scan, const std::unordered_set<std::string_view>& explicit_directories) {
  return static_cast<std::size_t>(std::ranges::count_if(
      scan.entries, [&](const ScanEntry& entry) { return is_taken(entry, explicit_directories); }));
}

// The running state of one build.
class PlanBuilder {
 public:
  PlanBuilder(const ScanResult& scan, const PlanOptions& options, std::string root, Destinations destinations)
      : options_(options),
        root_(std::move(root)),
        root_is_clean_(paths::normalize_absolute(root_).has_value()),
        root_is_normal_(root_is_clean_ && *paths::normalize_absolute(root_) == root_),
        destinations_(std::move(destinations)),
        // A root that is not a clean absolute path is never listed: every entry under
        // it is blocked anyway, and a relative path would be read from the working folder.
        // As many items as an analysis lists: a plan's entries are bounded, its look at
        // the root for existing folders is too.
        folders_(options, root_is_clean_ ? existing_folders(root_, default_entry_limit) : ExistingFolders{}, root_),
        explicit_directories_(options.explicit_directories.begin(), options.explicit_directories.end()) {
    plan_.location_path = scan.location.path;
    const std::size_t taken = taken_count(scan, explicit_directories_);
    plan_.entries.reserve(taken);
    platform::prefer_huge_pages(plan_.entries.data(), taken * sizeof(PlanEntry));
  }

  // `Entry` is const ScanEntry, copied from, or ScanEntry of an analysis used up by the
  // build, whose path and name move into the plan.
  template <class Entry>
  void add(Entry& entry);
  Plan finish();

 private:
  void note_extra_root(const std::string& folder);
  // Tests the planned name against the disk and applies the collision policy.
  void apply_collision(const std::string& folder, PlanEntry& planned);
  // Something is at `folder` (asked once per folder): when nothing is, nothing inside it
  // can collide, which spares one lookup per entry for the category folders still to create.
  bool folder_present(const std::string& folder) {
    auto found = folder_present_.find(folder);
    if (found == folder_present_.end()) found = folder_present_.emplace(folder, platform::exists_any(folder)).first;
    return found->second;
  }

  // The category's folder under the root (root + "/" + folder name), joined once; and
  // whether that join is already a clean absolute path inside the root.
  struct CategoryPath {
    std::string folder;
    bool clean_inside_root;
  };
  const CategoryPath& category_path(const std::string& category);

  const PlanOptions& options_;
  std::string root_;
  bool root_is_clean_;
  bool root_is_normal_;  // root_ is exactly its own normalize_absolute form
  Destinations destinations_;
  CategoryFolders folders_;
  std::unordered_set<std::string_view> explicit_directories_;
  std::unordered_map<std::string, bool> folder_present_;
  std::unordered_map<std::string, CategoryPath> category_paths_;
  std::uint64_t selected_count_ = 0;
  Plan plan_;
};

template <class Entry>
void PlanBuilder::add(Entry& entry) {
  if (!is_taken(entry, explicit_directories_)) return;

  PlanEntry planned;
  planned.category = entry.category.value_or(std::string(fallback_category));

  const std::string* folder = nullptr;
  std::string_view allowed_root;
  bool folder_clean_inside_root = false;
  const auto chosen = destinations_.find(entry.path);
  const bool sent_to_favourite = chosen != destinations_.end();
  if (sent_to_favourite) {
    folder = &chosen->second;
    allowed_root = chosen->second;
  } else {
    const CategoryPath& path = category_path(planned.category);
    folder = &path.folder;
    folder_clean_inside_root = path.clean_inside_root;
    allowed_root = root_;
  }

  planned.final_name = paths::sanitize_name(entry.name);
  std::string candidate = paths::join(*folder, planned.final_name);
  // A clean folder inside the root plus one plain component is itself a clean path
  // inside the root: only the checks about the entry remain.
  const bool candidate_clean_inside_root = folder_clean_inside_root && is_single_component(planned.final_name);
  planned.blocked = candidate_clean_inside_root ? blocked_reason_within_root(entry, candidate)
                                                : blocked_reason(entry, candidate, allowed_root);
  if (!planned.blocked && paths::same_path(entry.path, candidate)) return;  // already in place
  if (sent_to_favourite) note_extra_root(*folder);

  planned.id = entry.id;
  planned.size = entry.size;
  planned.modified_ms = entry.modified_ms;
  planned.kind = entry.kind;
  planned.policy = options_.policy;
  planned.warnings = risk_warnings(entry.risks);
  // A file still being written by a browser or a torrent client is shown but left unticked:
  // the user may still tick it by hand.
  const bool downloading = entry.kind == EntryKind::File && paths::is_download_in_progress_name(entry.name);
  if (downloading) planned.warnings.push_back(plan_messages::download_in_progress());
  // A path refused as unclean is never probed on disk.
  const bool candidate_is_clean =
      !planned.blocked || candidate_clean_inside_root || paths::normalize_absolute(candidate).has_value();
  if (candidate_is_clean && folder_present(*folder) && platform::exists_any(candidate))
    apply_collision(*folder, planned);
  // Only a collision renames the entry; otherwise the destination is the candidate.
  planned.destination = planned.collision ? paths::join(*folder, planned.final_name) : std::move(candidate);
  if constexpr (std::is_const_v<Entry>) {
    planned.source = entry.path;
    planned.name = entry.name;
  } else {
    planned.source = std::move(entry.path);
    planned.name = std::move(entry.name);
  }

  const bool awaits_decision = planned.collision && options_.policy == CollisionPolicy::Ask;
  const bool within_limit = !options_.max_selected || selected_count_ < *options_.max_selected;
  planned.selected = !planned.blocked && !awaits_decision && !downloading && within_limit;
  if (planned.selected) {
    ++selected_count_;
    plan_.total_size += planned.size;
  }
  (planned.blocked ? plan_.blocked : plan_.entries).push_back(std::move(planned));
}

const PlanBuilder::CategoryPath& PlanBuilder::category_path(const std::string& category) {
  auto found = category_paths_.find(category);
  if (found == category_paths_.end()) {
    const std::string& name = folders_.folder_for(category);
    CategoryPath path{paths::join(root_, name), root_is_normal_ && is_single_component(name)};
    found = category_paths_.emplace(category, std::move(path)).first;
  }
  return found->second;
}

void PlanBuilder::apply_collision(const std::string& folder, PlanEntry& planned) {
  planned.collision = true;
  ++plan_.collisions;
  switch (options_.policy) {
    case CollisionPolicy::KeepBoth:
      planned.final_name = keep_both_name(folder, planned.final_name);
      planned.warnings.push_back(plan_messages::collision_keep_both(planned.final_name));
      break;
    case CollisionPolicy::Skip: planned.warnings.push_back(plan_messages::collision_skip()); break;
    case CollisionPolicy::Ask: planned.warnings.push_back(plan_messages::collision_ask()); break;
  }
}

void PlanBuilder::note_extra_root(const std::string& folder) {
  if (std::ranges::find(plan_.extra_roots, folder) == plan_.extra_roots.end()) plan_.extra_roots.push_back(folder);
}

Plan PlanBuilder::finish() {
  plan_.id = platform::uuid_v4();
  plan_.destination_root = root_;
  plan_.created_ms = platform::now_ms();
  plan_.kind = OperationKind::Tidying;
  if (options_.max_selected && *options_.max_selected < plan_.entries.size()) plan_.limited_to = options_.max_selected;
  return std::move(plan_);
}

}  // namespace

namespace {

template <class Scan>
Result<Plan> build_from(Scan& scan, const PlanOptions& options, const std::vector<std::string>& favourite_paths) {
  auto destinations = validate_destinations(options, favourite_paths);
  if (!destinations) return fail(destinations.error());
  auto root = plan_root(scan, options);
  if (!root) return fail(root.error());

  PlanBuilder builder(scan, options, std::move(*root), std::move(*destinations));
  for (auto& entry : scan.entries) builder.add(entry);
  return builder.finish();
}

}  // namespace

Result<Plan> build_plan(const ScanResult& scan, const PlanOptions& options,
                        const std::vector<std::string>& favourite_paths) {
  return build_from(scan, options, favourite_paths);
}

Result<Plan> build_plan(ScanResult&& scan, const PlanOptions& options,
                        const std::vector<std::string>& favourite_paths) {
  return build_from(scan, options, favourite_paths);
}

Result<Plan> build_plan(const ScanResult& scan, const PlanOptions& options, Journal& journal) {
  std::vector<std::string> favourites;
  if (!options.destinations.empty()) {
    auto loaded = load_favourite_paths(journal);
    if (!loaded) return fail(loaded.error());
    favourites = std::move(*loaded);
  }
  return build_plan(scan, options, favourites);
}

}  // namespace clarova
