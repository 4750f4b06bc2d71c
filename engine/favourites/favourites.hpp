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

// The favourite folder `given` stands for: `given` made canonical, when that is one of
// `favourite_paths` (canonical paths as load_favourite_paths gives them). Otherwise
// OutsideScope with `given` exactly as given, also when it cannot be made canonical; a
// path holding a NUL byte is paths::refuse_nul's Invalid.
Result<std::string> favourite_folder(const std::string& given, const std::vector<std::string>& favourite_paths);

}  // namespace clarova
