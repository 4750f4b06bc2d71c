// Locations: the system folders offered for tidying and the inspection of any folder.
#include "app/command_table.hpp"
#include "engine/location.hpp"

namespace clarova::app {

namespace {

Step default_locations(AppState&, const Arguments&, const SinkPtr&) {
  return Answer(json_of(clarova::default_locations()));
}

Step suggested_locations(AppState&, const Arguments&, const SinkPtr&) {
  return Answer(json_of(clarova::suggested_locations()));
}

Step inspect_location(AppState&, const Arguments& args, const SinkPtr&) {
  auto path = args.string("path");
  if (!path) return refuse(path.error());
  return answer_from(clarova::inspect_location(*path));
}

}  // namespace

void add_location_commands(CommandTable& table) {
  table.emplace("default_locations", Command{Mode::Sync, default_locations});
  table.emplace("suggested_locations", Command{Mode::Sync, suggested_locations});
  table.emplace("inspect_location", Command{Mode::Sync, inspect_location});
}

}  // namespace clarova::app
