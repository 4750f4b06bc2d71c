// A file opened for comparison without following a link or blocking, read in chunks.
#include "engine/platform/content_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/message.hpp"
#include "engine/platform/system_error.hpp"

namespace clarova::platform {

Result<ContentFile> ContentFile::open(const std::string& path) {
  auto file = open_regular_file(AT_FDCWD, path);
  if (!file) {
    if (file.error().not_regular()) return fail(EngineError::invalid(fill("pas un fichier ordinaire : {}", {path})));
    return fail(error_from_errno(file.error().err));
  }
  return ContentFile(std::move(file->fd), identity_of(file->status));
}

void ContentFile::expect_sequential_read() const { ::posix_fadvise(fd_.get(), 0, 0, POSIX_FADV_SEQUENTIAL); }

Result<std::size_t> ContentFile::read(std::span<std::byte> buffer) const {
  for (;;) {
    const ssize_t n = ::read(fd_.get(), buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return fail(error_from_errno(errno));
  }
}

}  // namespace clarova::platform
