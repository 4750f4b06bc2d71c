#include "engine/platform/directory.hpp"

#include <dirent.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/system_error.hpp"

namespace clarova::platform {

struct DirectoryReader::Stream {
  DIR* dir = nullptr;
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

Result<std::vector<std::string>> list_names(const std::string& path) {
  auto reader = DirectoryReader::open(path);
  if (!reader) return fail(reader.error());
  std::vector<std::string> names;
  while (auto item = reader->next()) {
    if (!*item) return fail(item->error());
    names.push_back(std::move((*item)->name));
  }
  return names;
}

Result<std::uint64_t> count_items(const std::string& path) {
  auto reader = DirectoryReader::open(path);
  if (!reader) return fail(reader.error());
  std::uint64_t count = 0;
  while (auto item = reader->next()) {
    if (!*item) return fail(item->error());
    ++count;
  }
  return count;
}

}  // namespace clarova::platform
