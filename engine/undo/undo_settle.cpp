// Settling from the disk the move an undo was taking back when its process ended.
#include "engine/undo/undo_settle.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "engine/journal/recovery_messages.hpp"
#include "engine/paths/case_only_rename.hpp"
#include "engine/paths/leftovers.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/platform/content_file.hpp"
#include "engine/platform/directory.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/folder_handle.hpp"
#include "engine/undo/undo_move.hpp"

namespace clarova {

namespace {

using platform::Follow;

using paths::hold_parent;

// The own attributes of the item at `path`, when it is there under that very spelling. A
// file system that ignores case answers a lookup of another spelling of a name (and FUSE
// may answer from a cache an item renamed since): where the folder can be listed, the
// name must be listed exactly.
std::optional<platform::FileInfo> present(const std::string& path) {
  auto info = platform::read_info(path, Follow::No);
  if (!info) return std::nullopt;
  const auto folder = paths::parent_path(path);
  const auto name = paths::last_component(path);
  if (!folder || !name) return *info;
  const auto names = platform::list_names(*folder);
  if (names && std::find(names->begin(), names->end(), *name) == names->end()) return std::nullopt;
  return *info;
}

// The undo's partial copy beside the source, removed while the item is whole at its destination.
void discard_undo_partial(const MoveRecord& move, const std::optional<platform::FileInfo>& destination) {
  if (!destination || !destination->is_regular()) return;
  auto source = hold_parent(move.source);
  if (!source) return;
  (void)paths::remove_partial_copies(source->folder, undo_partial_copy_names(source->name, move.id), destination->size);
}

// The identity of `b` when `a` and `b` are regular files holding the same bytes.
std::optional<platform::ItemIdentity> identical_copy(const std::string& a, const std::string& b) {
  auto left = platform::ContentFile::open(a);
  auto right = platform::ContentFile::open(b);
  if (!left || !right || left->identity() == right->identity()) return std::nullopt;
  left->expect_sequential_read();
  right->expect_sequential_read();
  std::array<std::byte, 1 << 16> one{};
  std::array<std::byte, 1 << 16> other{};
  for (;;) {
    auto got = left->read(one);
    if (!got) return std::nullopt;
    // Fill the same count from the other file, which may answer in smaller pieces.
    std::size_t filled = 0;
    while (filled < *got) {
      auto more = right->read(std::span(other).subspan(filled, *got - filled));
      if (!more || *more == 0) return std::nullopt;
      filled += *more;
    }
    if (*got == 0) {
      auto rest = right->read(other);
      if (!rest || *rest != 0) return std::nullopt;
      return right->identity();
    }
    if (!std::equal(one.begin(), one.begin() + *got, other.begin())) return std::nullopt;
  }
}

// A case-only rename back cut short between its two renames left the item under its
// hidden name: it is given the name it was going back to. True when that was done.
bool finish_case_change(const MoveRecord& move) {
  auto from = hold_parent(move.destination);
  auto into = hold_parent(move.source);
  if (!from || !into) return false;
  const std::string parked = undo_case_change_name(move.id);
  if (!platform::read_info_at(from->folder.fd(), parked.c_str())) return false;
  return platform::rename_no_replace_at(from->folder.fd(), parked, into->folder.fd(), into->name).has_value();
}

UndoSettlement both_kept(const MoveRecord& move) {
  return {MoveStatus::Done, std::string(recovery_messages::kUndoBothKept),
          recovery_messages::both_kept(move.source, move.destination)};
}

}  // namespace

UndoSettlement settle_undo_move(const MoveRecord& move) {
  const auto destination = present(move.destination);
  discard_undo_partial(move, destination);
  const auto source = present(move.source);

  if (!source && destination) return {MoveStatus::Done, std::nullopt, std::nullopt};
  if (source && !destination) return {MoveStatus::Undone, std::nullopt, std::nullopt};
  if (!source && !destination) {
    if (finish_case_change(move)) return {MoveStatus::Undone, std::nullopt, std::nullopt};
    return {MoveStatus::Done, std::string(recovery_messages::kUndoIndeterminate),
            recovery_messages::indeterminate(move.source)};
  }

  // Both listed: one path, or one item reached through two paths (a folder link on one).
  if (paths::same_path(move.source, move.destination) || is_case_only_rename(move.destination, move.source))
    return {MoveStatus::Undone, std::nullopt, std::nullopt};

  // The copy back took its real name before the tidied copy was to be removed.
  const auto tidied = identical_copy(move.source, move.destination);
  if (!tidied) return both_kept(move);
  auto held = hold_parent(move.destination);
  if (!held || !platform::remove_file_at(held->folder.fd(), held->name, *tidied)) return both_kept(move);
  return {MoveStatus::Undone, std::nullopt, std::nullopt};
}

}  // namespace clarova
