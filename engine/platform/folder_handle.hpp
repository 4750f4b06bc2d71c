// A folder held open by descriptor. It is reached from "/" without following any link
// (the kernel refuses every link on the way), so once open it is exactly the folder that
// was checked: a link swapped into its path afterwards cannot redirect what is done
// relative to it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/error.hpp"

namespace clarova::platform {

class FolderHandle {
 public:
  // Opens `path`, which must be absolute and free of links, "." and ".." (a canonical
  // path). A component that is a link, or that is not a folder, gives OutsideScope
  // "{path} (lien symbolique)"; other failures are the mapped system errors.
  static Result<FolderHandle> open_no_links(const std::string& path);
  // The same, one component at a time from "/" with O_NOFOLLOW: what open_no_links falls
  // back to where the kernel has no openat2 (or a sandbox filters it).
  static Result<FolderHandle> open_no_links_walking(const std::string& path);

  FolderHandle(FolderHandle&& other) noexcept;
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  ~FolderHandle();

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Both handles hold the same folder on disk (device and inode).
  bool same_folder_as(const FolderHandle& other) const { return device_ == other.device_ && inode_ == other.inode_; }
  std::uint64_t device() const { return device_; }

 private:
  static Result<FolderHandle> open(const std::string& path, bool walk);
  FolderHandle(int fd, std::string path, std::uint64_t device, std::uint64_t inode)
      : fd_(fd), path_(std::move(path)), device_(device), inode_(inode) {}

  int fd_ = -1;
  std::string path_;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
};

}  // namespace clarova::platform
