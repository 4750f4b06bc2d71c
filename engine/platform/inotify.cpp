// One folder watched with inotify: events decoded into changes, an eventfd to stop the wait.
#include "engine/platform/inotify.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/platform/system_error.hpp"

namespace clarova::platform {

namespace {

// What the folder's items may do, plus the folder's own end. IN_ONLYDIR and
// IN_DONT_FOLLOW refuse anything but a real folder; IN_EXCL_UNLINK keeps quiet about
// files that were already deleted but are still open.
constexpr std::uint32_t kWatchMask = IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_MODIFY | IN_CLOSE_WRITE |
                                     IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW |
                                     IN_EXCL_UNLINK;

// After these the watch no longer follows the folder (IN_IGNORED: the kernel dropped it).
constexpr std::uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

// Room for many events per read; a name is at most NAME_MAX bytes.
constexpr std::size_t kReadBufferBytes = 64 * 1024;

// The kind of an item event; false when the event names no change of an item.
bool change_kind(std::uint32_t mask, ChangeKind& kind) {
  if ((mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
    kind = ChangeKind::Created;
  } else if ((mask & (IN_DELETE | IN_MOVED_FROM)) != 0) {
    kind = ChangeKind::Removed;
  } else if ((mask & (IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB)) != 0) {
    kind = ChangeKind::Modified;
  } else {
    return false;
  }
  return true;
}

// Appends the changes of one read's events; answers whether the folder's watch ended.
bool decode_events(const char* buffer, std::size_t length, std::vector<FolderChange>& changes) {
  bool gone = false;
  std::size_t offset = 0;
  while (offset + sizeof(inotify_event) <= length) {
    inotify_event header;
    std::memcpy(&header, buffer + offset, sizeof header);
    const char* name = buffer + offset + sizeof header;
    const std::size_t name_room = std::min<std::size_t>(header.len, length - offset - sizeof header);
    offset += sizeof header + header.len;
    if ((header.mask & kFolderGone) != 0) gone = true;
    // A queue overflow (IN_Q_OVERFLOW alone) names no change of an item either.
    ChangeKind kind;
    if (!change_kind(header.mask, kind)) continue;
    // The kernel pads the name with NUL bytes up to `len`.
    changes.push_back(FolderChange{kind, std::string(name, ::strnlen(name, name_room))});
  }
  return gone;
}

}  // namespace

EngineError notifier_error(NotifierStep step, int err, const std::string& folder) {
  if ((step == NotifierStep::Init && err == EMFILE) || (step == NotifierStep::AddWatch && err == ENOSPC))
    return EngineError::io(std::string(kWatchLimitReached));
  if (step == NotifierStep::AddWatch && (err == ENOENT || err == ENOTDIR || err == ELOOP))
    return EngineError::not_found(folder);
  return EngineError::io(describe_errno(err));
}

Result<FolderNotifier> FolderNotifier::open(const std::string& folder) {
  Fd inotify_fd(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  if (!inotify_fd.is_open()) return fail(notifier_error(NotifierStep::Init, errno, folder));
  Fd stop_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!stop_fd.is_open()) return fail(EngineError::io(describe_errno(errno)));
  if (::inotify_add_watch(inotify_fd.get(), folder.c_str(), kWatchMask) < 0)
    return fail(notifier_error(NotifierStep::AddWatch, errno, folder));
  return FolderNotifier(std::move(inotify_fd), std::move(stop_fd));
}

void FolderNotifier::stop() {
  if (!stop_fd_.is_open()) return;
  // The counter is never read back, so the descriptor stays readable from now on.
  const std::uint64_t one = 1;
  while (::write(stop_fd_.get(), &one, sizeof one) < 0 && errno == EINTR) {
  }
}

NotifierWake FolderNotifier::wait(std::vector<FolderChange>& changes) {
  alignas(inotify_event) char buffer[kReadBufferBytes];
  const std::size_t first_new = changes.size();
  for (;;) {
    if (!stop_fd_.is_open()) return NotifierWake::Stopped;
    if (ended_ || !inotify_fd_.is_open()) return NotifierWake::Ended;
    pollfd fds[2] = {{stop_fd_.get(), POLLIN, 0}, {inotify_fd_.get(), POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      ended_ = true;
      continue;
    }
    if (fds[0].revents != 0) return NotifierWake::Stopped;
    if ((fds[1].revents & POLLIN) == 0) {
      // Error or hang-up without data: nothing more will come from this descriptor.
      if (fds[1].revents != 0) ended_ = true;
      continue;
    }
    const ssize_t got = ::read(inotify_fd_.get(), buffer, sizeof buffer);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got <= 0) {
      ended_ = true;
      continue;
    }
    if (decode_events(buffer, static_cast<std::size_t>(got), changes)) ended_ = true;
    if (ended_) return NotifierWake::Ended;
    if (changes.size() > first_new) return NotifierWake::Changes;
  }
}

}  // namespace clarova::platform
