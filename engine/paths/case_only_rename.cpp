// Whether a destination names the source itself: one folder, names equal ignoring case.
#include "engine/paths/case_only_rename.hpp"

#include <optional>

#include "engine/base/text.hpp"
#include "engine/paths/path_compare.hpp"
#include "engine/platform/directory.hpp"
#include "engine/platform/file_ops.hpp"

namespace clarova {

namespace {

using platform::FileInfo;
using platform::Follow;
using platform::ItemIdentity;

// The canonical folder of `path` and its last name, or nothing when either is missing.
struct Placed {
  std::string folder;
  std::string name;
};

std::optional<Placed> place_of(const std::string& path) {
  auto parent = paths::parent_path(path);
  auto name = paths::last_component(path);
  if (!parent || !name) return std::nullopt;
  auto folder = platform::canonical_path(*parent);
  if (!folder) return std::nullopt;
  return Placed{std::move(*folder), std::move(*name)};
}

// Two different paths naming items of one folder by names equal ignoring case.
struct OneFolder {
  std::string folder;  // canonical
  std::string from_name;
  std::string to_name;
};

std::optional<OneFolder> in_one_folder(const std::string& source, const std::string& destination) {
  if (paths::same_path(source, destination)) return std::nullopt;
  auto from = place_of(source);
  auto to = place_of(destination);
  if (!from || !to || !paths::same_path(from->folder, to->folder)) return std::nullopt;
  if (from->name != to->name && text::fold_for_compare(from->name) != text::fold_for_compare(to->name))
    return std::nullopt;
  return OneFolder{std::move(to->folder), std::move(from->name), std::move(to->name)};
}

// What the name `to` answers in a folder, `there`, is the item `expected` listed there as
// `from`: the identity first; the listing, from `read_listing` (anything that tests true
// when read and dereferences to the names), only when the identities differ.
template <class ReadListing>
bool is_same_item(const FileInfo& there, ItemIdentity expected, std::string_view from, std::string_view to,
                  ReadListing read_listing) {
  if (there.identity() == expected) return true;
  const auto names = read_listing();
  return names && listed_as_other_spelling(*names, from, to);
}

// Both paths read without following a final link, then compared; a destination that is
// a link is never the item. The destination is read first: most often it does not exist
// (a tidying's destination is free), and then neither folder needs resolving.
template <class ReadListing>
bool read_and_compare(const std::string& source, const std::string& destination, ReadListing read_listing) {
  if (paths::same_path(source, destination)) return false;
  const auto destination_info = platform::read_info(destination, Follow::No);
  if (!destination_info || destination_info->is_symlink()) return false;
  const auto source_info = platform::read_info(source, Follow::No);
  if (!source_info) return false;
  const auto place = in_one_folder(source, destination);
  if (!place) return false;
  return is_same_item(*destination_info, source_info->identity(), place->from_name, place->to_name,
                      [&] { return read_listing(place->folder); });
}

}  // namespace

bool listed_as_other_spelling(const std::vector<std::string>& names, std::string_view from, std::string_view to) {
  if (from == to || text::fold_for_compare(from) != text::fold_for_compare(to)) return false;
  bool from_listed = false;
  for (const auto& name : names) {
    if (name == to) return false;
    if (name == from) from_listed = true;
  }
  return from_listed;
}

bool is_same_item_at(int folder_fd, const std::string& from_name, const std::string& to_name, ItemIdentity expected) {
  const auto there = platform::read_info_at(folder_fd, to_name.c_str());
  return there &&
         is_same_item(*there, expected, from_name, to_name, [&] { return platform::list_names_at(folder_fd); });
}

bool is_case_only_rename(const std::string& source, const std::string& destination) {
  return read_and_compare(source, destination, [](const std::string& folder) { return platform::list_names(folder); });
}

bool is_case_only_rename(const std::string& source, const FileInfo& source_info, const std::string& destination,
                         const FileInfo& destination_info) {
  if (destination_info.is_symlink()) return false;
  const auto place = in_one_folder(source, destination);
  return place && is_same_item(destination_info, source_info.identity(), place->from_name, place->to_name,
                               [&] { return platform::list_names(place->folder); });
}

bool is_case_only_rename(const std::string& source, const std::string& destination,
                         const std::vector<std::string>& folder_names) {
  return read_and_compare(source, destination, [&](const std::string&) { return &folder_names; });
}

}  // namespace clarova
