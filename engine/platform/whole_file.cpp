#include "engine/platform/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/base/message.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/random.hpp"
#include "engine/platform/system_error.hpp"

namespace clarova::platform {

namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

EngineError not_a_regular_file(const std::string& path) {
  return EngineError::invalid(fill("pas un fichier ordinaire : {}", {path}));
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

}  // namespace

Result<std::string> read_regular_file(const std::string& path, std::size_t limit) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOFOLLOW: a final link is
  // refused (ELOOP) rather than followed; O_NOCTTY: a terminal never becomes ours.
  Fd file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd < 0) {
    // ELOOP: the final component is a link; ENXIO: a socket or a device without driver.
    if (errno == ELOOP || errno == ENXIO) return fail(not_a_regular_file(path));
    return fail(error_from_errno(errno));
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return fail(error_from_errno(errno));
  if (!S_ISREG(st.st_mode)) return fail(not_a_regular_file(path));
  // Reads of a regular file never block; the flag is dropped all the same.
  ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);

  std::string content;
  char buffer[1 << 16];
  while (content.size() < limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit - content.size());
    const ssize_t n = ::read(file.fd, buffer, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(error_from_errno(errno));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

Status write_new_file(const std::string& path, std::string_view content) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..")
    return fail(EngineError::invalid(fill("nom de fichier manquant : {}", {path})));

  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return fail(error_from_errno(errno));
  // An existing name is answered before anything is written; the no-replace rename
  // below still settles a name that appears meanwhile.
  struct stat st {};
  if (::fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return fail(EngineError::occupied(path));

  // A fixed-length hidden name, whatever the length of the final one.
  const std::string temp = ".clarova-" + random_hex(8) + ".part";
  Fd out(::openat(dir.fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (out.fd < 0) return fail(error_from_errno(errno));
  auto abandon = [&](EngineError error) -> Status {
    ::unlinkat(dir.fd, temp.c_str(), 0);
    return fail(std::move(error));
  };
  if (auto written = write_all(out.fd, content); !written) return abandon(written.error());
  if (::fsync(out.fd) != 0) return abandon(error_from_errno(errno));

  auto placed = rename_no_replace_at(dir.fd, temp, dir.fd, name);
  if (!placed) {
    if (placed.error().kind == ErrorKind::DestinationOccupied) return abandon(EngineError::occupied(path));
    return abandon(placed.error());
  }
  if (*placed != RenameOutcome::Moved) return abandon(EngineError::io(describe_errno(EXDEV)));
  // The name is in place; flushing the folder makes it last (a failure loses nothing).
  ::fsync(dir.fd);
  return {};
}

}  // namespace clarova::platform
