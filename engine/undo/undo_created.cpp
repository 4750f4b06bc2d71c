// Removing an operation's created files and folders while each is still the empty item made.
#include "engine/undo/undo_created.hpp"

#include <algorithm>
#include <vector>

#include "engine/paths/path_compare.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/undo/same_item.hpp"
#include "engine/undo/undo_messages.hpp"

namespace clarova {

namespace {

using platform::Follow;

// The item is still the one the system created, judged as undo judges every item
// (same_item.hpp); a row without a recorded identity proves nothing.
bool still_created_item(const CreatedItem& item, RecordedKind kind, const platform::FileInfo& info) {
  if (!item.ident) return false;
  const auto folder = paths::parent_path(item.path);
  return is_recorded_item(
      RecordedItem{item.ident, kind, std::nullopt, 0},
      StandingItem{info, platform::read_file_identity(item.path), folder && platform::keeps_inode_numbers(*folder)});
}

void skip(UndoResult& result, Msg message) {
  ++result.skipped;
  result.details.push_back(std::move(message));
}

}  // namespace

Status remove_created_files(Journal& journal, std::string_view operation_id, UndoResult& result) {
  auto files = journal.created_files_of(operation_id);
  if (!files) return fail(files.error());
  for (const CreatedItem& file : *files) {
    const auto info = platform::read_info(file.path, Follow::No);
    if (!info) {
      if (auto deleted = journal.delete_created_file(operation_id, file.path); !deleted) return deleted;
      continue;
    }
    // Checked as a file or a folder: one that became a folder is "changed" below.
    if (!still_created_item(file, RecordedKind::FileOrFolder, *info)) {
      skip(result, undo_messages::replaced(file.path));
      continue;
    }
    if (info->is_symlink() || info->is_directory() || info->size != 0) {
      skip(result, undo_messages::modified(file.path));
      continue;
    }
    // A file that cannot be removed stays, with its row, without a message.
    if (!platform::remove_file(file.path)) continue;
    ++result.restored;
    if (auto deleted = journal.delete_created_file(operation_id, file.path); !deleted) return deleted;
  }
  return {};
}

Status remove_created_dirs(Journal& journal, std::string_view operation_id, bool had_moves, UndoResult& result) {
  auto dirs = journal.created_dirs_of(operation_id);
  if (!dirs) return fail(dirs.error());
  // Sub-folders before the folders that hold them.
  std::stable_sort(dirs->begin(), dirs->end(), [](const CreatedItem& a, const CreatedItem& b) {
    return paths::components(a.path).size() > paths::components(b.path).size();
  });

  const bool report = !had_moves;
  for (const CreatedItem& dir : *dirs) {
    const auto info = platform::read_info(dir.path, Follow::No);
    if (!info || !info->is_directory()) {
      if (auto deleted = journal.delete_created_dir(operation_id, dir.path); !deleted) return deleted;
      continue;
    }
    if (!still_created_item(dir, RecordedKind::Folder, *info)) {
      if (report) skip(result, undo_messages::replaced(dir.path));
      continue;
    }
    if (!platform::remove_empty_directory(dir.path)) {
      if (report) skip(result, undo_messages::modified(dir.path));
      continue;
    }
    if (report) ++result.restored;
    if (auto deleted = journal.delete_created_dir(operation_id, dir.path); !deleted) return deleted;
  }
  return {};
}

}  // namespace clarova
