// One item of a folder scan turned into its ScanEntry: metadata read once without
// following links, kind, the first reason to leave it alone, extension, MIME type,
// category and risks. Everything that does not depend on the item (folder text, folded
// folder names, prepared rules, scan instant) is prepared once per scan, so building an
// entry costs one lstat relative to the open folder, plus one listing for a sub-folder. Used by the scan only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/platform/directory.hpp"
#include "engine/records/records.hpp"
#include "engine/rules/rules.hpp"
#include "engine/scan/location.hpp"
#include "engine/scan/scan.hpp"

namespace clarova {

// The extension of a file name as a scan reports it: the text after the last ".", in
// lower case; a "." in first position does not count; nullopt without one, "" for a
// name ending in ".".
std::optional<std::string> scan_extension(std::string_view name);

class ScanEntryBuilder {
 public:
  // `folder` is the resolved folder being scanned (bytes); `instant` the scan instant.
  ScanEntryBuilder(const std::string& folder, const ScanOptions& options, std::int64_t instant);

  // The entry of the item `name` (bytes, as listed by `listing`, the open reader of the
  // folder) found at 1-based listing `position`. The item is read through the open
  // folder, without a path lookup. An item whose metadata cannot be read becomes an
  // "unreadable" entry "x<position>".
  ScanEntry build(const platform::DirectoryReader& listing, const std::string& name, std::uint64_t position) const;

 private:
  std::optional<IgnoreReason> first_ignore_reason(const ScanEntry& entry, const std::string& lower_name) const;
  std::optional<IgnoreReason> directory_reason(const ScanEntry& entry) const;

  std::string folder_text_;
  bool include_hidden_;
  std::unordered_set<std::string> sorted_folder_names_;  // folded for comparison
  RuleSet rules_;
  FolderCloudMatcher cloud_;
  std::int64_t instant_;
};

}  // namespace clarova
