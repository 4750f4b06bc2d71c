#include "engine/move_file.hpp"

#include <string_view>

#include "engine/message.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"

namespace clarova {

namespace {

using platform::Follow;

// Removes a copy this move made; the outcome is already decided, so a failure here is
// ignored (the source is still whole).
void discard_copy(const std::string& destination) { (void)platform::remove_file(destination); }

// The copy half of a move across file systems. `destination` was free just before.
Status move_by_copy(const std::string& source, const std::string& destination) {
  auto info = platform::read_info(source, Follow::No);
  if (!info) return fail(info.error());
  if (info->is_symlink()) return fail(EngineError::outside_scope(fill("{} (lien symbolique)", {source})));
  // Copying a tree would leave a half-copied folder behind on any failure; a folder
  // stays where it is and the user moves it by hand.
  if (info->is_directory())
    return fail(EngineError::io(fill("{} est un dossier sur un autre volume, il n'a pas été déplacé", {source})));

  auto copied = platform::copy_file_exclusive(source, destination);
  if (!copied) {
    // The copy removes its own partial file. Removing the destination here could
    // delete an item that someone created there meanwhile (the exclusive create
    // refused it), so nothing is removed.
    if (copied.error().kind == ErrorKind::DestinationOccupied) return fail(EngineError::occupied(destination));
    return fail(copied.error());
  }

  auto copy_info = platform::read_info(destination, Follow::Yes);
  if (!copy_info) {
    discard_copy(destination);
    return fail(copy_info.error());
  }
  if (copy_info->size != info->size || copy_info->size != *copied) {
    discard_copy(destination);
    return fail(EngineError::io(fill("copie incomplète de {} ({} octets sur {})",
                                     {source, std::to_string(copy_info->size), std::to_string(info->size)})));
  }

  // Permission bits and times were carried over by the copy itself.
  if (auto removed = platform::remove_file(source); !removed) {
    discard_copy(destination);
    return fail(removed.error());
  }
  return {};
}

}  // namespace

Status move_file(const std::string& source, const std::string& destination) {
  if (platform::exists_any(destination)) return fail(EngineError::occupied(destination));

  auto renamed = platform::rename_no_replace(source, destination);
  if (!renamed) {
    if (renamed.error().kind == ErrorKind::DestinationOccupied) return fail(EngineError::occupied(destination));
    return fail(renamed.error());
  }
  if (*renamed == platform::RenameOutcome::Moved) return {};
  return move_by_copy(source, destination);
}

Status verify_move(const std::string& source, const std::string& destination, std::uint64_t expected_size) {
  auto moved = platform::read_info(destination, Follow::No);
  if (!moved) return fail(EngineError::io(fill("{} est absent après le déplacement", {destination})));
  if (moved->is_symlink() || moved->is_directory() || moved->size == expected_size) {
    if (platform::read_info(source, Follow::No))
      return fail(EngineError::io(fill("{} est toujours présent après le déplacement", {source})));
    return {};
  }
  return fail(EngineError::io(
      fill("{} fait {} octets au lieu de {}", {destination, std::to_string(moved->size), std::to_string(expected_size)})));
}

}  // namespace clarova
