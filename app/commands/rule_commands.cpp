// The classification rules the user keeps: reading the list in force.
#include "app/bridge/command_table.hpp"
#include "app/commands/stored_rules.hpp"

namespace clarova::app {

namespace {

Step get_rules(AppState& state, const Arguments&, const SinkPtr&) { return Answer(json_of(stored_rules(state))); }

}  // namespace

void add_rule_commands(CommandTable& table) { table.emplace("get_rules", Command{Mode::Sync, get_rules}); }

}  // namespace clarova::app
