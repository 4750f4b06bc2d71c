// The folder scan: lists the items directly inside one folder (never deeper), describes
// each as a ScanEntry, tells which ones must be left alone and why, classifies the others
// with the rules, and sums everything up. The disk is only read: each item is looked at
// once without following links, and each sub-folder is listed once, only to count its
// items. A scan keeps no state; call it from any worker thread (it may block on the disk).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/progress.hpp"
#include "engine/records/records.hpp"
#include "engine/rules/categories.hpp"
#include "engine/rules/rules.hpp"

namespace clarova {

// The entry limit both front ends use: it bounds the memory a huge folder can take.
inline constexpr std::uint64_t default_entry_limit = 50000;

// Progress phases: one event every 250 listing items, one at the end.
inline constexpr std::string_view scan_phase = "analyse";
inline constexpr std::string_view scan_done_phase = "analyse-terminee";

struct ScanOptions {
  // At most this many listing items are examined; nullopt examines them all.
  std::optional<std::uint64_t> entry_limit = default_entry_limit;
  // Folder names that mark a sub-folder "already-sorted" besides the category folders
  // (compared in text::fold_for_compare form).
  std::vector<std::string> extra_sorted_folder_names;
  // When true, items whose name starts with "." are not marked "hidden".
  bool include_hidden = false;
  // The classification rules, normally load_rules(journal).
  std::vector<Rule> rules = builtin_rules();
};

// Scans the folder `path`. Errors: NotFound with `path` as given when it cannot be
// resolved, NotFound with the resolved path when that is not a directory, the mapped
// system error when the folder cannot be listed, Cancelled (nothing else returned and no
// closing event) when the cancel flag is seen set. Items beyond the entry limit are left
// out with the warning "avert.tronque". An item whose metadata cannot be read becomes an
// "unreadable" entry; `cancel` is read once per listing item; a failed read of the listing itself consumes a position
// and ends the listing, since the stream cannot be trusted to move past it. `progress` (may be empty) receives an
// "analyse" event for every 250th listing position holding a readable item (current = that position, total 0, label =
// its name), then one "analyse-terminee" event whose current and total are the number of listing positions examined.
Result<ScanResult> scan_location(const std::string& path, const ScanOptions& options, const CancelFlag& cancel,
                                 const ProgressSink& progress);

// The `sortable` count of the same scan; emits nothing and cannot be cancelled.
Result<std::uint64_t> count_sortable(const std::string& path, const ScanOptions& options);

}  // namespace clarova
