// Moving one item without replacing anything: a rename, a case-only rename, or a checked copy.
#include "engine/execute/move_file.hpp"

#include "engine/base/link_error.hpp"
#include "engine/base/message.hpp"
#include "engine/paths/case_only_rename.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/paths/temporary_names.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/random.hpp"

namespace clarova {

namespace {

using platform::Follow;
using platform::ItemIdentity;

// A name that differs only in letter case from an existing one names that very item on a
// file system that ignores case, so the rename goes through a free temporary name.
Result<MoveKind> rename_case_only(const MoveEnds& ends, ItemIdentity expected, std::string_view tag) {
  const std::string temp = paths::case_rename_name(tag);
  auto aside = platform::rename_no_replace_at(ends.from.fd(), ends.from_name, ends.from.fd(), temp);
  if (!aside) return fail(aside.error());
  auto placed = platform::rename_no_replace_at(ends.from.fd(), temp, ends.to.fd(), ends.to_name);
  if (!placed) {
    // Put it back under its own name; that name was just freed by the item itself.
    (void)platform::rename_no_replace_at(ends.from.fd(), temp, ends.from.fd(), ends.from_name);
    if (placed.error().kind != ErrorKind::DestinationOccupied) return fail(placed.error());
    // Still taken with the item aside: a second name (hard link) of the same file holds
    // it, so the file already answers to the new name, as a rename between two names of
    // one file leaves it.
    auto there = platform::read_info_at(ends.to.fd(), ends.to_name.c_str());
    if (there && there->identity() == expected) return MoveKind::AlreadyInPlace;
    return fail(EngineError::occupied(ends.to_path));
  }
  return MoveKind::CaseOnly;
}

// The copy half of a move across file systems. The destination name was free just before.
Result<MoveKind> move_by_copy(const MoveEnds& ends, const platform::FileInfo& info, std::string_view tag) {
  if (info.is_symlink()) return fail(through_link_error(ends.from_path));
  // Copying a tree would leave a half-copied folder behind on any failure; a folder
  // stays where it is and the user moves it by hand.
  if (info.is_directory()) {
    // Both folders on one file system that still would not rename it: an overlay's folder
    // of its read-only lower layer, which the kernel moves only within that layer.
    if (ends.from.device() == ends.to.device())
      return fail(EngineError::io(
          fill("{} est un dossier que ce système de fichiers ne sait pas déplacer ici, il n'a pas été déplacé",
               {ends.from_path})));
    return fail(
        EngineError::io(fill("{} est un dossier sur un autre volume, il n'a pas été déplacé", {ends.from_path})));
  }

  const ItemIdentity expected = info.identity();
  auto copied = platform::copy_file_at(ends.from.fd(), ends.from_name, expected, ends.to.fd(),
                                       paths::partial_copy_name(tag), ends.to_name);
  if (!copied) {
    // The copy removes its own temporary file; an occupied final name is left alone.
    if (copied.error().kind == ErrorKind::DestinationOccupied) return fail(EngineError::occupied(ends.to_path));
    if (copied.error().kind == ErrorKind::SourceChanged) return fail(EngineError::source_changed(ends.from_path));
    return fail(copied.error());
  }

  auto copy_info = platform::read_info_at(ends.to.fd(), ends.to_name.c_str());
  auto discard_copy = [&] { (void)platform::remove_file_at(ends.to.fd(), ends.to_name); };
  if (!copy_info) {
    discard_copy();
    return fail(copy_info.error());
  }
  if (copy_info->size != info.size || copy_info->size != *copied) {
    discard_copy();
    return fail(EngineError::io(fill("copie incomplète de {} ({} octets sur {})",
                                     {ends.from_path, std::to_string(copy_info->size), std::to_string(info.size)})));
  }

  // Permission bits and times were carried over by the copy itself.
  if (auto removed = platform::remove_file_at(ends.from.fd(), ends.from_name, expected); !removed) {
    discard_copy();
    if (removed.error().kind == ErrorKind::SourceChanged) return fail(EngineError::source_changed(ends.from_path));
    return fail(removed.error());
  }
  return MoveKind::Moved;
}

Result<platform::FolderHandle> open_parent(const std::string& path) {
  auto parent = paths::parent_path(path);
  if (!parent) return fail(EngineError::invalid(path));
  auto canonical = platform::canonical_path(*parent);
  if (!canonical) return fail(canonical.error());
  return platform::FolderHandle::open_no_links(*canonical);
}

}  // namespace

Result<MoveKind> move_item(const MoveEnds& ends, ItemIdentity expected, std::string_view tag) {
  auto info = platform::read_info_at(ends.from.fd(), ends.from_name.c_str());
  if (!info) {
    if (info.error().kind == ErrorKind::NotFound) return fail(EngineError::not_found(ends.from_path));
    return fail(info.error());
  }
  if (info->identity() != expected) return fail(EngineError::source_changed(ends.from_path));
  const bool same_folder = ends.from.same_folder_as(ends.to);
  if (same_folder && ends.from_name == ends.to_name) return MoveKind::AlreadyInPlace;

  auto renamed = platform::rename_no_replace_at(ends.from.fd(), ends.from_name, ends.to.fd(), ends.to_name);
  if (renamed) {
    if (*renamed == platform::RenameOutcome::Moved) return MoveKind::Moved;
    return move_by_copy(ends, *info, tag);
  }
  if (renamed.error().kind != ErrorKind::DestinationOccupied) return fail(renamed.error());
  if (same_folder && is_same_item_at(ends.to.fd(), ends.from_name, ends.to_name, expected))
    return rename_case_only(ends, expected, tag);
  return fail(EngineError::occupied(ends.to_path));
}

Status move_file(const std::string& source, const std::string& destination) {
  auto from = open_parent(source);
  if (!from) return fail(from.error());
  auto to = open_parent(destination);
  if (!to) return fail(to.error());
  const auto from_name = paths::last_component(source);
  const auto to_name = paths::last_component(destination);
  if (!from_name || !to_name) return fail(EngineError::invalid(source));
  auto info = platform::read_info_at(from->fd(), from_name->c_str());
  if (!info) {
    if (info.error().kind == ErrorKind::NotFound) return fail(EngineError::not_found(source));
    return fail(info.error());
  }
  const MoveEnds ends{*from, *from_name, source, *to, *to_name, destination};
  auto moved = move_item(ends, info->identity(), platform::random_hex(6));
  if (!moved) return fail(moved.error());
  return {};
}

Status verify_move(const std::string& source, const std::string& destination, std::uint64_t expected_size) {
  auto moved = platform::read_info(destination, Follow::No);
  if (!moved) return fail(EngineError::io(fill("{} est absent après le déplacement", {destination})));
  if (moved->is_symlink() || moved->is_directory() || moved->size == expected_size) {
    if (platform::read_info(source, Follow::No))
      return fail(EngineError::io(fill("{} est toujours présent après le déplacement", {source})));
    return {};
  }
  return fail(EngineError::io(fill("{} fait {} octets au lieu de {}",
                                   {destination, std::to_string(moved->size), std::to_string(expected_size)})));
}

MovedCheck check_moved_at(const MoveEnds& ends, std::uint64_t expected_size) {
  auto moved = platform::read_identified_at(ends.to.fd(), ends.to_name);
  if (!moved) return {fail(EngineError::io(fill("{} est absent après le déplacement", {ends.to_path}))), std::nullopt};
  MovedCheck out;
  if (moved->identity) out.ident = platform::to_text(*moved->identity);
  const bool whole = moved->type == platform::FileType::Symlink || moved->type == platform::FileType::Directory ||
                     moved->size == expected_size;
  if (!whole)
    out.check = fail(EngineError::io(fill("{} fait {} octets au lieu de {}",
                                          {ends.to_path, std::to_string(moved->size), std::to_string(expected_size)})));
  return out;
}

}  // namespace clarova
