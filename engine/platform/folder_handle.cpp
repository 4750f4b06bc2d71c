// Opening a folder from "/" with no link followed: openat2, or one component at a time.
#include "engine/platform/folder_handle.hpp"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/base/link_error.hpp"
#include "engine/platform/system_error.hpp"

namespace clarova::platform {

namespace {

// ELOOP: a component is a link; ENOTDIR: one is not a folder, which for a path that was
// canonical a moment ago means it was replaced.
EngineError open_error(int err, const std::string& path) {
  if (err == ELOOP || err == ENOTDIR) return through_link_error(path);
  return error_from_errno(err);
}

// "." and ".." are refused as links are: the path must be canonical as it stands.
bool has_dot_component(const std::string& path) {
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view name(path.data() + start, end - start);
    if (name == "." || name == "..") return true;
    start = end + 1;
  }
  return false;
}

// The folder opened in one call by the kernel, no link followed anywhere on the way
// (openat2, RESOLVE_NO_SYMLINKS): -1 with errno set on failure, ENOSYS where the kernel
// or a sandbox does not offer the call.
int open_resolving_no_links(const std::string& path, std::uint64_t flags) {
  open_how how{};
  how.flags = flags | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS;
  const long fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
  if (fd < 0 && (errno == EPERM || errno == E2BIG)) errno = ENOSYS;  // filtered or older ABI
  return static_cast<int>(fd);
}

// The same, one component at a time from "/" with O_NOFOLLOW, for kernels without openat2.
int open_walking_no_links(const std::string& path) {
  int current = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (current < 0) return -1;
  std::size_t start = 1;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    const bool last = path.find_first_not_of('/', end) == std::string::npos;
    int next = -1;
    if (last) next = ::openat(current, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0 && (!last || errno == EACCES))
      next = ::openat(current, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    ::close(current);
    if (next < 0) {
      errno = err;
      return -1;
    }
    current = next;
  }
  return current;
}

}  // namespace

Result<FolderHandle> FolderHandle::open_no_links(const std::string& path) { return open(path, false); }

Result<FolderHandle> FolderHandle::open_no_links_walking(const std::string& path) { return open(path, true); }

Result<FolderHandle> FolderHandle::open(const std::string& path, bool walk) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
    return fail(EngineError::invalid("chemin absolu attendu : " + path));
  if (has_dot_component(path)) return fail(through_link_error(path));

  // The folder itself is opened for reading when possible, so that it can be flushed after
  // a copy; one that may only be searched is held as a path.
  int fd = -1;
  if (!walk) {
    fd = open_resolving_no_links(path, O_RDONLY);
    if (fd < 0 && errno == EACCES) fd = open_resolving_no_links(path, O_PATH);
    walk = fd < 0 && errno == ENOSYS;
  }
  if (walk) fd = open_walking_no_links(path);
  if (fd < 0) return fail(open_error(errno, path));

  // Device and inode only: asking for the folder's times would make its next change (the
  // move about to be made in it) cost a journal write at the next flush.
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO, &sx) == 0)
    return FolderHandle(fd, path, makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino);
  // A sandbox that refuses statx: the plain call gives the same two numbers.
  struct stat st {};
  if ((errno == ENOSYS || errno == EPERM) && ::fstat(fd, &st) == 0) return FolderHandle(fd, path, st.st_dev, st.st_ino);
  const int err = errno;
  ::close(fd);
  return fail(error_from_errno(err));
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), device_(other.device_), inode_(other.inode_) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    device_ = other.device_;
    inode_ = other.inode_;
  }
  return *this;
}

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace clarova::platform
