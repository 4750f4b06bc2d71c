// Which folder under a plan's root holds the items of each category: the user's name for
// the category, else the category table's folder, else "À classer"; an existing real
// sub-folder whose name is one of the category's candidate names (that name, the table's
// folder, the user's aliases) is reused under its own spelling. Case-insensitive matching
// compares names brought to NFC and lower case, so a folder named in decomposed form is
// found. One instance serves one plan build and caches its choice per category key.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/records/records.hpp"

namespace clarova {

// The names of the real sub-directories of `root` (links to folders do not count), in
// byte order; empty when the root cannot be listed (absent, unreadable). Reads the disk.
std::vector<std::string> existing_folder_names(const std::string& root);

class CategoryFolders {
 public:
  // `options` must outlive this object; `existing_names` are the root's sub-folders.
  CategoryFolders(const PlanOptions& options, std::vector<std::string> existing_names);

  // The folder name (one path component) for category `key`. Pure after construction.
  const std::string& folder_for(const std::string& key);

 private:
  std::string choose(const std::string& key) const;

  const PlanOptions& options_;
  std::vector<std::string> existing_;
  std::vector<std::string> existing_folded_;
  std::unordered_map<std::string, std::string> chosen_;
};

}  // namespace clarova
