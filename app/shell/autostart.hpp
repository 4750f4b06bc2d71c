// Watching in the background: an autostart entry in the session
// ($XDG_CONFIG_HOME/autostart/fr.zev-software.clarova.desktop, the XDG autostart rule)
// that starts this very program with "--background" when the session opens — hidden,
// watching only the remembered folders, until a notification or the menu entry shows the
// window. Its presence is the setting: switching it on writes the entry, off removes it.
// The entry names the program by the absolute path of its own file, quoted as the Exec
// key wants, so that no path can be read as more than one argument or as a field code.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/error.hpp"

namespace clarova::app {

inline constexpr std::string_view kAutostartFileName = "fr.zev-software.clarova.desktop";
inline constexpr std::string_view kBackgroundOption = "--background";

// One argument of a desktop entry's Exec key, as it stands in the file: always between
// double quotes, '"', '`', '$' and '\' escaped with a backslash, '%' doubled (no field
// code), then the value escapes of the file applied ("\\", "\n", "\t", "\r").
std::string exec_argument(std::string_view argument);

// The autostart entry that starts `program` in the background. `program` must be UTF-8
// without control characters: the entry is a UTF-8 text of lines.
Result<std::string> autostart_entry(std::string_view program);

// $XDG_CONFIG_HOME/autostart/fr.zev-software.clarova.desktop (XDG's default ~/.config).
Result<std::string> autostart_entry_path();

// Whether the entry is there (any item under its name counts).
Result<bool> background_watching();
// On: writes the entry for this program's file, replacing the one there (made by an
// earlier run, perhaps from another place), with its folder made when missing. Off:
// removes the entry when there is one.
Status set_background_watching(bool enabled);

}  // namespace clarova::app
