// Moving one tidied item back between folders resolved inside its tree, nothing replaced.
#include "engine/undo/undo_move.hpp"

#include <functional>
#include <string>
#include <vector>

#include "engine/execute/move_file.hpp"
#include "engine/paths/case_only_rename.hpp"
#include "engine/paths/leftovers.hpp"
#include "engine/paths/paths.hpp"
#include "engine/paths/scope_check.hpp"
#include "engine/paths/temporary_names.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/folder_handle.hpp"
#include "engine/undo/same_item.hpp"
#include "engine/undo/undo_messages.hpp"

namespace clarova {

namespace {

using platform::Follow;

RestoreOutcome skipped(Msg message) { return {RestoreKind::Skipped, std::move(message)}; }
RestoreOutcome failed(std::optional<Msg> message) { return {RestoreKind::Failed, std::move(message)}; }

bool readable(const std::string& path) { return platform::read_info(path, Follow::No).has_value(); }

// The deepest folder both absolute, normalised paths lie in ("/" at worst).
std::string common_folder(const std::string& a, const std::string& b) {
  const std::vector<std::string> left = paths::components(a);
  const std::vector<std::string> right = paths::components(b);
  std::string out;
  for (std::size_t i = 0; i < left.size() && i < right.size() && left[i] == right[i]; ++i)
    out = out.empty() ? left[i] : paths::join(out, left[i]);
  return out.empty() ? std::string("/") : out;
}

// `folder` resolved on disk (links followed) and opened without links, once it is known
// not to lead out of `tree` (see the header).
Result<platform::FolderHandle> open_within(const std::string& folder, const std::string& tree) {
  auto resolved = require_resolved_inside(folder, {tree});
  if (!resolved) return fail(resolved.error());
  return platform::FolderHandle::open_no_links(*resolved);
}

// What the row of `move` says about the item it left at its destination.
RecordedItem recorded_at_destination(const MoveRecord& move) {
  return RecordedItem{move.ident, RecordedKind::FileOrFolder, move.size, move.modified_ms};
}

}  // namespace

std::vector<std::string> undo_partial_copy_names(std::string_view source_name, std::int64_t move_id) {
  return paths::partial_copy_names(source_name, paths::undo_tag(move_id));
}

std::string undo_case_change_name(std::int64_t move_id) { return paths::case_rename_name(paths::undo_tag(move_id)); }

Result<RestoreOutcome> restore_move(const MoveRecord& move, const std::function<Status()>& before_move) {
  auto source = paths::normalize_absolute(move.source);
  auto destination = paths::normalize_absolute(move.destination);
  if (!destination) return skipped(undo_messages::missing(move.destination));
  if (!source) return failed(std::nullopt);
  // Source and destination that are one path: the place is taken by the item itself.
  if (paths::same_path(*source, *destination)) {
    if (readable(*source)) return skipped(undo_messages::occupied(move.source));
    return skipped(undo_messages::missing(move.destination));
  }

  const auto source_folder = paths::parent_path(*source);
  const auto source_name = paths::last_component(*source);
  if (!source_folder || !source_name) return failed(std::nullopt);
  const auto destination_folder = paths::parent_path(*destination);
  const auto destination_name = paths::last_component(*destination);
  if (!destination_folder || !destination_name) return skipped(undo_messages::missing(move.destination));
  const std::string tree = common_folder(*source_folder, *destination_folder);

  // Where the item is taken from is checked as strictly as where it goes.
  if (!readable(*destination)) return skipped(undo_messages::missing(move.destination));
  auto from = open_within(*destination_folder, tree);
  if (!from) {
    if (from.error().kind == ErrorKind::NotFound) return skipped(undo_messages::missing(move.destination));
    return failed(undo_messages::failed(move.source, from.error().display()));
  }
  auto item = platform::read_info_at(from->fd(), destination_name->c_str());
  if (!item || !is_recorded_item(recorded_at_destination(move),
                                 StandingItem{*item, platform::read_file_identity_at(from->fd(), *destination_name),
                                              platform::keeps_inode_numbers(from->fd())}))
    return skipped(undo_messages::missing(move.destination));
  const platform::ItemIdentity identity = item->identity();

  // The former place is free when nothing is there, or when what is there is the item
  // itself under other letter case (an undone case-only rename).
  if (auto there = platform::read_info(*source, Follow::No);
      there && there->identity() != identity && !is_case_only_rename(*destination, *item, *source, *there))
    return skipped(undo_messages::occupied(move.source));

  if (auto resolved = require_resolved_inside(*source_folder, {tree}); !resolved)
    return failed(undo_messages::failed(move.source, resolved.error().display()));
  if (auto made = platform::make_directories(*source_folder); !made)
    return failed(undo_messages::failed(move.source, made.error().display()));
  auto into = open_within(*source_folder, tree);
  if (!into) return failed(undo_messages::failed(move.source, into.error().display()));

  // An earlier undo of this move cut short during a copy, and never settled, left its
  // hidden partial copy here; the item itself is still whole where it was tidied.
  (void)paths::remove_partial_copies(*into, undo_partial_copy_names(*source_name, move.id), item->size);

  // The intent goes to the journal before the item is touched, as a move's row does.
  if (auto recorded = before_move(); !recorded) return fail(recorded.error());
  const MoveEnds ends{*from, *destination_name, move.destination, *into, *source_name, move.source};
  auto moved = move_item(ends, identity, paths::undo_tag(move.id));
  if (!moved) {
    if (moved.error().kind == ErrorKind::DestinationOccupied) return skipped(undo_messages::occupied(move.source));
    if (moved.error().kind == ErrorKind::NotFound || moved.error().kind == ErrorKind::SourceChanged)
      return skipped(undo_messages::missing(move.destination));
    return failed(undo_messages::failed(move.source, moved.error().display()));
  }
  return RestoreOutcome{RestoreKind::Restored, std::nullopt};
}

}  // namespace clarova
