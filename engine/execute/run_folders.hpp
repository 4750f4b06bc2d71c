// What one execution learns about its folders and keeps from one entry to the next, so
// that a run of thousands of moves between a handful of folders opens and resolves each
// folder once instead of at every move:
//
// - the folder the latest source lay in, held open without links: the next entry from the
//   same folder is read in it directly. A handle kept from an earlier entry is trusted only
//   while the item it finds is the one its path names (the caller compares identities and,
//   when they differ, opens the folder afresh before concluding anything);
// - each target folder's resolution once it has been found inside the scope roots and
//   opened. It is never used unchecked: every move opens the resolved folder again from "/"
//   without following any link, so a link swapped in since, or the folder gone, makes that
//   open fail, and the entry then resolves its target folder from scratch.
//
// Owned by one execution on one thread; holds at most one open folder.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/paths/scope_check.hpp"
#include "engine/platform/folder_handle.hpp"

namespace clarova {

class RunFolders {
 public:
  // The source folder kept for `parent` (absolute, normalised) when the latest one kept was
  // opened for it; null otherwise.
  const platform::FolderHandle* kept_source(const std::string& parent) const;
  // Keeps `folder`, opened for `parent`, in place of the one kept before, and answers it.
  // The reference stays valid until the next call.
  const platform::FolderHandle& keep_source(const std::string& parent, platform::FolderHandle folder);

  // The resolution of `target_folder` (absolute, normalised) that an earlier entry checked
  // and opened, if any.
  std::optional<ResolvedFolder> known_target(const std::string& target_folder) const;
  void remember_target(const std::string& target_folder, const ResolvedFolder& resolved);
  void forget_target(const std::string& target_folder);

 private:
  std::string source_path_;
  std::optional<platform::FolderHandle> source_;
  std::map<std::string, ResolvedFolder, std::less<>> targets_;
};

}  // namespace clarova
