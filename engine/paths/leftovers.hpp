// What a move cut short leaves beside the item it belonged to, and how it is cleared: the
// folder of a path held open without links below its canonical form, and the move's own
// hidden partial copies in such a folder removed when they are provably partial. Used by
// the recovery of executions and of undos, and by an undo that finds an earlier one's
// leftovers. Reads and removes on disk; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/folder_handle.hpp"

namespace clarova::paths {

// The folder holding `path`, opened from its canonical form without a link below it, and
// the last name of `path` in it.
struct HeldParent {
  platform::FolderHandle folder;
  std::string name;
};

// Nothing when `path` has no folder or its folder cannot be resolved and opened.
std::optional<HeldParent> hold_parent(const std::string& path);

// Removes each of `names` in `folder` that is a regular file of at most `whole_size` bytes
// (a copy cut short is never larger than the item it copies), and only if it is still the
// file just looked at. True when one was removed; anything else stays on disk.
bool remove_partial_copies(const platform::FolderHandle& folder, const std::vector<std::string>& names,
                           std::uint64_t whole_size);

}  // namespace clarova::paths
