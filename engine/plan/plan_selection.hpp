// Which entries of a plan are carried out: those the user left selected and that are
// not blocked, in plan order. Execution, its label and the progress totals all use
// this one rule.
#pragma once

#include <vector>

#include "engine/records/records.hpp"

namespace clarova {

// The entry is selected and carries no blocking message.
bool is_selected(const PlanEntry& entry);

// Pointers into `plan.entries` (the `blocked` list is never executed), in plan order;
// valid while the plan lives.
std::vector<const PlanEntry*> selected_entries(const Plan& plan);

}  // namespace clarova
