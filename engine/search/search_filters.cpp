// The search's extension filter, pruning by name and metadata bounds.
#include "engine/search/search_filters.hpp"

#include <algorithm>
#include <array>

#include "engine/base/text.hpp"
#include "engine/paths/names.hpp"
#include "engine/paths/path_compare.hpp"

namespace clarova::search_filters {

namespace {

// Entries here and in kSystemFolders must be written in lower case: the comparison folds only the
// name it is given, so a listed capital would never match.
constexpr std::array<std::string_view, 5> kAlwaysExcluded = {"$recycle.bin", "system volume information", "lost+found",
                                                             "node_modules", "__pycache__"};
constexpr std::array<std::string_view, 7> kSystemFolders = {
    "windows", "program files", "program files (x86)", "programdata", "proc", "sys", "dev"};

// The lists are ASCII, and no other character lower-cases to ASCII alone (the Kelvin
// sign's "k" and the dotted capital I's "i" + U+0307 never complete these names), so
// comparing with ASCII letters lower-cased is the same as comparing lower-cased names.
bool equals_ignoring_ascii_case(std::string_view name, std::string_view lower) {
  // The sizes must be equal before std::equal runs, because it reads as many characters from
  // `lower` as `name` has.
  if (name.size() != lower.size()) return false;
  return std::equal(name.begin(), name.end(), lower.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; });
}

template <std::size_t N>
bool in_list(std::string_view name, const std::array<std::string_view, N>& list) {
  return std::any_of(list.begin(), list.end(),
                     [&](std::string_view listed) { return equals_ignoring_ascii_case(name, listed); });
}

// The result is a view into `text`, so the caller's string must outlive it. Text made only of dots
// gives an empty view, which both callers treat as no extension.
std::string_view without_leading_dots(std::string_view text) {
  const std::size_t start = text.find_first_not_of('.');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

std::vector<std::string> query_extensions(const std::vector<std::string>& extensions) {
  std::vector<std::string> out;
  for (const std::string& entry : extensions) {
    // White space goes first so that dots behind it become leading ones: " .PDF " becomes ".PDF",
    // then "PDF", then "pdf". Keeping the trimmed string in a local keeps the view taken from it
    // valid.
    const std::string trimmed = text::trim_white_space(entry);
    std::string extension = text::fold_for_compare(without_leading_dots(trimmed));
    if (!extension.empty()) out.push_back(std::move(extension));
  }
  return out;
}

bool extension_matches(std::string_view file_name, const std::vector<std::string>& extensions) {
  if (file_name.find('.') == std::string_view::npos) return false;  // no extension, no split needed
  const std::string extension = paths::split_extension(file_name).second;
  const std::string whole = text::fold_for_compare(without_leading_dots(extension));
  if (whole.empty()) return false;
  // With "tar.gz" the last dot is at 3, so the last part is "gz"; without a dot it is the whole
  // extension.
  const std::size_t last_dot = whole.rfind('.');
  const std::string_view last_part =
      last_dot == std::string::npos ? std::string_view(whole) : std::string_view(whole).substr(last_dot + 1);
  // The comparison is exact, so the list must already be in the form query_extensions gives. An
  // empty list matches no name.
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](const std::string& wanted) { return wanted == whole || wanted == last_part; });
}

bool is_excluded_directory(std::string_view name, std::string_view path) {
  if (in_list(name, kAlwaysExcluded)) return true;
  // The second test keeps a person's own folder searchable: "/dev" is excluded, "/home/me/dev" is
  // not.
  return in_list(name, kSystemFolders) && is_directly_under_filesystem_root(path);
}

bool pruned_from_walk(const platform::WalkEntry& entry, bool include_hidden) {
  if (entry.type == platform::FileType::Symlink) return true;
  if (!include_hidden && paths::is_hidden_name(entry.name)) return true;
  // Only directories are tested, so a regular file called "node_modules" is kept. `include_hidden`
  // does not lift this exclusion.
  return entry.type == platform::FileType::Directory && is_excluded_directory(entry.name, entry.path);
}

bool is_directly_under_filesystem_root(std::string_view path) {
  const std::vector<std::string> parts = paths::components(path);
  // The root counts as a component: "/usr" has two, "/usr/lib" three.
  return parts.size() == 2 && parts.front() == "/";
}

bool within_bounds(const SearchQuery& query, std::uint64_t size, std::int64_t modified_ms) {
  // An unset bound is skipped. A minimum of 100 rejects 99 and keeps 100.
  if (query.min_size && size < *query.min_size) return false;
  if (query.max_size && size > *query.max_size) return false;
  if (query.modified_after_ms && modified_ms < *query.modified_after_ms) return false;
  if (query.modified_before_ms && modified_ms > *query.modified_before_ms) return false;
  return true;
}

}  // namespace clarova::search_filters
