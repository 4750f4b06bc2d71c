// An empty file or folder created exclusively in a held folder, with the identity of what was made.
#include "engine/platform/exclusive_create.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/fd.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/system_error.hpp"

namespace clarova::platform {

namespace {

// The identity read through the name, kept only when the name still leads to the item
// held by `item_fd` afterwards: an item swapped in under the name meanwhile is never
// recorded as the one created. The held descriptor keeps the inode from being reused.
CreatedIdentity identity_if_still_there(int dir_fd, const std::string& name, int item_fd) {
  CreatedIdentity identity = file_identity_at(dir_fd, name);
  struct stat held {};
  struct stat named {};
  if (!identity || ::fstat(item_fd, &held) != 0 || ::fstatat(dir_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
    return std::nullopt;
  if (identity_of(held) != identity_of(named)) return std::nullopt;
  return identity;
}

}  // namespace

Result<CreatedIdentity> create_empty_file_at(int dir_fd, const std::string& name) {
  const Fd file(::openat(dir_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!file.is_open()) return fail(error_from_errno(errno));
  return identity_if_still_there(dir_fd, name, file.get());
}

Result<CreatedIdentity> create_directory_at(int dir_fd, const std::string& name) {
  if (::mkdirat(dir_fd, name.c_str(), 0777) != 0) return fail(error_from_errno(errno));
  // Linux gives no descriptor from mkdir: the folder is opened right after, without
  // following a link, and is the created one unless it was swapped in that instant.
  const Fd folder(::openat(dir_fd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.is_open()) return CreatedIdentity();
  return identity_if_still_there(dir_fd, name, folder.get());
}

}  // namespace clarova::platform
