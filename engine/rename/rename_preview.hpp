// The rename preview: for each item of a list and the name proposed for it, whether the
// rename can be done and, if not, why. Nothing is renamed here. Each item is read once
// from disk without following links (a link is never renamed), its target once more
// when the name may be taken; the test for two lines aiming at one name is one pass over
// a hash table keyed by folder and folded new name (lower case after NFC, so names that
// differ only by letter case or by Unicode composition count as one). Runs on the
// caller's thread; never fails for one bad item (it becomes a "missing" line).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/records/records.hpp"
#include "engine/rename/rename_recipe.hpp"

namespace clarova::rename {

enum class RenameStatusType { Ok, Unchanged, Invalid, ExistsOnDisk, DuplicateInBatch, Symlink, Missing };

struct RenameStatus {
  RenameStatusType type = RenameStatusType::Ok;
  std::string reason;  // validate_name's code, for Invalid only

  bool operator==(const RenameStatus&) const = default;
};

// One line of the preview.
struct RenamePreview {
  std::string source;    // the path as given
  std::string old_name;  // its last component as text ("" when it has none)
  std::string new_name;
  EntryKind kind = EntryKind::File;  // entry_kind_for the item's type; File when missing
  std::uint64_t size = 0;
  std::int64_t modified_ms = 0;
  RenameStatus status;
  bool case_only = false;
  bool ext_changed = false;

  bool operator==(const RenamePreview&) const = default;
};

// The recipe applied to every path, in order (the position gives the number).
std::vector<RenamePreview> rename_preview(const RenameRecipe& recipe, const std::vector<std::string>& paths);

// (path, new name) pairs, the names used exactly as given.
std::vector<RenamePreview> rename_explicit_preview(const std::vector<std::pair<std::string, std::string>>& pairs);

// "ok", "unchanged", "invalid", "exists-on-disk", "duplicate-in-batch", "symlink", "missing".
std::string_view to_text(RenameStatusType type);

// {"type"} plus "reason" for "invalid".
Json to_json(const RenameStatus& status);
// The nine members in order: source, old_name, new_name, kind, size, modified_ms, status,
// case_only, ext_changed.
Json to_json(const RenamePreview& line);

Result<RenameStatus> rename_status_from_json(const Json& json, std::string_view member);
// Every member required, each of its type (the JSON reader's wording otherwise).
Result<RenamePreview> rename_preview_from_json(const Json& json, std::string_view member);
// A list of lines, each read as above and named `member` in error texts.
Result<std::vector<RenamePreview>> rename_previews_from_json(const Json& json, std::string_view member);
// An array of [path, new name] arrays of two strings each.
Result<std::vector<std::pair<std::string, std::string>>> rename_pairs_from_json(const Json& json,
                                                                                std::string_view member);

}  // namespace clarova::rename
