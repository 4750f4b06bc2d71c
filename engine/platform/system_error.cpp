#include "engine/platform/system_error.hpp"

#include <cerrno>
#include <cstring>

namespace clarova::platform {

std::string describe_errno(int err) {
  char buffer[256];
  // GNU strerror_r returns the text, which may or may not live in `buffer`.
  return strerror_r(err, buffer, sizeof buffer);
}

EngineError error_from_errno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return EngineError::not_found(describe_errno(err));
    case EACCES:
    case EPERM:
    case EROFS: return EngineError::permission_denied(describe_errno(err));
    case EEXIST: return EngineError::occupied(describe_errno(err));
    default: return EngineError::io(describe_errno(err));
  }
}

}  // namespace clarova::platform
