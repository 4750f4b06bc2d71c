// The verdict on one "pending" move from what stands at its two ends, and its leftovers.
#include "engine/journal/recovery_settle.hpp"

#include <algorithm>
#include <vector>

#include "engine/journal/recovery_messages.hpp"
#include "engine/paths/case_only_rename.hpp"
#include "engine/paths/leftovers.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/paths/temporary_names.hpp"
#include "engine/platform/directory.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/folder_handle.hpp"

namespace clarova {

namespace {

using platform::Follow;

using recovery_messages::confirmed;
using recovery_messages::indeterminate;
using recovery_messages::kBothExist;
using recovery_messages::kIndeterminate;
using recovery_messages::kNeverMoved;
using recovery_messages::to_check;

// Shared by two cases of settle_pending_move: nothing at either end, and a lone file at the
// destination whose size is not the recorded one.
Settlement failed_indeterminate(const std::string& source) {
  return {MoveStatus::Failed, std::string(kIndeterminate), indeterminate(source)};
}

// The destination's folder lists an entry named exactly as the destination, letter
// case included: on a file system that ignores case, the rename has happened.
bool listed_under_exact_name(const std::string& destination) {
  const auto folder = paths::parent_path(destination);
  const auto name = paths::last_component(destination);
  if (!folder || !name) return false;
  const auto names = platform::list_names(*folder);
  // A folder that cannot be listed counts as not holding the name, which makes settle_pending_move
  // answer Skipped.
  return names && std::find(names->begin(), names->end(), *name) != names->end();
}

}  // namespace

// Links are not followed, so a link at either end is judged as the item itself and not by its
// target.
Settlement settle_pending_move(const PendingMove& move) {
  const auto source = platform::read_info(move.source, Follow::No);
  const auto destination = platform::read_info(move.destination, Follow::No);

  if (source && !destination) return {MoveStatus::Skipped, std::string(kNeverMoved), std::nullopt};
  if (!source && !destination) return failed_indeterminate(move.source);
  if (!source) {
    // A file must have the recorded size: with 2048 recorded, 2048 found is Done and 1000 is
    // indeterminate. A folder is accepted without comparing sizes.
    if (destination->is_directory() || destination->size == move.size)
      return {MoveStatus::Done, std::nullopt, confirmed(move.destination)};
    return failed_indeterminate(move.source);
  }

  // Two readable ends may be one item: the same path twice, or names such as "Photo.jpg" and
  // "photo.jpg" on a file system that ignores case.
  const bool same_item =
      paths::same_path(move.source, move.destination) || is_case_only_rename(move.source, move.destination);
  if (!same_item) return {MoveStatus::Failed, std::string(kBothExist), to_check(move.source)};
  // Both spellings can be read whether or not the rename took place, so the listed name decides:
  // "photo.jpg" listed means Done, otherwise Skipped.
  if (listed_under_exact_name(move.destination)) return {MoveStatus::Done, std::nullopt, std::nullopt};
  return {MoveStatus::Skipped, std::nullopt, std::nullopt};
}

bool discard_partial_copy(const PendingMove& move) {
  const auto source = platform::read_info(move.source, Follow::No);
  // Partial copies are removed only while the source is a regular file of the full recorded size,
  // so the content still exists in its original place.
  if (!source || !source->is_regular() || source->size != move.size) return false;
  const auto held = paths::hold_parent(move.destination);
  if (!held) return false;
  // The names are derived from this move's id, which limits the removal to its own copies.
  return paths::remove_partial_copies(held->folder,
                                      paths::partial_copy_names(held->name, paths::execution_tag(move.id)), move.size);
}

bool finish_parked_case_rename(const PendingMove& move) {
  const auto source_folder = paths::parent_path(move.source);
  const auto folder = paths::parent_path(move.destination);
  if (!folder || !source_folder || !paths::same_path(*folder, *source_folder)) return false;
  // An item at either end means there is no rename to finish here; settle_pending_move judges what
  // it finds.
  if (platform::read_info(move.source, Follow::No) || platform::read_info(move.destination, Follow::No)) return false;
  const auto held = paths::hold_parent(move.destination);
  if (!held) return false;
  const std::string parked = paths::case_rename_name(paths::execution_tag(move.id));
  if (!platform::read_info_at(held->folder.fd(), parked.c_str())) return false;
  // The check and the rename both go through the held folder, and an item that has meanwhile taken
  // the destination name is not replaced: the result is then false and the parked item stays.
  return platform::rename_no_replace_at(held->folder.fd(), parked, held->folder.fd(), held->name).has_value();
}

}  // namespace clarova
