// A lock that a live execution or undo holds for its whole life, so that another process
// (the desktop program starting while the console tool tidies, say) neither settles it as
// interrupted nor undoes it meanwhile. It is an flock on a small file per operation: the
// kernel releases it when the holder ends, however it ends, so a crashed run never leaves
// its operation locked.
#pragma once

#include <string>

#include "engine/base/error.hpp"

namespace clarova::platform {

class OperationLock {
 public:
  // Takes the lock on `path` (created when missing, its folder too). Occupied (the path)
  // when another holder has it; other failures are the mapped system errors.
  static Result<OperationLock> acquire(const std::string& path);
  // Another holder has the lock on `path` right now.
  static bool is_held(const std::string& path);

  OperationLock(OperationLock&& other) noexcept;
  OperationLock& operator=(OperationLock&&) = delete;
  OperationLock(const OperationLock&) = delete;
  OperationLock& operator=(const OperationLock&) = delete;
  // Removes the file, then releases the lock.
  ~OperationLock();

 private:
  OperationLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

}  // namespace clarova::platform
