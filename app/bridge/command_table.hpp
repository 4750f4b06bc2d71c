// The table of commands the dispatcher knows, filled by one registration function per
// family of commands (locations, plans, journal, rules, settings, search, shell, ...):
// each command's name, how it runs and the names of its arguments.
// A handler decodes its arguments and either answers at once or returns the work that
// the pool runs; it is called on the dispatcher's calling thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/bridge/answer.hpp"
#include "app/bridge/arguments.hpp"
#include "app/bridge/event_sink.hpp"
#include "app/state/app_state.hpp"

namespace clarova::app {

// Work for the pool: runs off the calling thread and produces the answer.
using Work = std::function<Answer()>;
// A handler's outcome: an answer now, or work to run.
using Step = std::variant<Answer, Work>;
using Handler = std::function<Step(AppState&, const Arguments&, const SinkPtr&)>;

enum class Mode { Sync, Async };

struct Command {
  Mode mode;
  Handler handler;
  // Every argument the handler reads, by name: the dispatcher hands it no other (a name
  // not listed reads as absent, see Arguments::accept_only). The page's list of commands
  // is checked against these names.
  std::vector<std::string_view> arguments;
};

using CommandTable = std::map<std::string, Command, std::less<>>;

// Turns a failed decoding into the answer.
inline Step refuse(const BridgeError& error) { return Answer(error); }

// One per family; each adds its commands to the table.
void add_location_commands(CommandTable& table);
void add_journal_commands(CommandTable& table);
void add_plan_commands(CommandTable& table);
void add_rule_commands(CommandTable& table);
void add_scan_commands(CommandTable& table);
void add_search_commands(CommandTable& table);
void add_state_commands(CommandTable& table);
void add_schedule_commands(CommandTable& table);
void add_shell_commands(CommandTable& table);
void add_duplicate_commands(CommandTable& table);
void add_rename_commands(CommandTable& table);
void add_watch_commands(CommandTable& table);
void add_favourite_commands(CommandTable& table);
void add_create_commands(CommandTable& table);

// Every command of the program.
const CommandTable& command_table();

// dispatch_async over another table (tests check the dispatcher's own behaviour with
// handlers of their own).
void dispatch_from(const CommandTable& table, AppState& state, std::string_view command, const Json& args, SinkPtr sink,
                   std::function<void(Answer)> reply);
void dispatch_from(const CommandTable& table, AppState& state, std::string_view command, Arguments args, SinkPtr sink,
                   std::function<void(Answer)> reply);

}  // namespace clarova::app
