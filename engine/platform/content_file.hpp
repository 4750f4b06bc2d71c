// Reading a file's content for comparison. The file is opened without following a
// final link and without blocking, and its kind is checked on the open descriptor, so a
// FIFO, socket or device named in a list is never waited on nor read, and a link never
// leads elsewhere. One object per open file; it is not shared between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "engine/base/error.hpp"
#include "engine/platform/fd.hpp"
#include "engine/platform/file_info.hpp"

namespace clarova::platform {

class ContentFile {
 public:
  // Opens `path` for reading. A final link is ELOOP's error and a path holding a NUL
  // byte ENOENT's (no item has such a name); anything but a regular file is Invalid
  // "pas un fichier ordinaire : {path}" and is closed again without a read.
  static Result<ContentFile> open(const std::string& path);

  ItemIdentity identity() const { return identity_; }
  // The size the open file had when it was opened.
  std::uint64_t size_when_opened() const { return size_; }

  // Tells the kernel the whole file will be read once from start to end (read-ahead).
  void expect_sequential_read() const;
  // Asks the kernel to start reading `length` bytes from `offset` into the page cache
  // now, without waiting for them: the reads that follow find them there.
  void read_ahead(std::uint64_t offset, std::uint64_t length) const;
  // One read request into `buffer` (retried only when interrupted): the count returned,
  // 0 at the end of the file, or the mapped system error.
  Result<std::size_t> read(std::span<std::byte> buffer) const;

 private:
  ContentFile(Fd fd, ItemIdentity identity, std::uint64_t size)
      : fd_(std::move(fd)), identity_(identity), size_(size) {}
  Fd fd_;
  ItemIdentity identity_;
  std::uint64_t size_ = 0;
};

}  // namespace clarova::platform
