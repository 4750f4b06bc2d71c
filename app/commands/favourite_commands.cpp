// Sending items to a favourite folder: the plan only. It is carried out and undone by
// the plan commands like any other plan. The journal lock is held just long enough to
// read the favourites; the disk is read after it is released.
#include "app/bridge/command_table.hpp"
#include "engine/favourites/favourites.hpp"
#include "engine/favourites/send_plan.hpp"

namespace clarova::app {

namespace {

Step send_to_favorite_plan(AppState& state, const Arguments& args, const SinkPtr&) {
  auto paths = args.strings("pathsIn");
  if (!paths) return refuse(paths.error());
  auto favorite = args.string("favorite");
  if (!favorite) return refuse(favorite.error());
  auto favourites = state.with_journal([](Journal& journal) { return load_favourite_paths(journal); });
  if (!favourites) return Answer(favourites.error());
  return answer_from(clarova::send_to_favorite_plan(*paths, *favorite, *favourites));
}

}  // namespace

void add_favourite_commands(CommandTable& table) {
  table.emplace("send_to_favorite_plan", Command{Mode::Sync, send_to_favorite_plan, {"pathsIn", "favorite"}});
}

}  // namespace clarova::app
