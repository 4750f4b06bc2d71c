// One entry carried out: checked, its name chosen, moved and verified, its row settled.
#include "engine/execute/execute_entry.hpp"

#include <algorithm>
#include <expected>

#include "engine/execute/missing_folders.hpp"
#include "engine/execute/move_file.hpp"
#include "engine/execute/plan_scope.hpp"
#include "engine/execute/skip_reasons.hpp"
#include "engine/paths/case_only_rename.hpp"
#include "engine/paths/paths.hpp"
#include "engine/paths/scope_check.hpp"
#include "engine/paths/temporary_names.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/folder_handle.hpp"

namespace clarova {

namespace {

using platform::Follow;

constexpr std::string_view kNoParentFolder = "destination sans dossier parent";
constexpr std::string_view kIntoItself = "destination située dans le dossier source";

using skip_reasons::kDecisionNeeded;
using skip_reasons::kGone;
using skip_reasons::kLink;
using skip_reasons::kModified;
using skip_reasons::kNameTaken;
using skip_reasons::SkipReason;

// An entry that ends before its move: the outcome to report.
using Early = std::unexpected<EntryOutcome>;

EntryOutcome outcome_of(EntryOutcomeKind kind, std::optional<Msg> message = std::nullopt) {
  EntryOutcome out;
  out.kind = kind;
  out.message = std::move(message);
  return out;
}

EntryOutcome skipped(const PlanEntry& entry, SkipReason reason) {
  return outcome_of(EntryOutcomeKind::Skipped, skip_message(reason.code, entry.name, reason.text));
}
EntryOutcome failed(const PlanEntry& entry, const EngineError& error) {
  return outcome_of(EntryOutcomeKind::Failed, failure_message(entry.name, error));
}

// The entry checked against the plan's scope and the disk, ready to be placed.
struct Checked {
  std::string source;       // normalised
  std::string destination;  // normalised
  std::string target_folder;
  ResolvedFolder resolved_target;
  // Open already when the resolution was one an earlier entry found (opening it again is
  // what checks it); otherwise opened once the missing folders exist.
  std::optional<platform::FolderHandle> target;
  const platform::FolderHandle* source_folder = nullptr;  // held by the run's folders
  std::string source_name;
  platform::FileInfo source_info;
  // Read in the open target folder: the destination's name holds nothing at all.
  bool destination_free = false;
  bool case_only = false;
};

// The target folder's resolution, and the folder itself when that resolution is one an
// earlier entry of the run found: it is used only once it opens again from "/" without
// following a link, so a link swapped in since, or the folder gone, sends the entry back to
// resolving the target folder from scratch.
struct Target {
  ResolvedFolder resolved;
  std::optional<platform::FolderHandle> open;
};

Result<Target> target_of(const std::vector<ScopeRoot>& roots, RunFolders& folders, const std::string& target_folder) {
  if (auto known = folders.known_target(target_folder)) {
    if (auto opened = platform::FolderHandle::open_no_links(known->resolved))
      return Target{std::move(*known), std::move(*opened)};
    folders.forget_target(target_folder);
  }
  // Lexical containment says nothing about links on the way: resolve the target folder
  // before anything is created in it.
  auto resolved = resolve_inside_roots(target_folder, roots);
  if (!resolved) return fail(resolved.error());
  return Target{std::move(*resolved), std::nullopt};
}

// The source's folder, opened without following any link: as it is named most often,
// otherwise once resolved. Nothing (the item is gone) when it cannot even be resolved.
Result<std::optional<platform::FolderHandle>> open_source_folder(const std::string& parent) {
  auto opened = platform::FolderHandle::open_no_links(parent);
  if (!opened) {
    auto canonical = platform::canonical_path(parent);
    if (!canonical) return std::optional<platform::FolderHandle>();
    opened = platform::FolderHandle::open_no_links(*canonical);
  }
  if (!opened) return fail(opened.error());
  return std::optional<platform::FolderHandle>(std::move(*opened));
}

// The source's folder held open, and the item read in it, which must be the one just read
// through its path (`info`). A folder kept from an earlier entry is trusted only while it
// finds that very item; otherwise it is opened afresh before anything is concluded.
struct HeldSource {
  const platform::FolderHandle* folder;
  platform::FileInfo info;
};

std::expected<HeldSource, EntryOutcome> hold_source(RunFolders& folders, const PlanEntry& entry,
                                                    const std::string& parent, const std::string& name,
                                                    const platform::FileInfo& info) {
  if (const platform::FolderHandle* kept = folders.kept_source(parent)) {
    auto held = platform::read_info_at(kept->fd(), name.c_str());
    if (held && held->identity() == info.identity()) return HeldSource{kept, *held};
  }
  auto opened = open_source_folder(parent);
  if (!opened) return Early(failed(entry, opened.error()));
  if (!*opened) return Early(skipped(entry, kGone));
  const platform::FolderHandle& folder = folders.keep_source(parent, std::move(**opened));
  auto held = platform::read_info_at(folder.fd(), name.c_str());
  if (!held) return Early(skipped(entry, kGone));
  if (held->identity() != info.identity()) return Early(skipped(entry, kModified));
  return HeldSource{&folder, *held};
}

// The source is still what the analysis saw. Folders are not compared by size.
std::optional<SkipReason> changed_since_analysis(const PlanEntry& entry, const platform::FileInfo& info) {
  // A file replaced by a folder (or the reverse) is another item.
  if ((entry.kind == EntryKind::Directory) != info.is_directory()) return kModified;
  if (info.is_directory()) return std::nullopt;
  if (!info.is_regular()) return kModified;
  if (info.size != entry.size) return kModified;
  // 0 on either side means "unknown" (or before 1970): nothing to compare.
  if (entry.modified_ms > 0 && info.modified_ms != 0 && info.modified_ms != entry.modified_ms) return kModified;
  return std::nullopt;
}

// A plan may only move what lies inside its own location (a tidying takes the items
// directly in it, a rename items below it; a quarantine is held to its places instead).
// A send to a favourite takes items from wherever the user found them: its location is
// the favourite itself.
bool source_in_location(const EntryContext& context, const std::string& source) {
  if (context.kind == OperationKind::Send) return true;
  auto normalised = paths::normalize_absolute(context.location);
  return normalised && !paths::same_path(source, *normalised) && paths::is_inside(source, *normalised);
}

std::expected<Checked, EntryOutcome> check_entry(const EntryContext& context, RunFolders& folders,
                                                 const PlanEntry& entry) {
  auto destination = paths::normalize_absolute(entry.destination);
  if (!destination) return Early(failed(entry, destination.error()));
  // A relative source would be looked up from wherever the process happens to run.
  auto source = paths::normalize_absolute(entry.source);
  if (!source) return Early(failed(entry, source.error()));

  const auto& roots = context.scope_roots;
  if (std::none_of(roots.begin(), roots.end(),
                   [&](const ScopeRoot& root) { return paths::is_inside(*destination, root.path); }))
    return Early(failed(entry, EngineError::outside_scope(entry.destination)));
  // A quarantine sets each copy aside in its own place's quarantine folder and resolves
  // the target inside that place alone.
  std::vector<ScopeRoot> own_place;
  if (context.kind == OperationKind::Quarantine) {
    const auto holding = std::find_if(roots.begin(), roots.end(), [&](const ScopeRoot& root) {
      return !paths::same_path(*source, root.path) && paths::is_inside(*source, root.path);
    });
    if (holding == roots.end()) return Early(failed(entry, EngineError::outside_scope(entry.source)));
    const ScopeRoot* place = quarantine_root_of(roots, *source, *destination);
    if (!place) return Early(failed(entry, EngineError::outside_scope(entry.destination)));
    own_place.push_back(*place);
  } else if (!source_in_location(context, *source)) {
    return Early(failed(entry, EngineError::outside_scope(entry.source)));
  }
  const std::vector<ScopeRoot>& target_roots = own_place.empty() ? roots : own_place;

  if (context.kind == OperationKind::Rename) {
    const auto source_folder = paths::parent_path(*source);
    const auto destination_folder = paths::parent_path(*destination);
    if (!source_folder || !destination_folder || !paths::same_path(*source_folder, *destination_folder))
      return Early(failed(entry, EngineError::outside_scope(entry.destination)));
  }

  auto info = platform::read_info(*source, Follow::No);
  if (!info) return Early(skipped(entry, kGone));
  if (info->is_symlink()) return Early(skipped(entry, kLink));
  if (auto change = changed_since_analysis(entry, *info)) return Early(skipped(entry, *change));

  auto parent = paths::parent_path(*destination);
  if (!parent) return Early(failed(entry, EngineError::invalid(std::string(kNoParentFolder))));
  auto target_folder = paths::normalize_absolute(*parent);
  if (!target_folder) return Early(failed(entry, target_folder.error()));

  if (info->is_directory() && paths::is_inside(*target_folder, *source))
    return Early(failed(entry, EngineError::outside_scope(std::string(kIntoItself))));

  auto target = target_of(target_roots, folders, *target_folder);
  if (!target) return Early(failed(entry, target.error()));
  if (info->is_directory()) {
    // The same test on the resolved paths, for a folder reached through a link.
    if (auto resolved_source = platform::canonical_path(*source);
        resolved_source && paths::is_inside(target->resolved.resolved, *resolved_source))
      return Early(failed(entry, EngineError::outside_scope(std::string(kIntoItself))));
  }

  // The source's folder is held open from here on; the item in it must be the one just read.
  const auto source_parent = paths::parent_path(*source);
  auto source_name = paths::last_component(*source);
  if (!source_parent || !source_name) return Early(skipped(entry, kGone));
  auto held = hold_source(folders, entry, *source_parent, *source_name, *info);
  if (!held) return Early(std::move(held.error()));

  return Checked{std::move(*source),        std::move(*destination),
                 std::move(*target_folder), std::move(target->resolved),
                 std::move(target->open),   held->folder,
                 std::move(*source_name),   held->info};
}

// The target folder of a checked entry made ready: its missing folders created (each one
// journalled) and the folder opened without links, unless an earlier entry's resolution
// was checked by opening it already. A folder that opens is remembered for the entries
// after. Then the destination's name is looked up in it, once for two questions: whether
// the destination names the source itself (a case-only rename), and whether the name is
// free (most often nothing is there, which answers both).
Status ready_target(const EntryContext& context, RunFolders& folders, const PlanEntry& entry, Checked& checked) {
  if (!checked.target) {
    if (auto made = create_missing_folders(context.journal, context.operation_id, checked.resolved_target.recorded);
        !made)
      return made;
    auto opened = platform::FolderHandle::open_no_links(checked.resolved_target.resolved);
    if (!opened) return fail(opened.error());
    checked.target.emplace(std::move(*opened));
    folders.remember_target(checked.target_folder, checked.resolved_target);
  }
  const std::string name = paths::last_component(checked.destination).value_or(entry.name);
  const auto there = platform::read_info_at(checked.target->fd(), name.c_str());
  checked.destination_free = !there && there.error().kind == ErrorKind::NotFound;
  checked.case_only = there && is_case_only_rename(checked.source, checked.source_info, checked.destination, *there);
  return {};
}

// The path the item will take: the planned one for a case-only rename, otherwise the
// first free name for it in the target folder, unless the policy leaves a taken name
// alone. The folder is written in its recorded form (no link below the root); names are
// looked up in the open target folder itself, the one the item will go into.
std::expected<std::string, EntryOutcome> final_destination(const PlanEntry& entry, const Checked& checked) {
  const std::string name = paths::last_component(checked.destination).value_or(entry.name);
  const std::string& folder = checked.resolved_target.recorded;
  if (checked.case_only) return paths::join(folder, name);
  const int folder_fd = checked.target->fd();
  if (entry.policy != CollisionPolicy::KeepBoth && !checked.destination_free &&
      platform::exists_following_at(folder_fd, name))
    return Early(skipped(entry, entry.policy == CollisionPolicy::Skip ? kNameTaken : kDecisionNeeded));
  auto free = paths::unique_destination(folder, name, [&](std::string_view candidate) {
    if (checked.destination_free && candidate == name) return false;
    return platform::exists_any_at(folder_fd, std::string(candidate));
  });
  if (!free) return Early(failed(entry, free.error()));
  return std::move(*free);
}

// Settles a row after the item moved. A journal held by another connection is waited
// for (each attempt already waits the busy timeout) before giving up.
Status record_done(const EntryContext& context, std::int64_t move_id, const std::string& destination,
                   const std::optional<std::string>& note, const std::optional<std::string>& ident) {
  Status recorded;
  for (int attempt = 0; attempt < std::max(context.done_attempts, 1); ++attempt) {
    recorded = context.journal.update_move(move_id, MoveStatus::Done, destination, note, ident);
    if (recorded) return recorded;
  }
  return recorded;
}

// Moves the item and settles its row. The row is written first: if the process dies
// during the move, recovery finds it "pending" and looks at the disk.
EntryOutcome move_and_record(const EntryContext& context, const PlanEntry& entry, const Checked& checked,
                             const std::string& destination) {
  auto move_id = context.journal.insert_move(context.operation_id, entry.source, destination, entry.size,
                                             entry.modified_ms, platform::now_ms());
  if (!move_id) return failed(entry, move_id.error());

  const platform::FolderHandle& target = *checked.target;
  const std::string name = paths::last_component(destination).value_or(entry.name);
  const MoveEnds ends{*checked.source_folder, checked.source_name, checked.source, target, name, destination};
  auto moved = move_item(ends, checked.source_info.identity(), paths::execution_tag(*move_id));
  if (!moved) {
    // Nothing moved: the item is whole at its source.
    auto recorded = context.journal.update_move_status(*move_id, MoveStatus::Failed, moved.error().display());
    return failed(entry, recorded ? moved.error() : recorded.error());
  }

  // What undo will expect to find there: the item's identity at its destination, read
  // with the check of a moved file.
  std::optional<EngineError> check;
  std::optional<std::string> ident;
  if (*moved == MoveKind::Moved && !checked.source_info.is_directory()) {
    MovedCheck verified = context.verify(ends, entry.size);
    if (!verified.check) check = verified.check.error();
    ident = std::move(verified.ident);
  } else {
    ident = platform::file_identity_at(target.fd(), name);
  }

  // The item has moved, so the row says "done" even when the check failed: undo must be
  // able to bring it back. The check's finding goes into the row and the run's messages.
  std::optional<std::string> note;
  if (check) note = check->display();
  if (auto recorded = record_done(context, *move_id, destination, note, ident); !recorded) {
    EntryOutcome unconfirmed = outcome_of(EntryOutcomeKind::MovedUnconfirmed);
    unconfirmed.move_id = *move_id;
    unconfirmed.destination = destination;
    unconfirmed.note = note;
    unconfirmed.ident = ident;
    return unconfirmed;
  }
  if (check) return failed(entry, *check);
  return outcome_of(EntryOutcomeKind::Succeeded);
}

}  // namespace

EntryOutcome execute_entry(const EntryContext& context, const PlanEntry& entry) {
  RunFolders own_folders;
  RunFolders& folders = context.folders ? *context.folders : own_folders;
  auto checked = check_entry(context, folders, entry);
  if (!checked) return std::move(checked.error());

  if (auto ready = ready_target(context, folders, entry, *checked); !ready) return failed(entry, ready.error());

  auto destination = final_destination(entry, *checked);
  if (!destination) return std::move(destination.error());

  return move_and_record(context, entry, *checked, *destination);
}

}  // namespace clarova
