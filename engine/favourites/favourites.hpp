// The favourite folders in force: the setting "favoris" (a JSON array of objects with
// `path` and `label`, kept by the user interface) reduced to the canonical paths of the
// entries that are existing folders other than the root (a path holding a NUL byte is
// passed over, never cut short). A missing or unreadable
// setting means no favourites; only a journal failure is an error.
#pragma once

#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/journal/journal.hpp"

namespace clarova {

// The settings key holding the favourites.
inline constexpr const char* kFavouritesSetting = "favoris";

// The canonical paths of the usable favourites, in the setting's order. Fails only
// with the journal's Db error.
Result<std::vector<std::string>> load_favourite_paths(Journal& journal);

}  // namespace clarova
