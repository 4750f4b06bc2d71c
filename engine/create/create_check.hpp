// Judging a new item before it is created: the folder it goes into and the name the
// user typed. The folder is the one the person chose, resolved once (links on its way
// followed, see chosen_folder.hpp), so that the item lands in that very folder and can
// be created relative to it held open without links (create_item); the name must pass
// validate_name and be free in that folder, where a link of that name counts as taken.
// The answer is a snapshot only: create_item checks again and creates exclusively.
// Reads the disk only; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/error.hpp"

namespace clarova::create {

// The code of a name already present in the folder (after the seven validate_name codes).
inline constexpr std::string_view kNameTaken = "existe";

// The canonical folder for `parent`, with resolve_chosen_folder's errors: a NUL byte is
// Invalid; a relative path is Invalid "Chemin non absolu refusé : {}" and a ".."
// component OutsideScope (the path as given); nothing there is NotFound (the path as
// given); an item that is not a folder is NotFound with its canonical path.
Result<std::string> creation_folder(const std::string& parent);

// The first problem of `name` in `folder` (a creation_folder result): a validate_name
// code, then "existe" when anything, even a dangling link, already has that name.
// nullopt when the name can be used.
std::optional<std::string> name_problem(const std::string& folder, std::string_view name);

// creation_folder(parent), then name_problem for `name` in it.
Result<std::optional<std::string>> create_check(const std::string& parent, std::string_view name);

}  // namespace clarova::create
