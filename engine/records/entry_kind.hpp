// The kind of entry an item on disk is, from its own file type (a final link not
// followed): a link, a folder, a regular file, or "other" for everything else (a FIFO, a
// socket, a device), which is never opened nor moved. Every part that describes an item it
// read (the scan, the rename preview, the send to a favourite, the search) asks here.
#pragma once

#include "engine/platform/file_info.hpp"
#include "engine/records/records.hpp"

namespace clarova {

// Symlink, Directory, File for a regular file, Other for any other type.
EntryKind entry_kind_for(platform::FileType type);

}  // namespace clarova
