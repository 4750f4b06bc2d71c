// The watcher: automatic watching of one folder. While a Watch lives, the items that
// appear, change, are renamed or go directly in its folder (not inside its sub-folders)
// are collected, and once the folder has been quiet for the quiet period one report
// gives the number of distinct names in it that changed. A burst is reported once, when
// it settles; a folder that never settles is never reported. Watching never acts on files.
//
// Each Watch runs two threads: the notifier thread, which waits on the kernel and sends
// each batch of changed names on a channel, and the quiet-period thread, which groups
// them and calls the report. Both block without a timeout while nothing is pending. The
// report is called on the quiet-period thread; whatever it throws is ignored.
// Destroying the Watch stops both threads and closes its descriptors; changes not yet
// reported are dropped and no report is made after the destructor returns. When the
// folder is deleted, moved away or unmounted, the watch ends by itself: its threads
// leave, pending changes are dropped, and ended() turns true.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/error.hpp"
#include "engine/platform/inotify.hpp"
#include "engine/watch/change_channel.hpp"
#include "engine/watch/watch_event.hpp"

namespace clarova {

// A report is made when the folder has been quiet this long...
inline constexpr std::chrono::milliseconds kWatchQuietPeriod{4000};
// ...checked each time the quiet-period thread has waited this long for a batch.
inline constexpr std::chrono::milliseconds kWatchReceiveTimeout{500};

struct WatchTiming {
  std::chrono::milliseconds quiet_period = kWatchQuietPeriod;
  std::chrono::milliseconds receive_timeout = kWatchReceiveTimeout;
};

using WatchReport = std::function<void(const WatchEvent&)>;

class Watch {
 public:
  // Starts watching `folder` (a canonical path: a folder, not a link), whose text
  // becomes the reports' path. NotFound(folder) when it is not a folder or is a link;
  // Io with the kernel's limit text (platform::kWatchLimitReached) or the system's
  // description when the notifier cannot be set up or a thread cannot start.
  static Result<std::unique_ptr<Watch>> start(const std::string& folder, WatchReport report, WatchTiming timing = {});

  ~Watch();
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  const std::string& folder() const { return folder_; }
  // The folder went away (or the notifier failed): the watch reports nothing more and
  // its threads have left or are leaving. Destroying it only releases what is left.
  bool ended() const { return ended_.load(); }

 private:
  Watch(std::string folder, platform::FolderNotifier notifier, WatchReport report, WatchTiming timing);
  Status run();
  void notifier_loop();
  void quiet_period_loop();

  const std::string folder_;
  platform::FolderNotifier notifier_;
  ChangeChannel channel_;
  const WatchReport report_;
  const WatchTiming timing_;
  std::atomic<bool> ended_ = false;
  std::thread notifier_thread_;
  std::thread quiet_period_thread_;
};

}  // namespace clarova
