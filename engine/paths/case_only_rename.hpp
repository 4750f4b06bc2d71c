// Telling when a planned destination names the source itself: a rename that only
// changes letter case ("Photo.JPG" → "photo.jpg") on a file system that ignores case,
// or a destination reached through another path to the same folder. Such a move is a
// plain rename of the item onto itself and skips the collision handling, since the
// "other" name that exists is the item.
//
// The canonical form of the destination is that of its folder joined with its own name,
// so a destination that is a link never counts as the item it points to. Canonical
// paths keep letter case as typed on Linux, so with different names the two are taken
// to be one item when the destination's own entry is the source's (same device and
// inode, read without following links) and the names are equal ignoring case; a hard
// link under another name is therefore a separate item. Some case-insensitive file
// systems (exFAT through FUSE) give each spelling of a name its own inode number; there
// the folder's listing tells instead: the destination's spelling answers a lookup yet is
// not listed, while the source's is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace clarova {

// `source` (an existing item that is not a link) and `destination` (normalised) are
// different paths that name the same item.
bool is_case_only_rename(const std::string& source, const std::string& destination);

// In a folder listing `names`, the name `to` (which answered a lookup) is `from` under
// another spelling: `from` is listed exactly, `to` is not, and the two are equal ignoring
// case.
bool listed_as_other_spelling(const std::vector<std::string>& names, std::string_view from, std::string_view to);

}  // namespace clarova
