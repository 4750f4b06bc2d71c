// Folder watching: start_watch, stop_watch, watched_paths. The watches live in the
// state's map under their folder's canonical text; each reports through the sink of
// the call that started it ("clarova://watch"), from its own thread, for as long as it
// runs. Watching only tells the page; it never acts on files. Starting and stopping also
// change the remembered folders, so the watches come back at the next start. Watching in
// the background is the session's autostart entry (app/shell/autostart.hpp).
#include "app/bridge/command_table.hpp"
#include "app/commands/watch_memory.hpp"
#include "app/shell/autostart.hpp"
#include "engine/base/json.hpp"
#include "engine/paths/paths.hpp"
#include "engine/watch/watcher.hpp"

namespace clarova::app {

namespace {

Step start_watch(AppState& state, const Arguments& args, const SinkPtr& sink) {
  auto path = args.string("path");
  if (!path) return refuse(path.error());
  auto folder = paths::canonicalize_simple(*path);
  if (!folder) return Answer(folder.error());
  auto started = state.with_watches([&](Watches& watches) -> Status {
    // Watching the same folder twice does nothing.
    if (watches.contains(*folder)) return {};
    // Anything but a folder is refused by the start itself: NotFound(folder).
    auto watch = Watch::start(*folder, [sink](const WatchEvent& event) { sink->emit(kWatchEvent, to_json(event)); });
    if (!watch) return fail(watch.error());
    watches.emplace(*folder, std::move(*watch));
    return {};
  });
  if (!started) return Answer(started.error());
  // The watch runs either way: a journal that cannot keep it only loses it at the next start.
  (void)remember_watch(state, *folder);
  return Answer(Json(nullptr));
}

Step stop_watch(AppState& state, const Arguments& args, const SinkPtr&) {
  auto path = args.string("path");
  if (!path) return refuse(path.error());
  // The key exactly as given: a path written otherwise matches nothing. Erasing the
  // entry stops the watch before the answer, so nothing is reported after it.
  auto stopped = state.with_watches([&](Watches& watches) -> Status {
    watches.erase(*path);
    return {};
  });
  if (!stopped) return Answer(stopped.error());
  // Forgotten even when it was not running (a folder gone since the start).
  (void)forget_watch(state, *path);
  return Answer(Json(nullptr));
}

Step watched_paths(AppState& state, const Arguments&, const SinkPtr&) {
  return answer_from(state.with_watches([](Watches& watches) -> Result<std::vector<std::string>> {
    std::vector<std::string> folders;
    for (const auto& [folder, watch] : watches) folders.push_back(folder);
    return folders;
  }));
}

// Whether the session starts the program in the background, watching (the autostart entry).
Step background_watching_command(AppState&, const Arguments&, const SinkPtr&) {
  return answer_from(background_watching());
}

Step set_background_watching_command(AppState&, const Arguments& args, const SinkPtr&) {
  auto enabled = args.get<bool>("enabled", json::as_bool);
  if (!enabled) return refuse(enabled.error());
  auto changed = set_background_watching(*enabled);
  if (!changed) return Answer(changed.error());
  return Answer(Json(nullptr));
}

}  // namespace

void add_watch_commands(CommandTable& table) {
  table.emplace("start_watch", Command{Mode::Sync, start_watch, {"path"}});
  table.emplace("stop_watch", Command{Mode::Sync, stop_watch, {"path"}});
  table.emplace("watched_paths", Command{Mode::Sync, watched_paths, {}});
  table.emplace("background_watching", Command{Mode::Sync, background_watching_command, {}});
  table.emplace("set_background_watching", Command{Mode::Sync, set_background_watching_command, {"enabled"}});
}

}  // namespace clarova::app
