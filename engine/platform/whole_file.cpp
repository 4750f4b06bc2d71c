// A small named file read without following a link or blocking, or written new, never replacing.
#include "engine/platform/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/base/message.hpp"
#include "engine/platform/fd.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/system_error.hpp"

namespace clarova::platform {

namespace {

EngineError not_a_regular_file(const std::string& path) {
  return EngineError::invalid(fill("pas un fichier ordinaire : {}", {path}));
}

// A failure about the file the user named: a missing item is NotFound with its path, and
// the system's description of a refusal or a disk failure is preceded by the path.
EngineError about(const std::string& path, EngineError error) {
  switch (error.kind) {
    case ErrorKind::NotFound: return EngineError::not_found(path);
    case ErrorKind::PermissionDenied:
    case ErrorKind::Io: error.detail = fill("{} ({})", {path, error.detail}); return error;
    default: return error;
  }
}

EngineError about(const std::string& path, int err) { return about(path, error_from_errno(err)); }

}  // namespace

Result<std::string> read_regular_file(const std::string& path, std::size_t limit) {
  auto file = open_regular_file(AT_FDCWD, path);
  if (!file) {
    // ELOOP: the final component is a link; ENXIO: a socket or a device without driver.
    const int err = file.error().err;
    if (file.error().not_regular() || err == ELOOP || err == ENXIO) return fail(not_a_regular_file(path));
    return fail(about(path, err));
  }

  std::string content;
  char buffer[1 << 16];
  while (content.size() < limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit - content.size());
    const ssize_t n = ::read(file->fd.get(), buffer, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(about(path, errno));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

Status write_new_file(const std::string& path, std::string_view content, const std::string& temporary_name) {
  const std::string folder = parent_of(path);
  const auto slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..")
    return fail(EngineError::invalid(fill("nom de fichier manquant : {}", {path})));

  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.is_open()) return fail(about(path, errno));
  // An existing name is answered before anything is written; the no-replace rename
  // below still settles a name that appears meanwhile.
  struct stat st {};
  if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return fail(EngineError::occupied(path));

  Fd out(::openat(dir.get(), temporary_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!out.is_open()) return fail(about(path, errno));
  auto abandon = [&](EngineError error) -> Status {
    ::unlinkat(dir.get(), temporary_name.c_str(), 0);
    return fail(about(path, std::move(error)));
  };
  if (auto written = write_all(out.get(), content); !written) return abandon(written.error());
  if (::fsync(out.get()) != 0) return abandon(error_from_errno(errno));

  auto placed = rename_no_replace_at(dir.get(), temporary_name, dir.get(), name);
  if (!placed) {
    if (placed.error().kind == ErrorKind::DestinationOccupied) return abandon(EngineError::occupied(path));
    return abandon(placed.error());
  }
  if (*placed != RenameOutcome::Moved) return abandon(EngineError::io(describe_errno(EXDEV)));
  // The name is in place; flushing the folder makes it last (a failure loses nothing).
  ::fsync(dir.get());
  return {};
}

}  // namespace clarova::platform
