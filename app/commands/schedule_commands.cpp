// next_schedule_run: the instant of the next proposed analysis (stateless).
#include "app/bridge/command_table.hpp"
#include "engine/base/json.hpp"
#include "engine/schedule/schedule.hpp"

namespace clarova::app {

namespace {

Step next_schedule_run(AppState&, const Arguments& args, const SinkPtr&) {
  // The lambda drops the second argument that get hands its reader, since schedule_from_json is
  // called with the value alone.
  auto schedule =
      args.get<Schedule>("schedule", [](const Json& value, std::string_view) { return schedule_from_json(value); });
  if (!schedule) return refuse(schedule.error());
  // Having no next run is an answer, not an error: or_null turns the empty result into JSON null.
  return Answer(json::or_null(clarova::next_schedule_run(*schedule)));
}

}  // namespace

void add_schedule_commands(CommandTable& table) {
  table.emplace("next_schedule_run", Command{Mode::Sync, next_schedule_run, {"schedule"}});
}

}  // namespace clarova::app
