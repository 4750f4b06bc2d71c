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
// not listed, while the source's is. The identity is always asked first, so the listing
// is read only when it differs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/file_info.hpp"

namespace clarova {

// `source` (an existing item that is not a link) and `destination` (normalised) are
// different paths that name the same item.
bool is_case_only_rename(const std::string& source, const std::string& destination);
// The same with the metadata of both, as read without following a final link, already
// in hand: neither is read again.
bool is_case_only_rename(const std::string& source, const platform::FileInfo& source_info,
                         const std::string& destination, const platform::FileInfo& destination_info);
// The same with `folder_names`, the listing of the destination's folder as the caller
// read it, used in place of reading it again (for a caller that asks about many items
// of one folder).
bool is_case_only_rename(const std::string& source, const std::string& destination,
                         const std::vector<std::string>& folder_names);

// In the folder open as `folder_fd`, the entry `to_name` (which may not exist) is the
// item `expected`, listed in that folder as `from_name`: the entry's device and inode are
// the item's, or else the listing shows `to_name` as `from_name` under another spelling.
bool is_same_item_at(int folder_fd, const std::string& from_name, const std::string& to_name,
                     platform::ItemIdentity expected);

// In a folder listing `names`, the name `to` (which answered a lookup) is `from` under
// another spelling: `from` is listed exactly, `to` is not, and the two are equal ignoring
// case.
bool listed_as_other_spelling(const std::vector<std::string>& names, std::string_view from, std::string_view to);

}  // namespace clarova
