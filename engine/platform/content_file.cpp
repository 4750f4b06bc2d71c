// A file opened for comparison without following a link or blocking, read in chunks.
#include "engine/platform/content_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/message.hpp"
#include "engine/platform/system_error.hpp"

namespace clarova::platform {

// Kind, identity and size all come from one fstat on the open descriptor, so they describe the
// same item even if the path is renamed later. Reads then advance the descriptor's own offset,
// while the two advice calls are only hints and leave that offset alone.
Result<ContentFile> ContentFile::open(const std::string& path) {
  auto file = open_regular_file(AT_FDCWD, path);
  if (!file) {
    if (file.error().not_regular()) return fail(EngineError::invalid(fill("pas un fichier ordinaire : {}", {path})));
    return fail(error_from_errno(file.error().err));
  }
  return ContentFile(std::move(file->fd), identity_of(file->status), static_cast<std::uint64_t>(file->status.st_size));
}

void ContentFile::expect_sequential_read() const { ::posix_fadvise(fd_.get(), 0, 0, POSIX_FADV_SEQUENTIAL); }

void ContentFile::read_ahead(std::uint64_t offset, std::uint64_t length) const {
  if (length == 0) return;  // 0 would mean "to the end of the file"
  ::posix_fadvise(fd_.get(), static_cast<off_t>(offset), static_cast<off_t>(length), POSIX_FADV_WILLNEED);
}

Result<std::size_t> ContentFile::read(std::span<std::byte> buffer) const {
  for (;;) {
    const ssize_t n = ::read(fd_.get(), buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    // A signal that arrives before any byte is transferred leaves the offset unmoved, so the same
    // request can simply be repeated.
    if (errno != EINTR) return fail(error_from_errno(errno));
  }
}

}  // namespace clarova::platform
