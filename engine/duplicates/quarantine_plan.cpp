// The plan that sets the chosen copies aside in "Doublons en quarantaine", each path checked.
#include "engine/duplicates/quarantine_plan.hpp"

#include "engine/base/message.hpp"
#include "engine/base/text.hpp"
#include "engine/paths/chosen_folder.hpp"
#include "engine/paths/paths.hpp"
#include "engine/plan/plan_messages.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/random.hpp"

namespace clarova {

namespace {

Result<PlanEntry> quarantine_entry(const std::string& given, const ChosenFolder& root, const std::string& folder) {
  auto source = item_below(root, given);
  if (!source) return fail(source.error());
  const auto& info = source->info;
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
  entry.size = info->size;
  entry.modified_ms = 0;  // the executor then checks the size only
  entry.kind = EntryKind::File;
  entry.selected = true;
  entry.collision = false;
  entry.policy = CollisionPolicy::KeepBoth;
  entry.warnings.push_back(plan_messages::quarantine());
  return entry;
}

}  // namespace

Result<Plan> quarantine_plan(const std::string& root, const std::vector<std::string>& paths) {
  auto chosen = resolve_chosen_folder(root);
  if (!chosen) return fail(chosen.error());
  const std::string folder = paths::join(chosen->resolved, kQuarantineFolderName);

  Plan plan;
  plan.location_path = text::lossy_utf8(chosen->resolved);
  plan.destination_root = plan.location_path;
  for (const std::string& path : paths) {
    auto entry = quarantine_entry(path, *chosen, folder);
    if (!entry) return fail(entry.error());
    plan.total_size += entry->size;
    plan.entries.push_back(std::move(*entry));
  }
  plan.id = platform::uuid_v4();
  plan.created_ms = platform::now_ms();
  plan.kind = OperationKind::Quarantine;
  return plan;
}

}  // namespace clarova
