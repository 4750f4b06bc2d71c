// The folder a person chose — the root of a quarantine, the parent of a new item, the
// folder an item is renamed in — and the items taken below it. Links above the chosen
// folder, and the folder itself being a link, are the person's own setup (a home under
// /home → var/home, a Desktop kept on another disk): the folder is resolved once, links
// followed, and only that resolved form is used from then on. Below it no link is
// followed: an item is reached from the resolved folder name by name, and a link met on
// the way, the item itself included, is refused, since a link there can be swapped in to
// lead a move out of the folder chosen. Reads the disk only; any thread.
#pragma once

#include <string>

#include "engine/base/error.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova {

struct ChosenFolder {
  std::string given;     // as the person named it, normalised
  std::string resolved;  // canonical: everything below is reached from here
};

// `folder` resolved once. A NUL byte is refuse_nul's Invalid; a relative path Invalid
// "Chemin non absolu refusé : {}" and a ".." component OutsideScope (the path as given),
// as normalize_absolute says; nothing there, or a link that leads nowhere, NotFound (the
// path as given); an item that is not a folder NotFound with its resolved path.
Result<ChosenFolder> resolve_chosen_folder(const std::string& folder);

// An item the person picked, named from the folder it lies in, which is theirs: `path`
// (absolute, normalised) with its folder resolved once and the item's own name
// appended, the item itself not followed ("/" stays itself). resolve_chosen_folder's
// errors for the folder.
Result<std::string> in_own_folder(const std::string& path);

// An item reached below a chosen folder.
struct ItemBelow {
  std::string path;                 // the resolved folder joined with the names below it
  Result<platform::FileInfo> info;  // the item's own metadata, read on the way (no link followed)
};

// The item `path` names, which must lie inside `chosen` in either of its forms (or be
// the folder itself), reached from the resolved folder without following any link. A
// NUL byte is Invalid; nothing there, not even a dangling link, is NotFound (the path
// as given); a ".." component or a path outside the folder is OutsideScope (the path as
// given), a relative one Invalid; a link below the folder, the item itself included, is
// OutsideScope "{} (lien symbolique)" with the path as given up to that link.
Result<ItemBelow> item_below(const ChosenFolder& chosen, const std::string& path);

}  // namespace clarova
