// Judging a new item before it is created: the folder it goes into and the name the
// user typed. The folder must be reached without any link on its way, so that the
// item lands in the very folder the user chose and can be created relative to it held
// open (create_item); the name must pass validate_name and be free in that folder.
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

// The canonical folder for `parent`. A NUL byte is refuse_nul's Invalid; a relative path
// is Invalid "Chemin non absolu refusé : {}" and a ".." component OutsideScope (the path
// as given), as normalize_absolute says; nothing there is NotFound (the path as given);
// a link anywhere on the path, the folder itself included, is OutsideScope "{} (lien
// symbolique)" with the path up to that link; an item that is not a folder is NotFound
// with its canonical path.
Result<std::string> creation_folder(const std::string& parent);

// The first problem of `name` in `folder` (a creation_folder result): a validate_name
// code, then "existe" when anything, even a dangling link, already has that name.
// nullopt when the name can be used.
std::optional<std::string> name_problem(const std::string& folder, std::string_view name);

// creation_folder(parent), then name_problem for `name` in it.
Result<std::optional<std::string>> create_check(const std::string& parent, std::string_view name);

}  // namespace clarova::create
