// A plan's kind: the one it carries, or for an older plan the one its selected entries tell.
#include "engine/plan/plan_kind.hpp"

#include <algorithm>

#include "engine/plan/plan_selection.hpp"

namespace clarova {

OperationKind plan_kind(const Plan& plan) {
  if (plan.kind) return *plan.kind;
  const std::vector<const PlanEntry*> selected = selected_entries(plan);
  if (selected.empty()) return OperationKind::Tidying;
  const auto owner = kind_owning_category(selected.front()->category);
  const bool all_alike = std::ranges::all_of(
      selected, [&](const PlanEntry* entry) { return kind_owning_category(entry->category) == owner; });
  return owner && all_alike ? *owner : OperationKind::Tidying;
}

}  // namespace clarova
