// Internal to the platform layer: the owner of one raw descriptor, and the steps on
// descriptors that several platform files take alike (opening a regular file to read it,
// writing a whole text, naming an item by its device and inode). Platform classes hold
// their descriptors in an Fd; nothing outside engine/platform/ calls these directly.
#pragma once

#include <sys/stat.h>

#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/error.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova::platform {

// Owns one descriptor (-1 for none) and closes it when destroyed or when it takes
// another. Movable, not copyable; one thread at a time.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // Closes the descriptor held, if any, and holds `fd` instead.
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

// A regular file open for reading, with its metadata read on the open descriptor.
struct OpenRegularFile {
  Fd fd;
  struct stat status {};
};

// Why open_regular_file failed: the errno of the call that failed, or 0 when what the
// name leads to is not a regular file.
struct OpenFailure {
  int err = 0;
  bool not_regular() const { return err == 0; }
};

// Opens the item `name` of the folder `dir_fd` (AT_FDCWD: `name` is a path) for reading.
// A final link is not followed (ELOOP); a FIFO is not waited on and a terminal never
// becomes the process's own, so anything but a regular file is closed again unread.
// Reads of the file answered block as usual. A name holding a NUL byte would reach the
// system cut short at it: it is ENOENT, as no item has such a name.
std::expected<OpenRegularFile, OpenFailure> open_regular_file(int dir_fd, const std::string& name);

// Writes the whole of `content` to `fd` (a write cut short is continued, an interrupted
// one retried); the mapped error of the write that failed.
Status write_all(int fd, std::string_view content);

// The folder part of `path`: "." when it has no "/", "/" for an item of the root.
std::string parent_of(const std::string& path);

// Which item metadata read by stat describes.
inline ItemIdentity identity_of(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace clarova::platform
