#include "engine/platform/folder_handle.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/platform/system_error.hpp"

namespace clarova::platform {

namespace {

EngineError through_link(const std::string& path) { return EngineError::outside_scope(path + " (lien symbolique)"); }

// ELOOP: the component is a link (O_NOFOLLOW); ENOTDIR: it is not a folder, which for a
// path that was canonical a moment ago means it was replaced.
EngineError open_error(int err, const std::string& path) {
  if (err == ELOOP || err == ENOTDIR) return through_link(path);
  return error_from_errno(err);
}

}  // namespace

Result<FolderHandle> FolderHandle::open_no_links(const std::string& path) {
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
    return fail(EngineError::invalid("chemin absolu attendu : " + path));

  // Intermediate folders only need search permission (O_PATH); the last one is opened
  // for reading when possible, so that it can be flushed after a copy.
  int current = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (current < 0) return fail(error_from_errno(errno));
  std::size_t start = 1;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    if (name == "." || name == "..") {
      ::close(current);
      return fail(through_link(path));
    }
    const bool last = path.find_first_not_of('/', end) == std::string::npos;
    int next = -1;
    if (last) next = ::openat(current, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0 && (!last || errno == EACCES))
      next = ::openat(current, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    ::close(current);
    if (next < 0) return fail(open_error(err, path));
    current = next;
  }

  struct stat st {};
  if (::fstat(current, &st) != 0) {
    const int err = errno;
    ::close(current);
    return fail(error_from_errno(err));
  }
  return FolderHandle(current, path, st.st_dev, st.st_ino);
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
