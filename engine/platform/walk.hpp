// A depth-first walk below one root folder, for the search. Each folder is read whole
// (getdents64) through a descriptor opened relative to its parent's, and the item type
// comes from the listing, so most items cost no stat at all. The walk never follows a
// link below the root (a root that is itself a link is followed) and enters a folder
// only when its caller asks; unreadable folders and vanished items are passed over.
// A walk belongs to one thread; views it hands out live until its next call to next().
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova::platform {

// One item met by the walk.
struct WalkEntry {
  std::string_view name;
  // The root as given (without trailing separators), then the relative components.
  std::string_view path;
  // The path of the folder that lists the item: a prefix of `path`.
  std::string_view parent;
  // From the listing; a link is Symlink and is never entered.
  FileType type = FileType::Other;
};

class TreeWalk {
 public:
  // Opens `root` (following a link) and reads its listing. An unreadable root is the
  // mapped system error.
  static Result<TreeWalk> open(std::string_view root);

  TreeWalk(TreeWalk&&) noexcept;
  TreeWalk& operator=(TreeWalk&&) noexcept;
  ~TreeWalk();

  // The next item, depth first, each folder before its contents; nullptr at the end.
  // The root itself is not returned.
  const WalkEntry* next();

  // Enters the folder that next() returned last, so that its items come next. Without
  // this call the walk passes over the folder's contents. Does nothing for an item that
  // is not a real directory or a folder that cannot be opened.
  void enter();

  // The metadata of the item that next() returned last, a final link not followed.
  Result<FileInfo> info();

 private:
  struct Frame;
  TreeWalk();
  void push(int fd, std::size_t path_length);
  void pop();
  int descriptor_of(std::size_t frame_index);

  std::vector<std::unique_ptr<Frame>> frames_;  // frames_[0..depth_) are in use; the rest are kept for reuse
  std::size_t depth_ = 0;
  std::string path_;
  std::size_t root_length_ = 0;
  WalkEntry entry_;
  std::size_t current_frame_ = 0;
  const char* current_name_ = nullptr;
};

}  // namespace clarova::platform
