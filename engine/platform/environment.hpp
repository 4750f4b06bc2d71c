// The process environment and the user's folders as the desktop defines them: HOME,
// the XDG data and configuration folders and the XDG user dirs (Desktop, Downloads, ...);
// and the program's own file.
#pragma once

#include <optional>
#include <string>

namespace clarova::platform {

// The variable's value, or nullopt when unset.
std::optional<std::string> environment(const char* name);

// $HOME, or nullopt when unset or empty.
std::optional<std::string> home_dir();

// $XDG_DATA_HOME, or $HOME/.local/share; nullopt without either.
std::optional<std::string> data_home();

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; nullopt without either.
std::optional<std::string> config_home();

// The path of this program's own file (/proc/self/exe); nullopt when it cannot be read.
std::optional<std::string> own_program_file();

// A user folder from $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config) for a key such as
// "XDG_DESKTOP_DIR": "$HOME/" is expanded; an absent key gives $HOME/<fallback>; a value
// equal to $HOME means the folder is disabled (nullopt); without HOME, nullopt.
std::optional<std::string> user_dir(const std::string& key, const std::string& fallback);

// The process runs with effective user id 0, for which permission bits do not apply.
bool running_as_root();

}  // namespace clarova::platform
