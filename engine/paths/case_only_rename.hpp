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
// link under another name is therefore a separate item.
#pragma once

#include <string>

namespace clarova {

// `source` (an existing item that is not a link) and `destination` (normalised) are
// different paths that name the same item.
bool is_case_only_rename(const std::string& source, const std::string& destination);

}  // namespace clarova
