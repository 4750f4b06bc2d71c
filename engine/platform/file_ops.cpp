#include "engine/platform/file_ops.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/platform/system_error.hpp"

namespace clarova::platform {

namespace {

Status from_rc(int rc) {
  if (rc != 0) return fail(error_from_errno(errno));
  return {};
}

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

std::string parent_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

Status sync_folder_of(const std::string& path) {
  Fd dir(::open(parent_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return fail(error_from_errno(errno));
  if (::fsync(dir.fd) != 0) return fail(error_from_errno(errno));
  return {};
}

}  // namespace

Status make_directory(const std::string& path) { return from_rc(::mkdir(path.c_str(), 0777)); }

Status make_directories(const std::string& path) {
  if (path.empty()) return fail(EngineError::invalid("chemin vide"));
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return {};
    return fail(error_from_errno(ENOTDIR));
  }
  const std::string parent = parent_of(path);
  if (parent != path && parent != "." && parent != "/") {
    if (auto made = make_directories(parent); !made) return made;
  }
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return fail(error_from_errno(errno));
  return {};
}

Status remove_file(const std::string& path) { return from_rc(::unlink(path.c_str())); }

Status remove_empty_directory(const std::string& path) { return from_rc(::rmdir(path.c_str())); }

Result<RenameOutcome> rename_no_replace(const std::string& from, const std::string& to) {
  if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return RenameOutcome::Moved;
  int err = errno;
  if (err == EXDEV) return RenameOutcome::CrossDevice;
  if (err != EINVAL && err != ENOSYS) return fail(error_from_errno(err));

  // The file system does not know the flag.
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return fail(error_from_errno(errno));
  if (!S_ISDIR(st.st_mode)) {
    // link() never replaces: it is the atomic no-clobber form for a file.
    if (::link(from.c_str(), to.c_str()) != 0) {
      err = errno;
      if (err == EXDEV) return RenameOutcome::CrossDevice;
      return fail(error_from_errno(err));
    }
    if (::unlink(from.c_str()) != 0) {
      err = errno;
      ::unlink(to.c_str());
      return fail(error_from_errno(err));
    }
    return RenameOutcome::Moved;
  }
  if (::lstat(to.c_str(), &st) == 0) return fail(error_from_errno(EEXIST));
  if (::rename(from.c_str(), to.c_str()) != 0) {
    err = errno;
    if (err == EXDEV) return RenameOutcome::CrossDevice;
    return fail(error_from_errno(err));
  }
  return RenameOutcome::Moved;
}

Status rename_plain(const std::string& from, const std::string& to) {
  return from_rc(::rename(from.c_str(), to.c_str()));
}

Result<std::uint64_t> copy_file_exclusive(const std::string& from, const std::string& to) {
  Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (in.fd < 0) return fail(error_from_errno(errno));
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return fail(error_from_errno(errno));
  if (!S_ISREG(st.st_mode)) return fail(EngineError::invalid("seul un fichier ordinaire peut être copié : " + from));

  Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (out.fd < 0) return fail(error_from_errno(errno));

  auto abandon = [&](int err) -> Result<std::uint64_t> {
    ::unlink(to.c_str());
    return fail(error_from_errno(err));
  };

  std::uint64_t copied = 0;
  bool use_copy_range = true;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = 0;
    if (use_copy_range) {
      n = ::copy_file_range(in.fd, nullptr, out.fd, nullptr, 1 << 30, 0);
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        use_copy_range = false;
        continue;
      }
      if (n < 0) return abandon(errno);
    } else {
      n = ::read(in.fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        return abandon(errno);
      }
      for (ssize_t written = 0; written < n;) {
        const ssize_t w = ::write(out.fd, buffer + written, static_cast<std::size_t>(n - written));
        if (w < 0) {
          if (errno == EINTR) continue;
          return abandon(errno);
        }
        written += w;
      }
    }
    if (n == 0) break;
    copied += static_cast<std::uint64_t>(n);
  }

  // Permission bits and times follow the source; failures here do not lose data.
  ::fchmod(out.fd, st.st_mode & 07777);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(out.fd, times);

  if (::fsync(out.fd) != 0) return abandon(errno);
  if (auto synced = sync_folder_of(to); !synced) {
    ::unlink(to.c_str());
    return fail(synced.error());
  }
  return copied;
}

Result<std::string> canonical_path(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return fail(error_from_errno(errno));
  std::string out(resolved);
  std::free(resolved);
  return out;
}

}  // namespace clarova::platform
