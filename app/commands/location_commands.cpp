// Locations and categories: the system folders offered for tidying, the inspection of
// any folder, the categories items are sorted into, and the separator paths are written with.
#include "app/bridge/command_table.hpp"
#include "engine/paths/separator.hpp"
#include "engine/rules/categories.hpp"
#include "engine/scan/location.hpp"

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

Step categories(AppState&, const Arguments&, const SinkPtr&) { return Answer(json_of(category_table())); }

// The page splits the paths it shows on this, never on a separator guessed from their text.
Step path_separator(AppState&, const Arguments&, const SinkPtr&) {
  return Answer(Json(std::string(1, paths::kSeparator)));
}

}  // namespace

void add_location_commands(CommandTable& table) {
  table.emplace("categories", Command{Mode::Sync, categories, {}});
  table.emplace("default_locations", Command{Mode::Sync, default_locations, {}});
  table.emplace("suggested_locations", Command{Mode::Sync, suggested_locations, {}});
  table.emplace("inspect_location", Command{Mode::Sync, inspect_location, {"path"}});
  table.emplace("path_separator", Command{Mode::Sync, path_separator, {}});
}

}  // namespace clarova::app
