// The watched folders kept from one run to the next: the setting "surveillance", a JSON
// array of the folders' canonical texts, written when a watch is started or stopped
// through the commands. A folder that goes away stays remembered, so its watch comes
// back at a later start when the folder is there again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/state/app_state.hpp"

namespace clarova::app {

inline constexpr std::string_view kWatchedFoldersKey = "surveillance";

// The remembered folders; none when the setting is absent or not an array of texts.
Result<std::vector<std::string>> remembered_watches(Journal& journal);
// Adds `folder` to the remembered folders (once).
Status remember_watch(AppState& state, const std::string& folder);
// Removes the entry that equals `path` exactly, as stop_watch does.
Status forget_watch(AppState& state, std::string_view path);

// Starts a watch on every remembered folder that is a folder now, reporting through the
// state's restored-watch events. A folder missing or refused is skipped and stays
// remembered; nothing here fails the start.
void restore_watches(AppState& state);

}  // namespace clarova::app
