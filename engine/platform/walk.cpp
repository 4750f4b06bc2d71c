// The walk keeps one frame per folder on the current branch: the folder's descriptor,
// the length of its path in the shared path buffer, and its whole listing as the raw
// records of getdents64. Reading a folder whole before going down means a frame only
// needs its descriptor for openat and fstatat, so when the branch grows very deep the
// descriptors of far ancestors are closed and reopened by path when the walk returns.
#include "engine/platform/walk.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "engine/platform/system_error.hpp"

namespace clarova::platform {

namespace {

// Open descriptors held along one branch; deeper ancestors are reopened on return.
constexpr std::size_t kHeldDescriptors = 64;
// Listing buffer of a fresh frame; it grows for large folders.
constexpr std::size_t kInitialListing = 32 * 1024;
// getdents64 needs room for at least one record (a 255-byte name and its header).
constexpr std::size_t kRecordRoom = 4096;
// A frame that had to hold a larger listing gives the memory back when it is left.
constexpr std::size_t kKeptListing = 1024 * 1024;

void close_descriptor(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

FileType type_from_listing(unsigned char d_type) {
  switch (d_type) {
    case DT_REG: return FileType::Regular;
    case DT_DIR: return FileType::Directory;
    case DT_LNK: return FileType::Symlink;
    default: return FileType::Other;
  }
}

bool is_dot_or_dotdot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The root without trailing separators, except that "/" stays "/".
std::string_view without_trailing_separators(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

struct TreeWalk::Frame {
  int fd = -1;
  std::size_t path_length = 0;  // the folder's path is path_[0, path_length)
  std::vector<char> listing;    // linux_dirent64 records, `used` bytes of them
  std::size_t used = 0;
  std::size_t offset = 0;  // next record to return

  ~Frame() { close_descriptor(fd); }

  // Reads the whole listing. A failure part-way keeps what was read: those items are
  // walked and the rest is passed over, as for any unreadable folder.
  void read_listing() {
    used = 0;
    offset = 0;
    if (listing.size() < kInitialListing) listing.resize(kInitialListing);
    for (;;) {
      if (listing.size() - used < kRecordRoom) listing.resize(listing.size() * 2);
      const ssize_t got = ::getdents64(fd, listing.data() + used, listing.size() - used);
      if (got > 0) {
        used += static_cast<std::size_t>(got);
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else {
        return;
      }
    }
  }
};

TreeWalk::TreeWalk() = default;
TreeWalk::TreeWalk(TreeWalk&&) noexcept = default;
TreeWalk& TreeWalk::operator=(TreeWalk&&) noexcept = default;
TreeWalk::~TreeWalk() = default;

Result<TreeWalk> TreeWalk::open(std::string_view root) {
  // A NUL inside the text would make the system walk a shorter path than the one given.
  if (root.find('\0') != std::string_view::npos) return fail(error_from_errno(ENOENT));
  TreeWalk walk;
  walk.path_ = std::string(without_trailing_separators(root));
  const int fd = ::open(walk.path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail(error_from_errno(errno));
  walk.push(fd, walk.path_.size());
  return walk;
}

void TreeWalk::push(int fd, std::size_t path_length) {
  if (depth_ == frames_.size()) frames_.push_back(std::make_unique<Frame>());
  Frame& frame = *frames_[depth_];
  frame.fd = fd;
  frame.path_length = path_length;
  frame.read_listing();
  ++depth_;
  if (depth_ > kHeldDescriptors) close_descriptor(frames_[depth_ - 1 - kHeldDescriptors]->fd);
}

void TreeWalk::pop() {
  Frame& frame = *frames_[depth_ - 1];
  close_descriptor(frame.fd);
  if (frame.listing.size() > kKeptListing) {
    frame.listing.clear();
    frame.listing.shrink_to_fit();
  }
  --depth_;
}

int TreeWalk::descriptor_of(std::size_t frame_index) {
  Frame& frame = *frames_[frame_index];
  if (frame.fd < 0) {
    // Every folder of the branch is a prefix of the path buffer. Only the root may be
    // reached through a link.
    const std::string folder(path_.data(), frame.path_length);
    const int no_follow = frame_index == 0 ? 0 : O_NOFOLLOW;
    frame.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | no_follow);
  }
  return frame.fd;
}

const WalkEntry* TreeWalk::next() {
  current_name_ = nullptr;
  while (depth_ > 0) {
    const std::size_t index = depth_ - 1;
    Frame& frame = *frames_[index];
    if (frame.offset >= frame.used) {
      pop();
      continue;
    }
    // Fields are read at their offsets in the record, which the kernel aligns.
    const char* record = frame.listing.data() + frame.offset;
    unsigned short record_length = 0;
    std::memcpy(&record_length, record + offsetof(struct dirent64, d_reclen), sizeof record_length);
    const auto d_type = static_cast<unsigned char>(record[offsetof(struct dirent64, d_type)]);
    const char* name = record + offsetof(struct dirent64, d_name);
    frame.offset += record_length == 0 ? frame.used : record_length;
    if (is_dot_or_dotdot(name)) continue;

    FileType type = type_from_listing(d_type);
    if (d_type == DT_UNKNOWN) {
      // Some file systems give no type in the listing: only then is the item stat'ed.
      const int fd = descriptor_of(index);
      if (fd < 0) continue;
      const auto info = read_info_at(fd, name);
      if (!info) continue;  // vanished
      type = info->type;
    }

    const std::size_t name_length = std::strlen(name);
    path_.resize(frame.path_length);
    if (path_.empty() || path_.back() != '/') path_.push_back('/');
    path_.append(name, name_length);
    entry_.name = std::string_view(name, name_length);
    entry_.path = path_;
    entry_.parent = std::string_view(path_.data(), frame.path_length);
    entry_.type = type;
    current_frame_ = index;
    current_name_ = name;
    return &entry_;
  }
  return nullptr;
}

void TreeWalk::enter() {
  // Only once, only right after next() returned the folder, only a real directory.
  if (current_name_ == nullptr || entry_.type != FileType::Directory || current_frame_ + 1 != depth_) return;
  const int parent = descriptor_of(current_frame_);
  if (parent < 0) return;
  const int fd = ::openat(parent, current_name_, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  push(fd, path_.size());
}

Result<FileInfo> TreeWalk::info() {
  if (current_name_ == nullptr || current_frame_ >= depth_) return fail(error_from_errno(ENOENT));
  const int fd = descriptor_of(current_frame_);
  if (fd < 0) return fail(error_from_errno(errno));
  return read_info_at(fd, current_name_);
}

}  // namespace clarova::platform
