/*
 * Decides from the present state of the disk how an interrupted move ended, and clears away the
 * partial copy it may have left. settle_pending_move only reads and reports, while
 * discard_partial_copy makes its own checks and is the one function here that deletes. Neither
 * depends on the other having run, and both take their facts from the PendingMove: its paths, size
 * and id.
 */
#include "engine/recovery_settle.hpp"

#include <algorithm>
#include <vector>

#include "engine/case_only_rename.hpp"
#include "engine/move_file.hpp"
#include "engine/path_compare.hpp"
#include "engine/platform/directory.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/folder_handle.hpp"

namespace clarova {

namespace {

using platform::Follow;

constexpr std::string_view kNeverMoved = "Interrompu avant le déplacement, fichier resté en place.";
constexpr std::string_view kIndeterminate = "Interrompu : état indéterminé.";
constexpr std::string_view kBothExist = "Interrompu en cours : les deux emplacements existent, à vérifier.";

Msg note(std::string_view code, std::string_view tmpl, const std::string& path) {
  std::vector<std::pair<std::string, std::string>> params{{"chemin", path}};
  std::string text = fill_named(tmpl, params);
  return Msg{std::string(code), std::move(params), std::move(text)};
}

Msg confirmed(const std::string& destination) {
  return note("reprise.confirme", "Déplacement confirmé après coupure : {chemin}", destination);
}
Msg indeterminate(const std::string& source) {
  return note("reprise.indetermine", "État indéterminé : {chemin}", source);
}
Msg to_check(const std::string& source) {
  return note("reprise.aVerifier", "À vérifier manuellement : {chemin}", source);
}

Settlement failed_indeterminate(const std::string& source) {
  return {MoveStatus::Failed, std::string(kIndeterminate), indeterminate(source)};
}

// The destination's folder lists an entry named exactly as the destination, letter
// case included: on a file system that ignores case, the rename has happened.
bool listed_under_exact_name(const std::string& destination) {
  const auto folder = paths::parent_path(destination);
  const auto name = paths::last_component(destination);
  // A path that cannot be split, like a folder that cannot be listed, counts as "not listed", so
  // the caller reports Skipped rather than Done.
  if (!folder || !name) return false;
  const auto names = platform::list_names(*folder);
  return names && std::find(names->begin(), names->end(), *name) != names->end();
}

}  // namespace

Settlement settle_pending_move(const PendingMove& move) {
  const auto source = platform::read_info(move.source, Follow::No);
  const auto destination = platform::read_info(move.destination, Follow::No);

  // A read that fails counts as absence, whatever its error.
  if (source && !destination) return {MoveStatus::Skipped, std::string(kNeverMoved), std::nullopt};
  if (!source && !destination) return failed_indeterminate(move.source);
  if (!source) {
    // With the source gone, the size is the only evidence left: for a recorded 100 bytes, a
    // 100-byte destination is Done and a 60-byte one is indeterminate. A folder is accepted
    // without it, its own size saying nothing of its contents.
    if (destination->is_directory() || destination->size == move.size)
      return {MoveStatus::Done, std::nullopt, confirmed(move.destination)};
    return failed_indeterminate(move.source);
  }

  // Both reads also succeed when the two paths are one item, as with "a.txt" and "A.txt" on a file
  // system that ignores case. Only two distinct items need a manual check.
  const bool same_item =
      paths::same_path(move.source, move.destination) || is_case_only_rename(move.source, move.destination);
  if (!same_item) return {MoveStatus::Failed, std::string(kBothExist), to_check(move.source)};
  if (listed_under_exact_name(move.destination)) return {MoveStatus::Done, std::nullopt, std::nullopt};
  return {MoveStatus::Skipped, std::nullopt, std::nullopt};
}

// Deletes only while the source is still a regular file of the recorded size, so that the partial
// copy is not the last trace of the data. False covers a refused check, nothing to remove and a
// failed removal alike.
bool discard_partial_copy(const PendingMove& move) {
  const auto source = platform::read_info(move.source, Follow::No);
  if (!source || !source->is_regular() || source->size != move.size) return false;
  const auto folder = paths::parent_path(move.destination);
  const auto name = paths::last_component(move.destination);
  if (!folder || !name) return false;
  const auto canonical = platform::canonical_path(*folder);
  if (!canonical) return false;
  // The read and the removal below both go through this descriptor, so they act in one folder even
  // if its path is renamed or replaced in between.
  const auto held = platform::FolderHandle::open_no_links(*canonical);
  if (!held) return false;
  const std::string partial = partial_copy_name(*name, std::to_string(move.id));
  const auto leftover = platform::read_info_at(held->fd(), partial.c_str());
  // A partial copy can be as large as the original but not larger: for a size of 100, leftovers of
  // 40 or 100 bytes qualify, one of 101 is left alone.
  if (!leftover || !leftover->is_regular() || leftover->size > move.size) return false;
  // The device and inode just read go along with the name, to identify the very item that was
  // examined.
  return platform::remove_file_at(held->fd(), partial, {leftover->device, leftover->inode}).has_value();
}

}  // namespace clarova
