// The flock a live execution or undo holds on its operation, and the test for another holder.
#include "engine/platform/operation_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/platform/file_ops.hpp"
#include "engine/platform/system_error.hpp"

namespace clarova::platform {

Result<OperationLock> OperationLock::acquire(const std::string& path) {
  // For "/a/b.lock" this creates "/a"; a bare name or a file directly under "/" has no folder to
  // create.
  if (const auto slash = path.find_last_of('/'); slash != std::string::npos && slash > 0) {
    if (auto made = make_directories(path.substr(0, slash)); !made) return fail(made.error());
  }
  // The flock belongs to the open file description, so without O_CLOEXEC a program started
  // meanwhile would inherit it and could keep the lock held after this process ends.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail(error_from_errno(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return fail(EngineError::occupied(path));
    return fail(error_from_errno(err));
  }
  return OperationLock(fd, path);
}

bool OperationLock::is_held(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // A shared request conflicts only with an exclusive lock, so two simultaneous tests don't take
  // each other for a holder.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// The source is left with -1, so its destructor neither unlinks the file nor drops the lock.
OperationLock::OperationLock(OperationLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

OperationLock::~OperationLock() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(fd_);
}

}  // namespace clarova::platform
