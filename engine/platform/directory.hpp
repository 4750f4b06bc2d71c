// Listing one folder, one item at a time, in the order the file system gives ("." and
// ".." left out). Used by the scan (one level) and the search walk. A reader owns its
// open directory stream; it is used by one thread at a time. Items of the folder can be
// read through the open stream, by name, without the path lookup a full path costs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova::platform {

enum class ItemType { Unknown, Regular, Directory, Symlink, Other };

struct DirectoryItem {
  std::string name;
  ItemType type = ItemType::Unknown;  // from the listing; Unknown means "ask lstat"
};

class DirectoryReader {
 public:
  // Opens `path` for listing; a failure is the mapped system error.
  static Result<DirectoryReader> open(const std::string& path);
  // Opens the folder `name` of the open folder `folder_fd` ("." for that folder itself;
  // the descriptor stays the caller's). The reader knows no path: an item's full path is
  // not measured against the system's limit by info_of and count_items_in.
  static Result<DirectoryReader> open_at(int folder_fd, const std::string& name);

  DirectoryReader(DirectoryReader&&) noexcept;
  DirectoryReader& operator=(DirectoryReader&&) noexcept;
  ~DirectoryReader();

  // The next item; nullopt at the end. An error of the listing itself is returned as
  // an error and the caller may go on reading.
  std::optional<Result<DirectoryItem>> next();

  // Metadata of the item `name` (as listed) inside this folder, a final link not followed:
  // the same answer as read_info(folder + "/" + name, Follow::No).
  Result<FileInfo> info_of(const std::string& name) const;
  // How many items are directly inside the item `name` of this folder: the same answer
  // as count_items(folder + "/" + name).
  Result<std::uint64_t> count_items_in(const std::string& name) const;

 private:
  struct Stream;
  explicit DirectoryReader(std::unique_ptr<Stream> stream);
  bool path_too_long(const std::string& name) const;
  std::unique_ptr<Stream> stream_;
};

// The names directly inside `path`, in listing order.
Result<std::vector<std::string>> list_names(const std::string& path);
// The names directly inside the folder open as `folder_fd` (the descriptor stays the
// caller's), in listing order.
Result<std::vector<std::string>> list_names_at(int folder_fd);
// How many items are directly inside `path`.
Result<std::uint64_t> count_items(const std::string& path);

}  // namespace clarova::platform
