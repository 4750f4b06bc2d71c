// The engine's disk changes as system calls: folders, removals, no-replace renames, copies.
#include "engine/platform/file_ops.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/platform/fd.hpp"
#include "engine/platform/system_error.hpp"

namespace clarova::platform {

namespace {

Status from_rc(int rc) {
  if (rc != 0) return fail(error_from_errno(errno));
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

namespace {

// link() answers these on file systems that have no hard links (exFAT, FAT through FUSE).
bool no_hard_links(int err) { return err == EPERM || err == EOPNOTSUPP || err == EMLINK || err == ENOSYS; }

// The last resort for a file where neither the no-replace flag nor link() exist: the final
// name is reserved by creating an empty file exclusively, and the rename may replace only
// that placeholder, checked to be still the empty file just made.
Result<RenameOutcome> rename_onto_placeholder(int from_fd, const std::string& from_name, int to_fd,
                                              const std::string& to_name) {
  Fd made(::openat(to_fd, to_name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!made.is_open()) return fail(error_from_errno(errno));
  struct stat placeholder {};
  const bool known = ::fstat(made.get(), &placeholder) == 0;
  made.reset();
  // Type, size and identity from one read of the name.
  const auto still_placeholder = [&] {
    auto now = read_info_at(to_fd, to_name.c_str());
    return known && now && now->is_regular() && now->size == 0 && now->identity() == identity_of(placeholder);
  };
  if (!still_placeholder()) return fail(error_from_errno(EEXIST));
  if (::renameat(from_fd, from_name.c_str(), to_fd, to_name.c_str()) != 0) {
    const int err = errno;
    if (still_placeholder()) ::unlinkat(to_fd, to_name.c_str(), 0);
    if (err == EXDEV) return RenameOutcome::CrossDevice;
    return fail(error_from_errno(err));
  }
  return RenameOutcome::Moved;
}

}  // namespace

Result<RenameOutcome> rename_no_replace_at(int from_fd, const std::string& from_name, int to_fd,
                                           const std::string& to_name) {
  if (::syscall(SYS_renameat2, from_fd, from_name.c_str(), to_fd, to_name.c_str(), RENAME_NOREPLACE) == 0)
    return RenameOutcome::Moved;
  int err = errno;
  if (err == EXDEV) return RenameOutcome::CrossDevice;
  if (err != EINVAL && err != ENOSYS) return fail(error_from_errno(err));

  // The file system does not know the flag.
  struct stat st {};
  if (::fstatat(from_fd, from_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fail(error_from_errno(errno));
  if (!S_ISDIR(st.st_mode)) {
    // link() never replaces: it is the atomic no-clobber form for a file.
    if (::linkat(from_fd, from_name.c_str(), to_fd, to_name.c_str(), 0) != 0) {
      err = errno;
      if (err == EXDEV) return RenameOutcome::CrossDevice;
      if (no_hard_links(err)) return rename_onto_placeholder(from_fd, from_name, to_fd, to_name);
      return fail(error_from_errno(err));
    }
    if (::unlinkat(from_fd, from_name.c_str(), 0) != 0) {
      err = errno;
      ::unlinkat(to_fd, to_name.c_str(), 0);
      return fail(error_from_errno(err));
    }
    return RenameOutcome::Moved;
  }
  // A folder: the final name is reserved by creating it exclusively, and the rename may
  // then replace only that empty placeholder (it fails if anything was put in it).
  if (::mkdirat(to_fd, to_name.c_str(), 0700) != 0) {
    err = errno;
    if (err == EXDEV) return RenameOutcome::CrossDevice;
    return fail(error_from_errno(err));
  }
  if (::renameat(from_fd, from_name.c_str(), to_fd, to_name.c_str()) != 0) {
    err = errno;
    ::unlinkat(to_fd, to_name.c_str(), AT_REMOVEDIR);
    if (err == EXDEV) return RenameOutcome::CrossDevice;
    if (err == ENOTEMPTY) err = EEXIST;
    return fail(error_from_errno(err));
  }
  return RenameOutcome::Moved;
}

Result<RenameOutcome> rename_no_replace(const std::string& from, const std::string& to) {
  return rename_no_replace_at(AT_FDCWD, from, AT_FDCWD, to);
}

Result<std::uint64_t> copy_file_at(int from_fd, const std::string& from_name, ItemIdentity expected, int to_fd,
                                   const std::string& temp_name, const std::string& to_name) {
  auto opened = open_regular_file(from_fd, from_name);
  if (!opened) {
    if (opened.error().not_regular() || opened.error().err == ELOOP)
      return fail(EngineError::invalid("seul un fichier ordinaire peut être copié : " + from_name));
    return fail(error_from_errno(opened.error().err));
  }
  const Fd& in = opened->fd;
  const struct stat& st = opened->status;
  if (identity_of(st) != expected) return fail(EngineError::source_changed(from_name));
  ::posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

  Fd out(::openat(to_fd, temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!out.is_open()) return fail(error_from_errno(errno));

  auto abandon = [&](EngineError error) -> Result<std::uint64_t> {
    ::unlinkat(to_fd, temp_name.c_str(), 0);
    return fail(std::move(error));
  };

  std::uint64_t copied = 0;
  bool use_copy_range = true;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = 0;
    if (use_copy_range) {
      n = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, 1 << 30, 0);
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        use_copy_range = false;
        continue;
      }
      if (n < 0) {
        if (errno == EINTR) continue;
        return abandon(error_from_errno(errno));
      }
    } else {
      n = ::read(in.get(), buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        return abandon(error_from_errno(errno));
      }
      if (auto written = write_all(out.get(), {buffer, static_cast<std::size_t>(n)}); !written)
        return abandon(written.error());
    }
    if (n == 0) break;
    copied += static_cast<std::uint64_t>(n);
  }

  // Permission bits and times follow the source; failures here do not lose data.
  ::fchmod(out.get(), st.st_mode & 07777);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::futimens(out.get(), times);
  if (::fsync(out.get()) != 0) return abandon(error_from_errno(errno));

  auto placed = rename_no_replace_at(to_fd, temp_name, to_fd, to_name);
  if (!placed) {
    ::unlinkat(to_fd, temp_name.c_str(), 0);
    return fail(placed.error());
  }
  if (::fsync(to_fd) != 0 && errno != EBADF && errno != EINVAL) {
    // The data is safe in the copy; the folder entry may not be yet. Undo the rename so
    // the source stays the only full copy on record.
    const int err = errno;
    ::unlinkat(to_fd, to_name.c_str(), 0);
    return fail(error_from_errno(err));
  }
  return copied;
}

Status remove_file_at(int dir_fd, const std::string& name, ItemIdentity expected) {
  struct stat st {};
  if (::fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fail(error_from_errno(errno));
  if (identity_of(st) != expected) return fail(EngineError::source_changed(name));
  return remove_file_at(dir_fd, name);
}

Status remove_file_at(int dir_fd, const std::string& name) { return from_rc(::unlinkat(dir_fd, name.c_str(), 0)); }

Result<std::string> canonical_path(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return fail(error_from_errno(errno));
  std::string out(resolved);
  std::free(resolved);
  return out;
}

}  // namespace clarova::platform
