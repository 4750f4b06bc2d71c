// The judgements on one planned move: blocked reason, risk warnings, numbered name up to 9,999.
#include "engine/plan/plan_checks.hpp"

#include "engine/paths/names.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/paths/paths.hpp"
#include "engine/plan/plan_messages.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova {

std::optional<Msg> blocked_reason(const ScanEntry& entry, std::string_view candidate, std::string_view allowed_root) {
  // Comes before the containment test, so a path holding ".." is reported as invalid even if it
  // would also leave the root.
  if (!paths::normalize_absolute(candidate)) return plan_messages::invalid_path();
  if (!paths::is_inside(candidate, allowed_root)) return plan_messages::outside_root();
  return blocked_reason_within_root(entry, candidate);
}

std::optional<Msg> blocked_reason_within_root(const ScanEntry& entry, std::string_view candidate) {
  // Moving /r/Docs to /r/Docs/x/Docs would put the folder inside itself.
  if (entry.kind == EntryKind::Directory && paths::is_inside(candidate, entry.path)) return plan_messages::recursion();
  if (entry.kind == EntryKind::Symlink) return plan_messages::link();
  return std::nullopt;
}

std::vector<Msg> risk_warnings(const std::vector<Risk>& risks) {
  std::vector<Msg> warnings;
  for (const Risk& risk : risks) {
    // Other kinds of risk add nothing, so the result can be shorter than the list.
    if (risk.kind == RiskKind::CloudFolder) warnings.push_back(plan_messages::cloud_file(risk.provider));
    if (risk.kind == RiskKind::RecentlyModified) warnings.push_back(plan_messages::recent());
  }
  return warnings;
}

std::string keep_both_name(std::string_view folder, std::string_view name) {
  // The executor's own rule (paths::unique_destination), so that the preview announces the
  // name the move will take.
  if (auto free = paths::unique_destination(folder, name))
    if (auto free_name = paths::last_component(*free)) return *free_name;
  return paths::last_numbered_name(name);
}

}  // namespace clarova
