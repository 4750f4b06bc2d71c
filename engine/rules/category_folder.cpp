// Each category's folder under a plan's root, an existing folder of a matching name reused.
#include "engine/rules/category_folder.hpp"

#include <algorithm>

#include "engine/base/text.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/directory.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/rules/categories.hpp"

namespace clarova {

namespace {

// The folder used for a category outside the table that the user did not name.
constexpr std::string_view kUnsortedFolder = "À classer";

bool is_real_directory(const std::string& root, const platform::DirectoryItem& item) {
  // The listing may not know an item's type; only then is the extra read paid for. It does not
  // follow links, and an item that cannot be read counts as no directory.
  if (item.type != platform::ItemType::Unknown) return item.type == platform::ItemType::Directory;
  const auto info = platform::read_info(paths::join(root, item.name), platform::Follow::No);
  return info && info->is_directory();
}

// The user's name for `key`: the first pair with that exact key whose name is not blank.
const std::string* user_folder_name(const PlanOptions& options, const std::string& key) {
  for (const auto& [category, name] : options.folder_names) {
    if (category == key) return text::trim_white_space(name).empty() ? nullptr : &name;
  }
  return nullptr;
}

}  // namespace

ExistingFolders existing_folders(const std::string& root, std::uint64_t item_limit) {
  ExistingFolders found;
  auto reader = platform::DirectoryReader::open(root);
  if (!reader) return found;
  std::uint64_t read = 0;
  while (auto item = reader->next()) {
    if (read++ == item_limit) {
      found.complete = false;
      break;
    }
    if (*item && is_real_directory(root, **item)) found.names.push_back(std::move((*item)->name));
  }
  // Listing order depends on the file system; byte order makes the choice repeatable.
  std::ranges::sort(found.names);
  return found;
}

CategoryFolders::CategoryFolders(const PlanOptions& options, ExistingFolders existing, std::string root)
    : options_(options), existing_(std::move(existing.names)), complete_(existing.complete), root_(std::move(root)) {
  existing_folded_.reserve(existing_.size());
  for (const std::string& name : existing_) existing_folded_.push_back(text::fold_for_compare(name));
}

const std::string& CategoryFolders::folder_for(const std::string& key) {
  auto found = chosen_.find(key);
  // References to unordered_map values survive later insertions, so earlier results stay valid.
  // The insertion changes the object without a lock, so calls must not overlap between threads.
  if (found == chosen_.end()) found = chosen_.emplace(key, choose(key)).first;
  return found->second;
}

std::string CategoryFolders::choose(const std::string& key) const {
  const CategoryInfo* category = find_category(key);
  std::string primary;
  if (const std::string* named = user_folder_name(options_, key)) {
    primary = paths::sanitize_name(*named);
  } else {
    primary = category ? category->folder : std::string(kUnsortedFolder);
  }

  std::vector<std::string> candidates{primary};
  if (category) candidates.push_back(category->folder);
  for (const auto& [alias_key, aliases] : options_.folder_aliases) {
    if (alias_key != key) continue;
    for (const std::string& alias : aliases) candidates.push_back(paths::sanitize_name(alias));
  }

  for (const std::string& candidate : candidates) {
    if (std::ranges::find(existing_, candidate) != existing_.end() || exists_exactly(candidate)) return candidate;
  }
  for (const std::string& candidate : candidates) {
    const std::string folded = text::fold_for_compare(candidate);
    const auto match = std::ranges::find(existing_folded_, folded);
    if (match != existing_folded_.end()) return existing_[static_cast<std::size_t>(match - existing_folded_.begin())];
  }
  return primary;
}

// A real folder of exactly this name under the root, looked up only when the listing was
// cut short (a listed name answers without the disk).
bool CategoryFolders::exists_exactly(const std::string& name) const {
  if (complete_ || name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return false;
  const auto info = platform::read_info(paths::join(root_, name), platform::Follow::No);
  return info && info->is_directory();
}

}  // namespace clarova
