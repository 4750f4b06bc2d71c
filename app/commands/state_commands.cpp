// Commands that only touch AppState: cancelling, the recovery notes, the folder names, the
// folder handed in from outside.
#include "app/bridge/command_table.hpp"

namespace clarova::app {

namespace {

Step cancel_current(AppState& state, const Arguments&, const SinkPtr&) {
  state.cancel_current();
  return Answer(Json(nullptr));
}

Step cancel_search(AppState& state, const Arguments&, const SinkPtr&) {
  // False is answered as a failed search lock, with the same error search_files gives when
  // start_search fails.
  if (!state.cancel_search()) return Answer(EngineError::io("verrou de recherche"));
  return Answer(Json(nullptr));
}

Step take_recovery_notes(AppState& state, const Arguments&, const SinkPtr&) {
  // Starting from an array makes the answer an empty list, not null, when there are no notes.
  Json notes = Json::array();
  for (const Msg& note : state.take_recovery_notes()) notes.push_back(to_json(note));
  return Answer(std::move(notes));
}

// The folder handed in from outside since the last call (then no more), or null.
Step take_opened_folder(AppState& state, const Arguments&, const SinkPtr&) {
  auto folder = state.take_opened_folder();
  return Answer(folder ? Json(*folder) : Json(nullptr));
}

Step set_folder_names(AppState& state, const Arguments& args, const SinkPtr&) {
  auto names = args.strings("names");
  if (!names) return refuse(names.error());
  // scan_options reads these names when a scan command is called, so a change reaches later scans
  // and not one already running. A refused list has returned above and leaves the names in place.
  state.set_folder_names(*names);
  return Answer(Json(nullptr));
}

}  // namespace

void add_state_commands(CommandTable& table) {
  table.emplace("cancel_current", Command{Mode::Sync, cancel_current, {}});
  table.emplace("cancel_search", Command{Mode::Sync, cancel_search, {}});
  table.emplace("take_recovery_notes", Command{Mode::Sync, take_recovery_notes, {}});
  table.emplace("take_opened_folder", Command{Mode::Sync, take_opened_folder, {}});
  table.emplace("set_folder_names", Command{Mode::Sync, set_folder_names, {"names"}});
}

}  // namespace clarova::app
