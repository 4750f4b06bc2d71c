// Choosing the copy to keep in each group, by the rule the person chose.
#include "engine/duplicates/keep_rule.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>

#include "engine/base/enum_text.hpp"
#include "engine/base/text.hpp"
#include "engine/paths/names.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/file_ops.hpp"

namespace clarova {

namespace {

// Reads the chosen rule from JSON, then applies it to a finished report by rewriting the keep
// marks of each group. Each rule becomes a test on one file, and one shared selection picks the
// oldest file that passes, so ties end the same way whatever the rule. A rule is a preference:
// when no file passes, the whole group competes.
constexpr EnumTexts<KeepRuleKind, 5> kKeepRuleTexts{{
    {KeepRuleKind::Oldest, "oldest"},
    {KeepRuleKind::Newest, "newest"},
    {KeepRuleKind::ShortestPath, "shortest-path"},
    {KeepRuleKind::InsideFolder, "inside-folder"},
    {KeepRuleKind::NoCopyMarker, "no-copy-marker"},
}};

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  // The cast is needed because tolower is undefined for a negative char, which bytes above 127 can
  // be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool all_digits(std::string_view text) {
  // The empty check matters: all_of holds for an empty range, so "photo ()" would pass as
  // numbered.
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// " (2)", " (13)": also the end of " - Copy (2)".
bool ends_with_number_in_brackets(std::string_view stem) {
  if (!stem.ends_with(')')) return false;
  const std::size_t open = stem.rfind(" (");
  // For "report (13)", open is 6 and the size 11, so two characters from 8 are tested: "13". The
  // final ')' lies after " (", so the length cannot go below zero.
  return open != std::string_view::npos && all_digits(stem.substr(open + 2, stem.size() - open - 3));
}

bool ends_with_copie(std::string_view stem) {
  if (stem.ends_with(" copie")) return true;
  // "photo copie 2", the second copy as some file managers name it.
  const std::size_t blank = stem.rfind(' ');
  return blank != std::string_view::npos && all_digits(stem.substr(blank + 1)) &&
         stem.substr(0, blank).ends_with(" copie");
}

// The number of code points: what a person counts as the length of a path.
std::size_t shown_length(std::string_view path) {
  // Skips UTF-8 continuation bytes (10xxxxxx), so "é", two bytes long, counts once.
  return static_cast<std::size_t>(
      std::ranges::count_if(path, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool inside_any(std::string_view path, const std::vector<std::string>& folders) {
  return std::ranges::any_of(folders, [&](const std::string& folder) { return paths::is_inside(path, folder); });
}

// The file the rule prefers, among those `preferred` marks; when it marks none, among all.
// Inside that set, the oldest, then the earliest.
std::size_t keeper(const std::vector<DuplicateFile>& files,
                   const std::function<bool(const DuplicateFile&)>& preferred) {
  // Looked up before choosing, so that a test nothing passes is dropped instead of leaving no
  // keeper.
  const bool any = std::ranges::any_of(files, preferred);
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (any && !preferred(files[i])) continue;
    // Strictly older, so equal times leave the earlier file in place: times 50, 20, 20 give index
    // 1.
    if (!best || files[i].modified_ms < files[*best].modified_ms) best = i;
  }
  return best.value_or(0);
}

std::size_t keeper_of(const DuplicateGroup& group, const KeepRule& rule) {
  const auto& files = group.files;
  switch (rule.kind) {
    case KeepRuleKind::Oldest: return keeper(files, [](const DuplicateFile&) { return true; });
    case KeepRuleKind::Newest: {
      // The maximum of an empty range is undefined, so the group must hold a file; apply_keep_rule
      // skips empty ones.
      const auto newest = std::ranges::max(files, {}, &DuplicateFile::modified_ms).modified_ms;
      return keeper(files, [&](const DuplicateFile& file) { return file.modified_ms == newest; });
    }
    case KeepRuleKind::ShortestPath: {
      // A first pass finds the minimum; several paths may share it, and keeper then settles on
      // age.
      std::size_t shortest = SIZE_MAX;
      for (const DuplicateFile& file : files) shortest = std::min(shortest, shown_length(file.path));
      return keeper(files, [&](const DuplicateFile& file) { return shown_length(file.path) == shortest; });
    }
    case KeepRuleKind::InsideFolder:
      return keeper(files, [&](const DuplicateFile& file) { return inside_any(file.path, rule.folder_forms); });
    case KeepRuleKind::NoCopyMarker:
      return keeper(files, [](const DuplicateFile& file) { return !has_copy_marker(file.name); });
  }
  return 0;
}

}  // namespace

std::string_view to_text(KeepRuleKind kind) { return text_of(kKeepRuleTexts, kind, "oldest"); }

Result<KeepRule> keep_rule_from_json(const Json& value, std::string_view member) {
  KeepRule rule;
  if (value.is_null()) return rule;
  if (!value.is_object()) return fail(json::type_error(member, "un objet"));
  if (const Json* kind = json::optional(value, "rule"); kind && !kind->is_null()) {
    auto read = enum_from_json(kKeepRuleTexts, *kind, "rule");
    if (!read) return fail(read.error());
    rule.kind = *read;
  }
  // For the other rules "folder" is not even read, so a bad value there is no error.
  if (rule.kind != KeepRuleKind::InsideFolder) return rule;

  auto folder = json::get_optional_string(value, "folder");
  if (!folder) return fail(folder.error());
  if (!*folder) return fail(json::missing_error("folder"));
  auto normalised = paths::normalize_absolute(**folder);
  if (!normalised) return fail(normalised.error());
  // The form as given is kept even when the folder cannot be resolved on disk; a resolved form is
  // added only when it differs.
  rule.folder_forms.push_back(*normalised);
  // The files of a search of places are named from resolved roots.
  if (auto resolved = platform::canonical_path(*normalised); resolved && *resolved != *normalised)
    rule.folder_forms.push_back(std::move(*resolved));
  return rule;
}

bool has_copy_marker(std::string_view name) {
  // Lowered once here, so the markers compared below and in the helpers must be written in lower
  // case.
  const std::string lower = ascii_lower(name);
  if (lower.starts_with("copy of ")) return true;
  // Endings are sought before the extension: "photo (2).jpg" is tested as "photo (2)".
  const std::string stem = paths::split_extension(lower).first;
  return ends_with_number_in_brackets(stem) || ends_with_copie(stem) || stem.ends_with(" - copy");
}

void apply_keep_rule(DuplicateReport& report, const KeepRule& rule) {
  for (DuplicateGroup& group : report.groups) {
    if (group.files.empty()) continue;
    const std::size_t keep = keeper_of(group, rule);
    // Writes every mark, not just the new one, which clears the finder's earlier suggestion. The
    // reclaimable totals stay right, as they depend on the number of copies and not on which is
    // kept.
    for (std::size_t i = 0; i < group.files.size(); ++i) group.files[i].keep_suggested = i == keep;
  }
}

}  // namespace clarova
