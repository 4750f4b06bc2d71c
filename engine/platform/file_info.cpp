// An item's type, size, time and identity, read without following a final link.
#include "engine/platform/file_info.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>

#include "engine/platform/system_error.hpp"

namespace clarova::platform {

namespace {

// Symlink can only come from a read that did not follow links; FIFOs, sockets and devices become
// Other.
FileType type_of(mode_t mode) {
  if (S_ISLNK(mode)) return FileType::Symlink;
  if (S_ISDIR(mode)) return FileType::Directory;
  if (S_ISREG(mode)) return FileType::Regular;
  return FileType::Other;
}

std::int64_t modified_ms_of(const struct stat& st) {
  if (st.st_mtim.tv_sec < 0) return 0;
  // Nanoseconds are truncated to milliseconds: 5 s and 250,999,999 ns give 5250.
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
}

FileInfo info_from(const struct stat& st) {
  FileInfo info;
  info.type = type_of(st.st_mode);
  info.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  info.modified_ms = modified_ms_of(st);
  info.device = st.st_dev;
  info.inode = st.st_ino;
  // Keeps the set-user-ID, set-group-ID and sticky bits too; the file type bits are dropped.
  info.mode = st.st_mode & 07777;
  return info;
}

}  // namespace

Result<FileInfo> read_info(const std::string& path, Follow follow) {
  struct stat st {};
  const int rc = follow == Follow::Yes ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  if (rc != 0) return fail(error_from_errno(errno));
  return info_from(st);
}

Result<FileInfo> read_info_at(int directory_fd, const char* name) {
  struct stat st {};
  if (::fstatat(directory_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return fail(error_from_errno(errno));
  return info_from(st);
}

namespace {

// What a presence or kind test asks of a path: its type alone, never its times. Asking a
// folder for its times makes the kernel give the folder's next change a fine-grained time
// stamp, and that change must then go into the file system's journal with the next flush:
// a tidying that looked at its folders that way paid for it at every journalled move.
std::optional<mode_t> type_of_path(int directory_fd, const std::string& path, int flags) {
  struct statx sx {};
  if (::statx(directory_fd, path.c_str(), flags, STATX_TYPE, &sx) == 0) return sx.stx_mode;
  if (errno != ENOSYS && errno != EPERM) return std::nullopt;
  // A sandbox that refuses statx: the plain call answers the same question.
  struct stat st {};
  if (::fstatat(directory_fd, path.c_str(), &st, flags) != 0) return std::nullopt;
  return st.st_mode;
}

std::optional<mode_t> type_of_path(const std::string& path, int flags) { return type_of_path(AT_FDCWD, path, flags); }

}  // namespace

bool exists_any(const std::string& path) {
  // Whenever stat() succeeds the final name exists, so lstat() succeeds too: one call
  // answers both "present following links" and "present as a (dangling) link".
  return type_of_path(path, AT_SYMLINK_NOFOLLOW).has_value();
}

bool exists_following(const std::string& path) { return type_of_path(path, 0).has_value(); }

bool exists_any_at(int directory_fd, const std::string& name) {
  return type_of_path(directory_fd, name, AT_SYMLINK_NOFOLLOW).has_value();
}

bool exists_following_at(int directory_fd, const std::string& name) {
  return type_of_path(directory_fd, name, 0).has_value();
}

bool is_directory(const std::string& path) {
  const auto mode = type_of_path(path, 0);
  return mode && S_ISDIR(*mode);
}

bool is_writable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  const int mode = S_ISDIR(st.st_mode) ? (W_OK | X_OK) : W_OK;
  // AT_EACCESS tests the effective ids; without it the real ids would be used.
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

std::optional<std::string> file_identity(const std::string& path) { return file_identity_at(AT_FDCWD, path); }

std::string to_text(const FileIdentity& identity) {
  return "u:" + std::to_string(identity.device) + ":" + std::to_string(identity.inode) + ":" +
         std::to_string(identity.birth_ns);
}

namespace {

// One decimal field of an identity text, up to the next ':' or the end; the rest is left in `text`.
template <class Number>
std::optional<Number> take_field(std::string_view& text, bool last) {
  const std::size_t end = last ? text.size() : text.find(':');
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  Number value{};
  const auto [stop, error] = std::from_chars(text.data(), text.data() + end, value);
  if (error != std::errc() || stop != text.data() + end) return std::nullopt;
  text.remove_prefix(last ? end : end + 1);
  return value;
}

}  // namespace

std::optional<FileIdentity> parse_file_identity(std::string_view text) {
  if (!text.starts_with("u:")) return std::nullopt;
  text.remove_prefix(2);
  const auto device = take_field<std::uint64_t>(text, false);
  if (!device) return std::nullopt;
  const auto inode = take_field<std::uint64_t>(text, false);
  if (!inode) return std::nullopt;
  const auto birth_ns = take_field<std::int64_t>(text, true);
  if (!birth_ns) return std::nullopt;
  return FileIdentity{*device, *inode, *birth_ns};
}

std::optional<FileIdentity> read_file_identity(const std::string& path) {
  return read_file_identity_at(AT_FDCWD, path);
}

namespace {

FileIdentity identity_of(const struct statx& sx) {
  FileIdentity identity;
  identity.device = (static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
  identity.inode = sx.stx_ino;
  if (sx.stx_mask & STATX_BTIME)
    identity.birth_ns = static_cast<std::int64_t>(sx.stx_btime.tv_sec) * 1'000'000'000 + sx.stx_btime.tv_nsec;
  return identity;
}

}  // namespace

std::optional<FileIdentity> read_file_identity_at(int directory_fd, const std::string& name) {
  struct statx sx {};
  if (::statx(directory_fd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &sx) != 0) return std::nullopt;
  return identity_of(sx);
}

Result<IdentifiedItem> read_identified_at(int directory_fd, const std::string& name) {
  struct statx sx {};
  if (::statx(directory_fd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_SIZE | STATX_INO | STATX_BTIME,
              &sx) == 0)
    return IdentifiedItem{type_of(sx.stx_mode), sx.stx_size, identity_of(sx)};
  if (errno != ENOSYS && errno != EPERM) return fail(error_from_errno(errno));
  // A sandbox that refuses statx: kind and size from the plain call, no identity.
  struct stat st {};
  if (::fstatat(directory_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fail(error_from_errno(errno));
  return IdentifiedItem{type_of(st.st_mode), st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0, std::nullopt};
}

namespace {

// Magic numbers of statfs(2) for the file systems whose inode numbers last (linux/magic.h).
bool numbers_last(const struct statfs& fs) {
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // XFS
    case 0x9123683E:  // Btrfs
    case 0xF2F52010:  // F2FS
    case 0x2FC12FC1:  // ZFS
    case 0xCA451A4E:  // bcachefs
    case 0x3153464A:  // JFS
    case 0x7366746E:  // NTFS (the kernel's ntfs3: inode numbers are MFT record numbers)
    case 0x6969:      // NFS
    case 0x01021994:  // tmpfs
    case 0x794C7630:  // overlayfs
      return true;
    default: return false;
  }
}

}  // namespace

bool keeps_inode_numbers(int folder_fd) {
  struct statfs fs {};
  return ::fstatfs(folder_fd, &fs) == 0 && numbers_last(fs);
}

bool keeps_inode_numbers(const std::string& folder) {
  struct statfs fs {};
  return ::statfs(folder.c_str(), &fs) == 0 && numbers_last(fs);
}

std::optional<std::string> file_identity_at(int directory_fd, const std::string& name) {
  const auto identity = read_file_identity_at(directory_fd, name);
  if (!identity) return std::nullopt;
  return to_text(*identity);
}

}  // namespace clarova::platform
