// Which folder under a plan's root holds the items of each category: the user's name for
// the category, else the category table's folder, else "À classer"; an existing real
// sub-folder whose name is one of the category's candidate names (that name, the table's
// folder, the user's aliases) is reused under its own spelling. Case-insensitive matching
// compares names brought to NFC and lower case, so a folder named in decomposed form is
// found. One instance serves one plan build and caches its choice per category key.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/records/records.hpp"

namespace clarova {

// The real sub-directories of a plan's root (links to folders do not count) among the
// first items of its listing.
struct ExistingFolders {
  std::vector<std::string> names;  // in byte order
  bool complete = true;            // the whole listing was read
};

// The sub-folders of `root` among its first `item_limit` listed items; no names when the
// root cannot be listed (absent, unreadable). Reads the disk. A folder of hundreds of
// thousands of items is not read to its end for a plan of a bounded number of entries:
// a folder named exactly as a candidate is still found (see CategoryFolders), only a
// differently cased one beyond the limit is not.
ExistingFolders existing_folders(const std::string& root, std::uint64_t item_limit);

class CategoryFolders {
 public:
  // `options` must outlive this object; `existing` are the sub-folders of `root`. When
  // they are not complete, a candidate is also looked up under `root` by its exact name.
  CategoryFolders(const PlanOptions& options, ExistingFolders existing, std::string root);

  // The folder name (one path component) for category `key`. Pure after construction.
  const std::string& folder_for(const std::string& key);

 private:
  std::string choose(const std::string& key) const;
  bool exists_exactly(const std::string& name) const;

  const PlanOptions& options_;
  std::vector<std::string> existing_;
  std::vector<std::string> existing_folded_;
  bool complete_;
  std::string root_;
  std::unordered_map<std::string, std::string> chosen_;
};

}  // namespace clarova
