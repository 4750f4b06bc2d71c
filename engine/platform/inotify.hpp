// The kernel's file-change notifier (inotify) on one folder, not recursive: it reports
// the items that appear, change or go directly in that folder, never what happens inside
// its sub-folders. A notifier owns two descriptors, the inotify instance and an eventfd
// that stop() signals; wait() blocks in poll on both with no timeout, so an idle
// notifier costs no CPU. One thread waits; stop() may be called from any other.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/platform/fd.hpp"

namespace clarova::platform {

enum class ChangeKind { Created, Modified, Removed };

// One notification: what happened and to which item of the folder.
struct FolderChange {
  ChangeKind kind = ChangeKind::Modified;
  std::string name;  // the item's name in the folder; empty for the folder itself

  bool operator==(const FolderChange&) const = default;
};

// Why wait() returned.
enum class NotifierWake {
  Changes,  // at least one change was appended
  Stopped,  // stop() was called
  Ended,    // the folder was deleted, moved away or unmounted, or the notifier failed
};

// The detail of the failures a notifier may meet when it starts: the kernel's limits
// on inotify instances (EMFILE) and watches (ENOSPC) are both this text.
inline constexpr std::string_view kWatchLimitReached = "limite du système pour la surveillance des dossiers atteinte";

class FolderNotifier {
 public:
  // Watches `folder`, which must be a folder and not a link. A link, an item that is
  // not a folder or a missing one is NotFound(folder); the kernel's limits are Io
  // kWatchLimitReached; other failures are Io with the system's description.
  static Result<FolderNotifier> open(const std::string& folder);

  // Movable, not copyable. Destroying it closes both descriptors, which ends the
  // kernel's watch.

  // Blocks until changes arrive (appended to `changes`, in the kernel's order), stop()
  // is called, or the watch ends. Once Stopped or Ended, every later call answers the
  // same at once. Creation and moving in are Created, deletion and moving out Removed,
  // writes and metadata changes Modified; a queue overflow, which names no item, is
  // dropped.
  NotifierWake wait(std::vector<FolderChange>& changes);

  // Makes the current and every later wait() return Stopped. Any thread.
  void stop();

 private:
  FolderNotifier(Fd inotify_fd, Fd stop_fd) : inotify_fd_(std::move(inotify_fd)), stop_fd_(std::move(stop_fd)) {}

  Fd inotify_fd_;
  Fd stop_fd_;
  bool ended_ = false;  // only the waiting thread reads and writes it
};

// The system call of open() that failed.
enum class NotifierStep { Init, AddWatch };

// The engine error open() answers when `step` failed with errno `err` on `folder`.
EngineError notifier_error(NotifierStep step, int err, const std::string& folder);

}  // namespace clarova::platform
