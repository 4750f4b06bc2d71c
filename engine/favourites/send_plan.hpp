// The plan that sends items the user picked (from a search, say) into one of the
// favourite folders. It is an ordinary Plan of the kind "envoi": execute_plan carries it
// out, journals it as "Envoi vers {folder name}" and undo_operation brings the items
// back. Entries carry the category "favori" (kFavouriteCategory). The executor accepts
// its sources from anywhere while every destination stays inside the favourite folder
// (the plan's destination root), which must still be a favourite when the plan runs.
//
// Every item keeps its name when the favourite folder has none of that name and no
// earlier item of the plan took it; otherwise it gets the first free "stem (n).ext" up to
// n = 9999 (paths::first_free_name; a folder numbered after its whole name), or the name
// numbered 9999 when all are taken (both kept: nothing is ever replaced). Links and folders that hold the favourite
// folder are listed as blocked, never moved. Building the plan only reads the disk;
// any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/records/records.hpp"

namespace clarova {

// The plan sending `paths_in` (in that order) to `favorite`, which, made canonical,
// must be one of `favourite_paths` (canonical folders as load_favourite_paths gives
// them): otherwise OutsideScope with `favorite` as given (Invalid when it holds a NUL
// byte, as paths::refuse_nul says).
//
// Items left out without a word: a path that is not a clean absolute one (relative, a
// ".." component, a NUL byte), an item that cannot be read (links not followed), an
// item that is neither a file, a folder nor a link (a FIFO, a device), and an item whose
// folder already is the favourite folder — whose name still counts as taken, with its
// collision counted. Blocked: a link ("bloque.lien"), a folder that is or holds the
// favourite folder ("bloque.recursion", compared on the item's path and on its
// canonical form). Each entry keeps the path as given as its id; its source names the
// item from its own folder resolved once (in_own_folder), the item itself not followed,
// so that the journal records no path through a link.
Result<Plan> send_to_favorite_plan(const std::vector<std::string>& paths_in, const std::string& favorite,
                                   const std::vector<std::string>& favourite_paths);

}  // namespace clarova
