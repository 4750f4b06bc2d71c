// The `paths` module: where the engine keeps its data, how a path is made canonical or
// checked to be absolute without "..", and the two questions asked of a location (other
// volume than the home folder, writable). Including this header gives the whole module:
// lexical comparison (path_compare.hpp), names (names.hpp) and known folders
// (known_folders.hpp). Paths are byte strings; "/" is the only separator.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/error.hpp"
#include "engine/paths/known_folders.hpp"
#include "engine/paths/names.hpp"
#include "engine/paths/path_compare.hpp"

namespace clarova::paths {

// "$XDG_DATA_HOME/ZEV Clarova" (default data home ~/.local/share), created with its
// missing parents on every call. Invalid "Dossier de données introuvable" when there is
// no data home; the mapped system error when the folder cannot be created.
Result<std::string> data_dir();
// The journal database inside data_dir(): ".../ZEV Clarova/clarova.sqlite".
Result<std::string> journal_path();

// Invalid "Chemin refusé : il contient un caractère nul ({})" when `path` holds a NUL
// byte, which every system call would take for the end of the path and so act on a
// shorter one; the detail shows each NUL as "\0". Every path that comes from outside
// passes here (or through the two functions below) before it reaches the disk.
Status refuse_nul(std::string_view path);

// The resolved path (links followed, "." and ".." resolved). A path holding a NUL is
// refuse_nul's Invalid; any other failure is NotFound carrying `path` exactly as given.
Result<std::string> canonicalize_simple(const std::string& path);

// Lexical clean-up of an absolute path: "." components and repeated or trailing
// separators go. A path holding a NUL is refuse_nul's Invalid; a ".." component anywhere
// is OutsideScope (the path as given), even in a relative path; a path not starting with
// "/" is Invalid "Chemin non absolu refusé : {}". Never looks at the disk.
Result<std::string> normalize_absolute(std::string_view path);

// The item (links followed) lies on another file system than $HOME; false when either
// cannot be read.
bool is_external_volume(const std::string& path);

// The effective user may change the item: write a file, create entries in a folder.
// False when the item cannot be read.
bool is_writable(const std::string& path);

}  // namespace clarova::paths
