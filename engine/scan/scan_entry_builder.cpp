// One listed item turned into its ScanEntry: kind, reason to leave it, MIME, category, risks.
#include "engine/scan/scan_entry_builder.hpp"

#include "engine/base/text.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/directory.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/records/entry_kind.hpp"
#include "engine/rules/categories.hpp"
#include "engine/rules/mime_types.hpp"
#include "engine/scan/location.hpp"
#include "engine/scan/system_items.hpp"

namespace clarova {
namespace {

// An item changed less than this long before the scan instant is "recently-modified".
constexpr std::int64_t recent_change_ms = 60'000;

// An item listed but whose metadata could not be read: it is reported and never tidied.
ScanEntry unreadable(ScanEntry entry, std::uint64_t position) {
  entry.id = "x" + std::to_string(position);
  entry.kind = EntryKind::Other;
  entry.ignored = IgnoreReason::Unreadable;
  return entry;
}

}  // namespace

std::optional<std::string> scan_extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return text::to_lower(name.substr(dot + 1));
}

ScanEntryBuilder::ScanEntryBuilder(const std::string& folder, const ScanOptions& options, std::int64_t instant)
    : folder_text_(text::lossy_utf8(folder)),
      include_hidden_(options.include_hidden),
      rules_(options.rules),
      cloud_(folder),
      instant_(instant) {
  for (const CategoryInfo& category : category_table())
    sorted_folder_names_.insert(text::fold_for_compare(category.folder));
  for (const std::string& name : options.extra_sorted_folder_names)
    sorted_folder_names_.insert(text::fold_for_compare(name));
}

ScanEntry ScanEntryBuilder::build(const platform::DirectoryReader& listing, const std::string& name,
                                  std::uint64_t position) const {
  ScanEntry entry;
  entry.name = text::lossy_utf8(name);
  entry.path = paths::join(folder_text_, entry.name);
  entry.parent = folder_text_;

  const auto info = listing.info_of(name);
  if (!info) return unreadable(std::move(entry), position);

  entry.id = "e" + std::to_string(position);
  entry.kind = entry_kind_for(info->type);
  entry.extension = scan_extension(entry.name);
  const std::string lower_name = text::to_lower(entry.name);
  // A FIFO, socket or device (kind "other") is never opened nor moved.
  entry.ignored = entry.kind == EntryKind::Symlink ? IgnoreReason::Symlink
                  : entry.kind == EntryKind::Other ? IgnoreReason::SystemFile
                                                   : first_ignore_reason(entry, lower_name);

  if (entry.kind == EntryKind::Directory) {
    // Counted even when the folder is already left alone: the count is shown to the user.
    if (auto count = listing.count_items_in(name)) entry.child_count = *count;
    if (!entry.ignored) entry.ignored = directory_reason(entry);
  }

  if (entry.kind == EntryKind::File && entry.extension) {
    if (auto mime = mime_type_for(*entry.extension)) entry.mime = std::string(*mime);
  }
  entry.size = entry.kind == EntryKind::File ? info->size : 0;
  entry.modified_ms = info->modified_ms;

  if (!entry.ignored) entry.category = rules_.classify(entry, instant_).category;

  if (auto provider = cloud_.provider_for(lower_name)) entry.risks.push_back(Risk::cloud(std::move(*provider)));
  if (entry.modified_ms > 0 && instant_ - entry.modified_ms < recent_change_ms)
    entry.risks.push_back(Risk{RiskKind::RecentlyModified, {}});
  return entry;
}

// The tests for a file or a folder, in their fixed order: a system item stays one even
// when its name also makes it hidden.
std::optional<IgnoreReason> ScanEntryBuilder::first_ignore_reason(const ScanEntry& entry,
                                                                  const std::string& lower_name) const {
  if (is_system_item(lower_name)) return IgnoreReason::SystemFile;
  if (!include_hidden_ && paths::is_hidden_name(entry.name)) return IgnoreReason::Hidden;
  if (entry.extension && is_shortcut_extension(*entry.extension)) return IgnoreReason::Shortcut;
  // "mount-point" (an item whose path has no parent) cannot arise here: every listed
  // item has the scanned folder as its parent.
  return std::nullopt;
}

// Why a sub-folder not otherwise left alone stays in place; nullopt keeps it sortable
// (a folder that could not be listed).
std::optional<IgnoreReason> ScanEntryBuilder::directory_reason(const ScanEntry& entry) const {
  if (sorted_folder_names_.contains(text::fold_for_compare(entry.name))) return IgnoreReason::AlreadySorted;
  if (entry.name.ends_with(".app")) return IgnoreReason::ApplicationBundle;
  if (!entry.child_count) return std::nullopt;
  return *entry.child_count > 0 ? IgnoreReason::NonEmptyDirectory : IgnoreReason::EmptyDirectory;
}

}  // namespace clarova
