// The plan that sets the chosen copies aside in "Doublons en quarantaine", each path checked.
#include "engine/duplicates/quarantine_plan.hpp"

#include <algorithm>

#include "engine/base/message.hpp"
#include "engine/base/text.hpp"
#include "engine/paths/chosen_folder.hpp"
#include "engine/paths/paths.hpp"
#include "engine/plan/plan_messages.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/random.hpp"

namespace clarova {

namespace {

// Turns one path into a selected plan entry. item_below resolves and reads the item, and the
// checks run before any field is filled, so a refused path yields an error and no partial entry.
Result<PlanEntry> quarantine_entry(const std::string& given, const ChosenFolder& root, const std::string& folder) {
  auto source = item_below(root, given);
  if (!source) return fail(source.error());
  const auto& info = source->info;
  // The item carries its own read result, so a path accepted below the root can still fail here.
  if (!info) return fail(info.error());
  if (!info->is_regular()) return fail(EngineError::invalid(fill("pas un fichier ordinaire : {}", {given})));
  const auto component = paths::last_component(source->path);
  const std::string name = component ? text::lossy_utf8(*component) : std::string();

  PlanEntry entry;
  entry.id = given;
  entry.source = text::lossy_utf8(source->path);
  entry.destination = text::lossy_utf8(paths::join(folder, component.value_or("")));
  entry.name = name;
  entry.final_name = name;
  entry.category = std::string(kQuarantineCategory);
  // The executor skips the entry as modified if the file's size on disk no longer equals this one.
  entry.size = info->size;
  entry.modified_ms = 0;  // the executor then checks the size only
  entry.kind = EntryKind::File;
  entry.selected = true;
  entry.collision = false;
  // Copies often share a name. With this policy the executor looks for a free name in the folder
  // instead of skipping the entry.
  entry.policy = CollisionPolicy::KeepBoth;
  entry.warnings.push_back(plan_messages::quarantine());
  return entry;
}

// The innermost place that holds `given` lexically; the first place when none does, so
// that item_below names the refusal.
const ChosenFolder& place_of(const std::vector<ChosenFolder>& places, const std::string& given) {
  const ChosenFolder* found = nullptr;
  if (auto path = paths::normalize_absolute(given)) {
    for (const ChosenFolder& place : places) {
      const bool holds = paths::is_inside(*path, place.resolved) || paths::is_inside(*path, place.given);
      // A nested place replaces the one found so far, whatever the list order: with /a and /a/b,
      // the path /a/b/c.txt goes to /a/b.
      if (holds && (!found || paths::is_inside(place.resolved, found->resolved))) found = &place;
    }
  }
  return found ? *found : places.front();
}

}  // namespace

Result<Plan> quarantine_plan(const std::string& root, const std::vector<std::string>& paths) {
  return quarantine_plan_for_places({root}, paths);
}

Result<Plan> quarantine_plan_for_places(const std::vector<std::string>& places, const std::vector<std::string>& paths) {
  // Both place_of and the plan's location read the first place, so an empty list must stop here.
  if (places.empty()) return fail(EngineError::invalid("aucun dossier de quarantaine"));
  std::vector<ChosenFolder> chosen;
  for (const std::string& place : places) {
    auto resolved = resolve_chosen_folder(place);
    if (!resolved) return fail(resolved.error());
    chosen.push_back(std::move(*resolved));
  }

  Plan plan;
  plan.location_path = text::lossy_utf8(chosen.front().resolved);
  plan.destination_root = plan.location_path;
  for (const std::string& path : paths) {
    const ChosenFolder& place = place_of(chosen, path);
    auto entry = quarantine_entry(path, place, paths::join(place.resolved, kQuarantineFolderName));
    // One refused path drops the whole plan; nothing has been moved at this point.
    if (!entry) return fail(entry.error());
    const std::string root = text::lossy_utf8(place.resolved);
    // The first place is already the destination root, and each other one is listed once: places
    // /a, /b, /c with copies in /c, /b, /c give the extra roots /c, /b.
    if (root != plan.destination_root && std::ranges::find(plan.extra_roots, root) == plan.extra_roots.end())
      plan.extra_roots.push_back(root);
    plan.total_size += entry->size;
    plan.entries.push_back(std::move(*entry));
  }
  plan.id = platform::uuid_v4();
  plan.created_ms = platform::now_ms();
  // This kind makes the executor hold each copy and its target to the copy's own place.
  plan.kind = OperationKind::Quarantine;
  return plan;
}

}  // namespace clarova
