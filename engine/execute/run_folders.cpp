// The folders of one execution, kept from one entry to the next.
#include "engine/execute/run_folders.hpp"

namespace clarova {

// Holds one open source folder at a time, matched by its exact parent path, and a map of resolved
// target folders that grows until an entry is forgotten.
const platform::FolderHandle* RunFolders::kept_source(const std::string& parent) const {
  return source_ && source_path_ == parent ? &*source_ : nullptr;
}

const platform::FolderHandle& RunFolders::keep_source(const std::string& parent, platform::FolderHandle folder) {
  source_path_ = parent;
  // The handle held before is destroyed here, so nothing obtained earlier from kept_source or
  // keep_source may be used as the old folder.
  source_.emplace(std::move(folder));
  return *source_;
}

std::optional<ResolvedFolder> RunFolders::known_target(const std::string& target_folder) const {
  const auto found = targets_.find(target_folder);
  if (found == targets_.end()) return std::nullopt;
  // A copy, so it outlasts a later forget_target.
  return found->second;
}

void RunFolders::remember_target(const std::string& target_folder, const ResolvedFolder& resolved) {
  // A newer resolution replaces the one already stored for that folder.
  targets_.insert_or_assign(target_folder, resolved);
}

void RunFolders::forget_target(const std::string& target_folder) { targets_.erase(target_folder); }

}  // namespace clarova
