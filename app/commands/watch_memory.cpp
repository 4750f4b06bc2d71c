// The remembered watches: read and written under the journal lock, started again under
// the watch lock (never both at once).
#include "app/commands/watch_memory.hpp"

#include <algorithm>

#include "engine/base/json.hpp"

namespace clarova::app {

namespace {

// Stores the whole list as one JSON array, replacing the old value: there is no per-folder entry
// to update.
Status write_remembered(Journal& journal, const std::vector<std::string>& folders) {
  return journal.set_setting(kWatchedFoldersKey, json::dump(Json(folders)));
}

// The journal lock is held across read, change and write, so two simultaneous changes cannot start
// from the same list and lose one of them. `change` edits the list in place and returns whether it
// altered it; false ends in success without a write.
template <class Change>
Status change_remembered(AppState& state, Change&& change) {
  return state.with_journal([&](Journal& journal) -> Status {
    auto folders = remembered_watches(journal);
    // A failed read stops here, before an empty list could be written over the stored one.
    if (!folders) return fail(folders.error());
    if (!change(*folders)) return {};
    return write_remembered(journal, *folders);
  });
}

}  // namespace

Result<std::vector<std::string>> remembered_watches(Journal& journal) {
  auto value = journal.get_setting(kWatchedFoldersKey);
  if (!value) return fail(value.error());
  if (!*value) return std::vector<std::string>{};
  auto parsed = json::parse(**value);
  // Text that does not parse counts as no folders, not as an error; the next folder remembered
  // then replaces it.
  if (!parsed) return std::vector<std::string>{};
  auto folders = json::as_string_array(*parsed, kWatchedFoldersKey);
  if (!folders) return std::vector<std::string>{};
  return *folders;
}

Status remember_watch(AppState& state, const std::string& folder) {
  return change_remembered(state, [&](std::vector<std::string>& folders) {
    if (std::ranges::find(folders, folder) != folders.end()) return false;
    folders.push_back(folder);
    return true;
  });
}

Status forget_watch(AppState& state, std::string_view path) {
  // The erased count decides the write: an unknown path gives 0 and leaves the setting untouched.
  return change_remembered(state, [&](std::vector<std::string>& folders) { return std::erase(folders, path) > 0; });
}

void restore_watches(AppState& state) {
  // The list leaves the journal lock as a result, so that lock is released before with_watches
  // takes its own.
  auto folders = state.with_journal([](Journal& journal) { return remembered_watches(journal); });
  if (!folders) return;
  SinkPtr sink = state.restored_watch_events();
  (void)state.with_watches([&](Watches& watches) -> Status {
    for (const std::string& folder : *folders) {
      // A folder already watched keeps its running watch; emplace would not replace it anyway.
      if (watches.contains(folder)) continue;
      // Not a folder now (a drive not plugged in): not watched this time, still remembered.
      auto watch = Watch::start(folder, [sink](const WatchEvent& event) { sink->emit(kWatchEvent, to_json(event)); });
      if (watch) watches.emplace(folder, std::move(*watch));
    }
    return {};
  });
}

}  // namespace clarova::app
