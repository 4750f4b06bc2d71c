// The rename preview's statuses: each item read once, duplicate new names found in one pass.
#include "engine/rename/rename_preview.hpp"

#include <unordered_map>

#include "engine/base/enum_text.hpp"
#include "engine/base/json.hpp"
#include "engine/base/text.hpp"
#include "engine/paths/case_only_rename.hpp"
#include "engine/paths/names.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/local_date.hpp"
#include "engine/records/entry_kind.hpp"

namespace clarova::rename {

namespace {

// Judges proposed renames without performing any. Both entry points, one applying a recipe and one
// taking names as given, read each item into a candidate and hand the pairs of candidate and name
// to preview_lines, which first counts how many lines share a target and then gives each line its
// status. The remaining functions turn lines into JSON and back, stopping at the first member that
// cannot be read and returning its error. This table ties each status to its text for both
// directions.
constexpr EnumTexts<RenameStatusType, 7> kStatusTexts{{
    {RenameStatusType::Ok, "ok"},
    {RenameStatusType::Unchanged, "unchanged"},
    {RenameStatusType::Invalid, "invalid"},
    {RenameStatusType::ExistsOnDisk, "exists-on-disk"},
    {RenameStatusType::DuplicateInBatch, "duplicate-in-batch"},
    {RenameStatusType::Symlink, "symlink"},
    {RenameStatusType::Missing, "missing"},
}};

// What one read of the item (its own metadata, no link followed) tells.
struct RenameCandidate {
  std::string path;
  // status_of compares the new name with this converted text, while disk access goes through the
  // path as given.
  std::string name;
  bool missing = false;
  EntryKind kind = EntryKind::File;
  std::uint64_t size = 0;        // files only
  std::int64_t modified_ms = 0;  // 0 when missing or before 1970
};

RenameCandidate examine(const std::string& path) {
  RenameCandidate candidate;
  candidate.path = path;
  candidate.name = text::lossy_utf8(paths::last_component(path).value_or(std::string()));
  // A path holding a NUL is never read: the system call would stop at the NUL, on some
  // other item.
  const bool readable = paths::refuse_nul(path).has_value();
  const auto info = readable ? platform::read_info(path, platform::Follow::No)
                             : Result<platform::FileInfo>(fail(EngineError::invalid(path)));
  // Any failed read counts as missing, whatever its cause; kind, size and time then keep their
  // defaults.
  if (!info) {
    candidate.missing = true;
    return candidate;
  }
  candidate.kind = entry_kind_for(info->type);
  candidate.size = info->is_regular() ? info->size : 0;
  candidate.modified_ms = info->modified_ms > 0 ? info->modified_ms : 0;
  return candidate;
}

// The folder a path names its item in, as written ("" for a bare name).
std::string folder_of(const std::string& path) { return paths::parent_path(path).value_or(std::string()); }

// The key two lines share when they aim at one name in one folder.
std::string batch_key(const std::string& folder, const std::string& new_name) {
  std::string key = folder;
  // The NUL keeps folder and name apart: without it, "a" with "bc" and "ab" with "c" would share a
  // key. The folder enters as written; only the name is folded.
  key.push_back('\0');
  key += text::fold_for_compare(new_name);
  return key;
}

// Another item already answers to the target name. The item itself under a name that
// differs only by letter case (a file system that ignores case) does not count; a link
// there pointing back at the item does.
bool taken_on_disk(const std::string& source, const std::string& target) {
  if (!platform::read_info(target, platform::Follow::No)) return false;
  return !is_case_only_rename(source, target);
}

// The first test that applies decides, so the order is part of the result. `sharing_key` counts
// the line itself: 1 means no other line aims at the same target.
RenameStatus status_of(const RenameCandidate& candidate, const std::string& folder, const std::string& new_name,
                       std::size_t sharing_key) {
  if (candidate.missing) return {RenameStatusType::Missing, {}};
  if (candidate.kind == EntryKind::Symlink) return {RenameStatusType::Symlink, {}};
  // Tested before validation, so an item keeping a name that validate_name would refuse is
  // reported as unchanged, not invalid.
  if (new_name == candidate.name) return {RenameStatusType::Unchanged, {}};
  if (auto code = paths::validate_name(new_name)) return {RenameStatusType::Invalid, std::move(*code)};
  if (sharing_key > 1) return {RenameStatusType::DuplicateInBatch, {}};
  // Last because it reads the disk, which the tests above often spare. The batch is not simulated:
  // swapping a and b gives two distinct keys, yet both lines end as exists-on-disk because each
  // target is still there.
  if (taken_on_disk(candidate.path, paths::join(folder, new_name))) return {RenameStatusType::ExistsOnDisk, {}};
  return {RenameStatusType::Ok, {}};
}

std::string lower_extension(std::string_view name) { return text::to_lower(paths::split_extension(name).second); }

// The statuses of candidates paired with their new names (the step both previews end with).
std::vector<RenamePreview> preview_lines(const std::vector<std::pair<RenameCandidate, std::string>>& proposed) {
  std::vector<std::string> folders;
  std::vector<std::string> keys;
  folders.reserve(proposed.size());
  keys.reserve(proposed.size());
  std::unordered_map<std::string, std::size_t> sharing;
  sharing.reserve(proposed.size());
  // The counting must be complete before any status is given, since the first line may clash with
  // the last. Every line counts, whatever its own status: with a.txt to b.txt and b.txt kept as
  // b.txt, the first is a duplicate and the second unchanged.
  for (const auto& [candidate, new_name] : proposed) {
    folders.push_back(folder_of(candidate.path));
    keys.push_back(batch_key(folders.back(), new_name));
    ++sharing[keys.back()];
  }

  std::vector<RenamePreview> lines;
  lines.reserve(proposed.size());
  for (std::size_t i = 0; i < proposed.size(); ++i) {
    const auto& [candidate, new_name] = proposed[i];
    RenamePreview line;
    line.source = candidate.path;
    line.old_name = candidate.name;
    line.new_name = new_name;
    line.kind = candidate.kind;
    line.size = candidate.size;
    line.modified_ms = candidate.modified_ms;
    line.status = status_of(candidate, folders[i], new_name, sharing[keys[i]]);
    // Set independently of the status, so a refused line can carry it too. "Foo.TXT" to "foo.txt"
    // is case-only, and its extension does not count as changed because both sides are lower-cased
    // first.
    line.case_only = new_name != candidate.name && text::to_lower(new_name) == text::to_lower(candidate.name);
    // A folder has no extension here, so a dot in its name has no effect on this flag.
    line.ext_changed =
        candidate.kind != EntryKind::Directory && lower_extension(candidate.name) != lower_extension(new_name);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

std::vector<RenamePreview> rename_preview(const RenameRecipe& recipe, const std::vector<std::string>& paths) {
  const bool with_date = uses_date(recipe);
  // Done once per call, before the first date is worked out, and skipped when the recipe cannot
  // use a date.
  if (with_date) platform::refresh_time_zone();
  std::vector<std::pair<RenameCandidate, std::string>> proposed;
  proposed.reserve(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    RenameCandidate candidate = examine(paths[i]);
    // A time of 0 stands for missing or before 1970, so it gives an empty date rather than a false
    // one in 1970.
    const std::string date =
        with_date && candidate.modified_ms > 0 ? platform::local_date(candidate.modified_ms) : std::string();
    NameSource source{candidate.name, candidate.kind == EntryKind::Directory};
    // The position counts every path, missing items included: with numbering from 1, a missing
    // second item still uses up 2 and the third gets 3.
    std::string name = new_name(recipe, source, i, date);
    // The candidate may be moved only now, after the new name has been built from its name and
    // kind.
    proposed.emplace_back(std::move(candidate), std::move(name));
  }
  return preview_lines(proposed);
}

// Takes the same path as the recipe preview from examine onwards, so a name typed by hand meets
// the same tests. build_rename_plan relies on getting one line per pair, in the same order,
// because it matches them by index.
std::vector<RenamePreview> rename_explicit_preview(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::vector<std::pair<RenameCandidate, std::string>> proposed;
  proposed.reserve(pairs.size());
  for (const auto& [path, name] : pairs) proposed.emplace_back(examine(path), name);
  return preview_lines(proposed);
}

std::string_view to_text(RenameStatusType type) { return text_of(kStatusTexts, type, "ok"); }

Json to_json(const RenameStatus& status) {
  Json out = Json::object();
  out["type"] = to_text(status.type);
  if (status.type == RenameStatusType::Invalid) out["reason"] = status.reason;
  return out;
}

Json to_json(const RenamePreview& line) {
  Json out = Json::object();
  out["source"] = line.source;
  out["old_name"] = line.old_name;
  out["new_name"] = line.new_name;
  out["kind"] = clarova::to_text(line.kind);
  out["size"] = line.size;
  out["modified_ms"] = line.modified_ms;
  out["status"] = to_json(line.status);
  out["case_only"] = line.case_only;
  out["ext_changed"] = line.ext_changed;
  return out;
}

Result<RenameStatus> rename_status_from_json(const Json& json, std::string_view member) {
  if (!json.is_object()) return fail(json::type_error(member, "un objet"));
  auto type_value = json::require(json, "type");
  if (!type_value) return fail(type_value.error());
  auto type = enum_from_json(kStatusTexts, **type_value, "type");
  if (!type) return fail(type.error());
  RenameStatus status{*type, {}};
  // A reason beside any other status is ignored, so the status read back holds one only when it is
  // invalid.
  if (*type == RenameStatusType::Invalid) {
    auto reason = json::get_string(json, "reason");
    if (!reason) return fail(reason.error());
    status.reason = std::move(*reason);
  }
  return status;
}

// Checks that members are present and well typed, not that they agree with the disk or with each
// other: an "ok" received here is only a claim, which build_rename_plan examines again. Size and
// time do pass from these lines into the plan. Members are read in the order to_json writes them,
// so of several bad ones the first in that order is reported.
Result<RenamePreview> rename_preview_from_json(const Json& json, std::string_view member) {
  if (!json.is_object()) return fail(json::type_error(member, "un objet"));
  RenamePreview line;
  auto source = json::get_string(json, "source");
  if (!source) return fail(source.error());
  line.source = std::move(*source);
  auto old_name = json::get_string(json, "old_name");
  if (!old_name) return fail(old_name.error());
  line.old_name = std::move(*old_name);
  auto new_name = json::get_string(json, "new_name");
  if (!new_name) return fail(new_name.error());
  line.new_name = std::move(*new_name);
  auto kind_value = json::require(json, "kind");
  if (!kind_value) return fail(kind_value.error());
  auto kind = entry_kind_from(**kind_value, "kind");
  if (!kind) return fail(kind.error());
  line.kind = *kind;
  auto size = json::get_u64(json, "size");
  if (!size) return fail(size.error());
  line.size = *size;
  auto modified = json::get_i64(json, "modified_ms");
  if (!modified) return fail(modified.error());
  line.modified_ms = *modified;
  auto status_value = json::require(json, "status");
  if (!status_value) return fail(status_value.error());
  auto status = rename_status_from_json(**status_value, "status");
  if (!status) return fail(status.error());
  line.status = std::move(*status);
  auto case_only = json::get_bool(json, "case_only");
  if (!case_only) return fail(case_only.error());
  line.case_only = *case_only;
  auto ext_changed = json::get_bool(json, "ext_changed");
  if (!ext_changed) return fail(ext_changed.error());
  line.ext_changed = *ext_changed;
  return line;
}

Result<std::vector<RenamePreview>> rename_previews_from_json(const Json& json, std::string_view member) {
  if (!json.is_array()) return fail(json::type_error(member, "une liste"));
  std::vector<RenamePreview> lines;
  lines.reserve(json.size());
  for (const Json& line : json) {
    auto read = rename_preview_from_json(line, member);
    // One bad line refuses the whole list, so the caller does not receive a shortened one.
    if (!read) return fail(read.error());
    lines.push_back(std::move(*read));
  }
  return lines;
}

Result<std::vector<std::pair<std::string, std::string>>> rename_pairs_from_json(const Json& json,
                                                                                std::string_view member) {
  if (!json.is_array()) return fail(json::type_error(member, "une liste de paires [chemin, nouveau nom]"));
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(json.size());
  for (const Json& pair : json) {
    // The size test has to come before the indexing, which needs both elements to exist. A third
    // element is refused as well, not ignored.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      return fail(json::type_error(member, "une liste de paires [chemin, nouveau nom]"));
    pairs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  }
  return pairs;
}

}  // namespace clarova::rename
