// The owner of one descriptor, and the steps several platform files take alike on descriptors.
#include "engine/platform/fd.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/system_error.hpp"

namespace clarova::platform {

void Fd::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

std::expected<OpenRegularFile, OpenFailure> open_regular_file(int dir_fd, const std::string& name) {
  if (name.find('\0') != std::string::npos) return std::unexpected(OpenFailure{ENOENT});
  // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOFOLLOW: a final link is
  // refused rather than followed; O_NOCTTY: a terminal never becomes ours.
  OpenRegularFile file{Fd(::openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))};
  if (!file.fd.is_open()) return std::unexpected(OpenFailure{errno});
  if (::fstat(file.fd.get(), &file.status) != 0) return std::unexpected(OpenFailure{errno});
  if (!S_ISREG(file.status.st_mode)) return std::unexpected(OpenFailure{});
  // Reads of a regular file never block; the flag is dropped all the same.
  ::fcntl(file.fd.get(), F_SETFL, ::fcntl(file.fd.get(), F_GETFL) & ~O_NONBLOCK);
  return file;
}

Status write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(error_from_errno(errno));
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::string parent_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace clarova::platform
