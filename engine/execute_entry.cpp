#include "engine/execute_entry.hpp"

#include <algorithm>
#include <expected>

#include "engine/case_only_rename.hpp"
#include "engine/missing_folders.hpp"
#include "engine/move_file.hpp"
#include "engine/paths.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/scope_check.hpp"

namespace clarova {

namespace {

using platform::Follow;

constexpr std::string_view kRenameCategory = "renommage";
constexpr std::string_view kNoParentFolder = "destination sans dossier parent";
constexpr std::string_view kIntoItself = "destination située dans le dossier source";

struct SkipReason {
  std::string_view code;
  std::string_view text;
};
constexpr SkipReason kNameTaken{"saut.nomPris", "un fichier porte déjà ce nom à destination"};
constexpr SkipReason kDecisionNeeded{"saut.decisionRequise", "votre décision est requise"};
constexpr SkipReason kModified{"saut.modifie", "le fichier a été modifié depuis l'analyse"};
constexpr SkipReason kLink{"saut.lien", "lien symbolique, jamais déplacé"};
constexpr SkipReason kGone{"saut.disparu", "le fichier n'est plus à cet emplacement"};

// An entry that ends before its move: the outcome to report.
using Early = std::unexpected<EntryOutcome>;

EntryOutcome skipped(const PlanEntry& entry, SkipReason reason) {
  return {EntryOutcomeKind::Skipped, skip_message(reason.code, entry.name, reason.text)};
}
EntryOutcome failed(const PlanEntry& entry, const EngineError& error) {
  return {EntryOutcomeKind::Failed, failure_message(entry.name, error)};
}

// The entry checked against the plan's scope and the disk, ready to be placed.
struct Checked {
  std::string source;       // normalised
  std::string destination;  // normalised
  std::string target_folder;
  platform::FileInfo source_info;
  bool case_only = false;
};

// The source is still what the analysis saw. Folders are not compared.
std::optional<SkipReason> changed_since_analysis(const PlanEntry& entry, const platform::FileInfo& info) {
  if (info.is_directory()) return std::nullopt;
  if (info.size != entry.size) return kModified;
  // 0 on either side means "unknown" (or before 1970): nothing to compare.
  if (entry.modified_ms > 0 && info.modified_ms != 0 && info.modified_ms != entry.modified_ms) return kModified;
  return std::nullopt;
}

std::expected<Checked, EntryOutcome> check_entry(const EntryContext& context, const PlanEntry& entry) {
  auto destination = paths::normalize_absolute(entry.destination);
  if (!destination) return Early(failed(entry, destination.error()));
  // A relative source would be looked up from wherever the process happens to run.
  auto source = paths::normalize_absolute(entry.source);
  if (!source) return Early(failed(entry, source.error()));

  const auto& roots = context.scope_roots;
  if (std::none_of(roots.begin(), roots.end(), [&](const std::string& root) { return paths::is_inside(*destination, root); }))
    return Early(failed(entry, EngineError::outside_scope(entry.destination)));

  if (entry.category == kRenameCategory) {
    const auto source_folder = paths::parent_path(*source);
    const auto destination_folder = paths::parent_path(*destination);
    if (!source_folder || !destination_folder || !paths::same_path(*source_folder, *destination_folder))
      return Early(failed(entry, EngineError::outside_scope(entry.destination)));
  }

  auto info = platform::read_info(*source, Follow::No);
  if (!info) return Early(skipped(entry, kGone));
  if (info->is_symlink()) return Early(skipped(entry, kLink));
  if (auto change = changed_since_analysis(entry, *info)) return Early(skipped(entry, *change));

  const bool case_only = is_case_only_rename(*source, *destination);

  auto parent = paths::parent_path(*destination);
  if (!parent) return Early(failed(entry, EngineError::invalid(std::string(kNoParentFolder))));
  auto target_folder = paths::normalize_absolute(*parent);
  if (!target_folder) return Early(failed(entry, target_folder.error()));

  if (info->is_directory() && paths::is_inside(*target_folder, *source))
    return Early(failed(entry, EngineError::outside_scope(std::string(kIntoItself))));

  // Lexical containment says nothing about links on the way: resolve the target folder
  // before anything is created in it.
  auto resolved_target = require_resolved_inside(*target_folder, roots);
  if (!resolved_target) return Early(failed(entry, resolved_target.error()));
  if (info->is_directory()) {
    // The same test on the resolved paths, for a folder reached through a link.
    if (auto resolved_source = platform::canonical_path(*source);
        resolved_source && paths::is_inside(*resolved_target, *resolved_source))
      return Early(failed(entry, EngineError::outside_scope(std::string(kIntoItself))));
  }

  return Checked{std::move(*source), std::move(*destination), std::move(*target_folder), *info, case_only};
}

// The path the item will take: the planned one for a case-only rename, otherwise the
// first free name for it in the target folder, unless the policy leaves a taken name alone.
std::expected<std::string, EntryOutcome> final_destination(const PlanEntry& entry, const Checked& checked) {
  if (checked.case_only) return checked.destination;
  if (entry.policy != CollisionPolicy::KeepBoth && platform::exists_following(checked.destination))
    return Early(skipped(entry, entry.policy == CollisionPolicy::Skip ? kNameTaken : kDecisionNeeded));
  const std::string name = paths::last_component(checked.destination).value_or(entry.name);
  auto free = paths::unique_destination(checked.target_folder, name);
  if (!free) return Early(failed(entry, free.error()));
  return std::move(*free);
}

// Moves the item and settles its row. The row is written first: if the process dies
// during the move, recovery finds it "pending" and looks at the disk.
EntryOutcome move_and_record(const EntryContext& context, const PlanEntry& entry, const Checked& checked,
                             const std::string& destination) {
  auto move_id = context.journal.insert_move(context.operation_id, entry.source, destination, entry.size,
                                             entry.modified_ms, platform::now_ms());
  if (!move_id) return failed(entry, move_id.error());

  const Status moved =
      checked.case_only ? platform::rename_plain(checked.source, destination) : move_file(checked.source, destination);
  if (!moved) {
    // Nothing moved: the item is whole at its source.
    auto recorded = context.journal.update_move_status(*move_id, MoveStatus::Failed, moved.error().display());
    return failed(entry, recorded ? moved.error() : recorded.error());
  }

  std::optional<EngineError> check;
  if (!checked.case_only && !checked.source_info.is_directory()) {
    if (auto verified = context.verify(checked.source, destination, entry.size); !verified) check = verified.error();
  }

  // The item has moved, so the row says "done" even when the check failed: undo must be
  // able to bring it back. The check's finding goes into the row and the run's messages.
  std::optional<std::string> note;
  if (check) note = check->display();
  if (auto recorded = context.journal.update_move(*move_id, MoveStatus::Done, destination, note); !recorded)
    return failed(entry, recorded.error());
  if (check) return failed(entry, *check);
  return {EntryOutcomeKind::Succeeded, std::nullopt};
}

}  // namespace

EntryOutcome execute_entry(const EntryContext& context, const PlanEntry& entry) {
  auto checked = check_entry(context, entry);
  if (!checked) return std::move(checked.error());

  if (auto made = create_missing_folders(context.journal, context.operation_id, checked->target_folder); !made)
    return failed(entry, made.error());

  auto destination = final_destination(entry, *checked);
  if (!destination) return std::move(destination.error());

  return move_and_record(context, entry, *checked, *destination);
}

}  // namespace clarova
