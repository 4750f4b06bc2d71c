// Creating the folders a move needs, and remembering which ones the system made: only
// those may later be removed by an undo, and only while they are still the same empty
// folder (hence the identity stored with each).
#pragma once

#include <string>
#include <string_view>

#include "engine/base/error.hpp"
#include "engine/journal/journal.hpp"

namespace clarova {

// Creates every missing folder of `folder` (absolute, normalised), outermost first. A
// folder that appeared meanwhile is passed over; for each folder actually created a
// `created_dirs` row (operation, path, identity or NULL) is written before the next one
// is made. A creation failure is the mapped system error, a row that cannot be written Db.
Status create_missing_folders(Journal& journal, std::string_view operation_id, const std::string& folder);

}  // namespace clarova
