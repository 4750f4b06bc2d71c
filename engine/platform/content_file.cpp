#include "engine/platform/content_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/message.hpp"
#include "engine/platform/system_error.hpp"

namespace clarova::platform {

Result<ContentFile> ContentFile::open(const std::string& path) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOCTTY: a terminal named in
  // the list never becomes ours.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(error_from_errno(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(error_from_errno(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(EngineError::invalid(fill("pas un fichier ordinaire : {}", {path})));
  }
  // Reads of a regular file never block; the flag is dropped all the same.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return ContentFile(fd, {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)});
}

ContentFile::ContentFile(ContentFile&& other) noexcept : fd_(other.fd_), identity_(other.identity_) {
  other.fd_ = -1;
}

ContentFile& ContentFile::operator=(ContentFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    identity_ = other.identity_;
    other.fd_ = -1;
  }
  return *this;
}

ContentFile::~ContentFile() {
  if (fd_ >= 0) ::close(fd_);
}

void ContentFile::expect_sequential_read() const { ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL); }

Result<std::size_t> ContentFile::read(std::span<std::byte> buffer) const {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return fail(error_from_errno(errno));
  }
}

}  // namespace clarova::platform
