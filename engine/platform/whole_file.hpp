// Small whole files the user names by path, such as a rule file to import or export.
// Reading never follows a final link and never blocks: a FIFO, socket, device or folder
// is refused on its open descriptor before anything is read. Writing never replaces:
// the text goes to a hidden temporary name in the target folder, is flushed, then takes
// its final name with a no-replace rename, so a failure leaves no partial file under
// the real name. Failures of the system name the file the user chose: a missing file or
// folder is NotFound(path), a refusal or a disk failure PermissionDenied or Io with the
// detail "{path} ({the system's description})"; other mapped errors are as the system
// gives them. Any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/error.hpp"

namespace clarova::platform {

// At most `limit` bytes from the start of the regular file `path` (fewer when the file
// is shorter). A link, FIFO, socket, device or folder is Invalid
// "pas un fichier ordinaire : {path}"; other failures name the file as above.
// A caller that must refuse big files asks for one byte more than it accepts.
Result<std::string> read_regular_file(const std::string& path, std::size_t limit);

// Creates the new file `path` holding `content`, written first under `temporary_name` (a
// hidden name of fixed length, paths/temporary_names.hpp) in the same folder. An existing
// item of that name (even a dangling link) is DestinationOccupied with `path` as detail,
// and is left untouched; a path ending in "/" (no file name) is Invalid
// "nom de fichier manquant : {path}".
Status write_new_file(const std::string& path, std::string_view content, const std::string& temporary_name);

}  // namespace clarova::platform
