// What the engine reads about one item on disk: its type, size, modification time and
// identity numbers. `read_info` never follows a final link unless asked to; failures
// are mapped EngineErrors (an absent item is NotFound).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/error.hpp"

namespace clarova::platform {

enum class FileType { Regular, Directory, Symlink, Other };
enum class Follow { No, Yes };

// Which item a name stood for when it was read: the same device and inode is the same item.
struct ItemIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const ItemIdentity&) const = default;
};

struct FileInfo {
  FileType type = FileType::Other;
  std::uint64_t size = 0;        // st_size (meaningful for regular files)
  std::int64_t modified_ms = 0;  // last write in ms since 1970; 0 when before 1970
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint32_t mode = 0;  // permission bits

  bool is_directory() const { return type == FileType::Directory; }
  bool is_symlink() const { return type == FileType::Symlink; }
  bool is_regular() const { return type == FileType::Regular; }
  ItemIdentity identity() const { return {device, inode}; }
};

// lstat (Follow::No) or stat (Follow::Yes).
Result<FileInfo> read_info(const std::string& path, Follow follow);
// The item `name` (NUL-terminated) inside the open folder `directory_fd`, a final link
// not followed: what a walk holding the folder open reads without a path lookup.
Result<FileInfo> read_info_at(int directory_fd, const char* name);

// Something is at `path`: its metadata can be read following links, or its own link
// metadata can (so a dangling link counts as present).
bool exists_any(const std::string& path);
// The item's metadata can be read following links (a dangling link is absent).
bool exists_following(const std::string& path);
// An existing directory, links followed.
bool is_directory(const std::string& path);
// exists_any and exists_following for the item `name` of the open folder `directory_fd`.
bool exists_any_at(int directory_fd, const std::string& name);
bool exists_following_at(int directory_fd, const std::string& name);

// The effective user may write into `path` (and search it, for a folder).
bool is_writable(const std::string& path);

// The numbers that tell one item from another, as the journal records them. Which of
// them survive a remount depends on the file system: the device number never does (a
// drive plugged back gets a new one); inode and birth time do where a birth time is
// kept, while file systems without one (FAT and exFAT through FUSE, say) may number
// their inodes afresh at each mount.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t birth_ns = 0;  // 0 when the file system keeps no birth time
  bool operator==(const FileIdentity&) const = default;
};

// The text form stored in the journal: "u:" + device + ":" + inode + ":" + birth_ns.
std::string to_text(const FileIdentity& identity);
// The identity a stored text stands for; nullopt for any other text (a damaged row, or
// one written by another platform's build).
std::optional<FileIdentity> parse_file_identity(std::string_view text);

// The identity of the item at `path`, a final link not followed; nullopt when unreadable.
std::optional<FileIdentity> read_file_identity(const std::string& path);
// The same for the item `name` of the open folder `directory_fd`.
std::optional<FileIdentity> read_file_identity_at(int directory_fd, const std::string& name);

// The file system holding the folder `folder_fd` (or `folder`) keeps the inode number of
// each item for the item's life, across remounts: ext2/3/4, XFS, Btrfs, F2FS, ZFS,
// bcachefs, JFS, the kernel's NTFS, NFS, tmpfs and overlays of them. The FAT and exFAT
// drivers and FUSE file systems (NTFS through ntfs-3g among them) may number items afresh
// at each mount; an unknown or unreadable one is taken not to keep them.
bool keeps_inode_numbers(int folder_fd);
bool keeps_inode_numbers(const std::string& folder);

// The kind, size and identity of the item `name` of the open folder `directory_fd`, read in
// one call without following a final link and without asking for its times (what a move's
// check needs of the item it has just placed). The identity is absent where the system
// gives none (a sandbox that refuses statx).
struct IdentifiedItem {
  FileType type = FileType::Other;
  std::uint64_t size = 0;
  std::optional<FileIdentity> identity;
};
Result<IdentifiedItem> read_identified_at(int directory_fd, const std::string& name);

// File identity in its text form, read without following a final link; nullopt when unreadable.
std::optional<std::string> file_identity(const std::string& path);
// The same for the item `name` of the open folder `directory_fd`.
std::optional<std::string> file_identity_at(int directory_fd, const std::string& name);

}  // namespace clarova::platform
