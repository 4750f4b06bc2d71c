// The entries of a plan that are carried out: selected and not blocked, in plan order.
#include "engine/plan/plan_selection.hpp"

namespace clarova {

bool is_selected(const PlanEntry& entry) { return entry.selected && !entry.blocked; }

std::vector<const PlanEntry*> selected_entries(const Plan& plan) {
  std::vector<const PlanEntry*> selected;
  for (const PlanEntry& entry : plan.entries) {
    // Points at the plan's own element, so adding to plan.entries afterwards may leave the pointer
    // dangling.
    if (is_selected(entry)) selected.push_back(&entry);
  }
  return selected;
}

}  // namespace clarova
