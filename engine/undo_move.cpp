#include "engine/undo_move.hpp"

#include <string>
#include <vector>

#include "engine/case_only_rename.hpp"
#include "engine/move_file.hpp"
#include "engine/paths.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/scope_check.hpp"
#include "engine/undo_messages.hpp"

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

// The folder the item goes back into, normalised, once it is known not to lead out of
// the tree the move stayed in (see the header).
Result<std::string> way_back(const std::string& source_folder, const std::string& destination) {
  auto folder = paths::normalize_absolute(source_folder);
  if (!folder) return fail(folder.error());
  auto normalised_destination = paths::normalize_absolute(destination);
  if (!normalised_destination) return fail(normalised_destination.error());
  const std::string tree =
      common_folder(*folder, paths::parent_path(*normalised_destination).value_or(*normalised_destination));
  if (auto resolved = require_resolved_inside(*folder, {tree}); !resolved) return fail(resolved.error());
  return folder;
}

}  // namespace

RestoreOutcome restore_move(const MoveRecord& move) {
  const std::string& source = move.source;
  const std::string& destination = move.destination;

  if (!readable(destination)) return skipped(undo_messages::missing(destination));

  // The former place is free when nothing is there, or when what is there is the item
  // itself under other letter case (an undone case-only rename).
  bool same_item = false;
  if (readable(source)) {
    same_item = !paths::same_path(source, destination) && is_case_only_rename(destination, source);
    if (!same_item) return skipped(undo_messages::occupied(source));
  }

  const auto source_folder = paths::parent_path(source);
  if (!source_folder) return failed(std::nullopt);

  auto folder = way_back(*source_folder, destination);
  if (!folder) return failed(undo_messages::failed(source, folder.error().display()));
  if (auto made = platform::make_directories(*folder); !made)
    return failed(undo_messages::failed(source, made.error().detail));

  const Status moved = same_item ? platform::rename_plain(destination, source) : move_file(destination, source);
  if (!moved) return failed(undo_messages::failed(source, moved.error().display()));
  return {RestoreKind::Restored, std::nullopt};
}

}  // namespace clarova
