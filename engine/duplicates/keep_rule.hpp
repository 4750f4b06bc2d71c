// Which copy of a group of identical files stays where it is: the rule the person chose,
// applied to a finished report. Every rule ends on the same fall-backs — the oldest copy,
// then the earliest in the group (for a search of places, whose files come sorted by path,
// that is the path order) — so that the same files always give the same choice. The
// oldest copy is also the rule when none is chosen. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/duplicates/duplicate_report.hpp"

namespace clarova {

enum class KeepRuleKind { Oldest, Newest, ShortestPath, InsideFolder, NoCopyMarker };

struct KeepRule {
  KeepRuleKind kind = KeepRuleKind::Oldest;
  // For InsideFolder: the folder whose copies are kept, in each form it may be written
  // (as given, and resolved on disk), normalised. Empty for the other rules.
  std::vector<std::string> folder_forms;

  bool operator==(const KeepRule&) const = default;
};

std::string_view to_text(KeepRuleKind kind);

// {"rule": "oldest" | "newest" | "shortest-path" | "inside-folder" | "no-copy-marker",
//  "folder": text or null}. "rule" absent or null is the oldest; "inside-folder" needs an
// absolute "folder" (Invalid otherwise), which is also resolved on disk when it exists.
Result<KeepRule> keep_rule_from_json(const Json& value, std::string_view member);

// The name shows it was made as a copy of another: " (2)" (any number), " copie"
// (optionally numbered), " - Copy" (optionally followed by " (n)") at the end of the
// name before its extension, or "Copy of " at its start; letters compared without case.
bool has_copy_marker(std::string_view name);

// Sets `keep_suggested` in every group of `report`: true for the one file the rule keeps.
void apply_keep_rule(DuplicateReport& report, const KeepRule& rule);

}  // namespace clarova
