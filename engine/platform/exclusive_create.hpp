// Creating a new, empty item inside a folder held open by descriptor. Creation is
// exclusive at the system call: whatever already stands under the name — a file, a
// folder, even a dangling link — makes it fail, and nothing is ever replaced or opened
// through a link. Each function also answers the new item's file identity (the form of
// file_identity), read while the item is still held and kept only when the name still
// leads to that very item, so a record made from it describes what was created.
#pragma once

#include <optional>
#include <string>

#include "engine/base/error.hpp"

namespace clarova::platform {

// The item's identity, or nullopt when it could not be read or confirmed.
using CreatedIdentity = std::optional<std::string>;

// Creates the empty regular file `name` in the open folder `dir_fd`
// (O_CREAT | O_EXCL | O_NOFOLLOW). An existing item of that name is DestinationOccupied;
// other failures are the mapped system errors. Nothing exists under the name afterwards
// unless the call succeeded.
Result<CreatedIdentity> create_empty_file_at(int dir_fd, const std::string& name);

// Creates the folder `name` in the open folder `dir_fd` (mkdirat). An existing item of
// that name is DestinationOccupied; other failures are the mapped system errors.
Result<CreatedIdentity> create_directory_at(int dir_fd, const std::string& name);

}  // namespace clarova::platform
