// The rules in force for a command: the stored list, else the built-in one.
#include "app/commands/stored_rules.hpp"

#include "engine/rules/categories.hpp"
#include "engine/rules/rule_store.hpp"

namespace clarova::app {

std::vector<Rule> stored_rules(AppState& state) {
  auto rules = state.with_journal([](Journal& journal) -> Result<std::vector<Rule>> { return load_rules(journal); });
  return rules ? std::move(*rules) : builtin_rules();
}

}  // namespace clarova::app
