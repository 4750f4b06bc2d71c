// The rules in force for a command: the stored list, read briefly under the journal
// lock, or the built-in rules when that lock is poisoned (never an error).
#pragma once

#include <vector>

#include "app/state/app_state.hpp"
#include "engine/rules/rules.hpp"

namespace clarova::app {

std::vector<Rule> stored_rules(AppState& state);

}  // namespace clarova::app
