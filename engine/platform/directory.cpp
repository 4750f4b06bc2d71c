// Reading one folder's entries through its open stream, and its items by name relative to it.
#include "engine/platform/directory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/system_error.hpp"

namespace clarova::platform {

struct DirectoryReader::Stream {
  DIR* dir = nullptr;
  std::size_t path_length = 0;  // of the folder + "/" its items' full paths start with
  ~Stream() {
    if (dir != nullptr) ::closedir(dir);
  }
};

DirectoryReader::DirectoryReader(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}
DirectoryReader::DirectoryReader(DirectoryReader&&) noexcept = default;
DirectoryReader& DirectoryReader::operator=(DirectoryReader&&) noexcept = default;
DirectoryReader::~DirectoryReader() = default;

Result<DirectoryReader> DirectoryReader::open(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return fail(error_from_errno(errno));
  auto stream = std::make_unique<Stream>();
  stream->dir = dir;
  stream->path_length = path.size() + (path.ends_with('/') ? 0 : 1);
  return DirectoryReader(std::move(stream));
}

Result<DirectoryReader> DirectoryReader::open_at(int folder_fd, const std::string& name) {
  // The flags opendir() uses, so that the answers match those of a reader opened by path.
  const int fd = ::openat(folder_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(error_from_errno(errno));
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    const int error = errno;
    ::close(fd);
    return fail(error_from_errno(error));
  }
  auto stream = std::make_unique<Stream>();
  stream->dir = dir;
  return DirectoryReader(std::move(stream));
}

namespace {

ItemType type_of(unsigned char d_type) {
  switch (d_type) {
    case DT_REG: return ItemType::Regular;
    case DT_DIR: return ItemType::Directory;
    case DT_LNK: return ItemType::Symlink;
    case DT_UNKNOWN: return ItemType::Unknown;
    default: return ItemType::Other;
  }
}

bool is_dot_or_dotdot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Every name left in `reader`, in listing order; an error of the listing ends it.
Result<std::vector<std::string>> collect_names(DirectoryReader& reader) {
  std::vector<std::string> names;
  while (auto item = reader.next()) {
    if (!*item) return fail(item->error());
    names.push_back(std::move((*item)->name));
  }
  return names;
}

// How many items are left in `reader`; an error of the listing ends it.
Result<std::uint64_t> count_left(DirectoryReader& reader) {
  std::uint64_t count = 0;
  while (auto item = reader.next()) {
    if (!*item) return fail(item->error());
    ++count;
  }
  return count;
}

}  // namespace

std::optional<Result<DirectoryItem>> DirectoryReader::next() {
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(stream_->dir);
    if (entry == nullptr) {
      if (errno != 0) return Result<DirectoryItem>(fail(error_from_errno(errno)));
      return std::nullopt;
    }
    if (is_dot_or_dotdot(entry->d_name)) continue;
    return Result<DirectoryItem>(DirectoryItem{entry->d_name, type_of(entry->d_type)});
  }
}

// An item whose full path is too long for the kernel to look up cannot be reached by
// path (nor moved, nor opened later): it gets the answer a full-path call would get.
bool DirectoryReader::path_too_long(const std::string& name) const {
  return stream_->path_length + name.size() >= PATH_MAX;
}

Result<FileInfo> DirectoryReader::info_of(const std::string& name) const {
  if (path_too_long(name)) return fail(error_from_errno(ENAMETOOLONG));
  return read_info_at(::dirfd(stream_->dir), name.c_str());
}

Result<std::uint64_t> DirectoryReader::count_items_in(const std::string& name) const {
  if (path_too_long(name)) return fail(error_from_errno(ENAMETOOLONG));
  auto reader = open_at(::dirfd(stream_->dir), name);
  if (!reader) return fail(reader.error());
  return count_left(*reader);
}

Result<std::vector<std::string>> list_names(const std::string& path) {
  auto reader = DirectoryReader::open(path);
  if (!reader) return fail(reader.error());
  return collect_names(*reader);
}

Result<std::vector<std::string>> list_names_at(int folder_fd) {
  auto reader = DirectoryReader::open_at(folder_fd, ".");
  if (!reader) return fail(reader.error());
  return collect_names(*reader);
}

Result<std::uint64_t> count_items(const std::string& path) {
  auto reader = DirectoryReader::open(path);
  if (!reader) return fail(reader.error());
  return count_left(*reader);
}

}  // namespace clarova::platform
