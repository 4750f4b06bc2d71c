// A watch's two threads, notifier and quiet period, from its start to its stop or the folder's end.
#include "engine/watch/watcher.hpp"

#include <exception>
#include <utility>
#include <vector>

#include "engine/watch/pending_changes.hpp"

namespace clarova {

Result<std::unique_ptr<Watch>> Watch::start(const std::string& folder, WatchReport report, WatchTiming timing) {
  auto notifier = platform::FolderNotifier::open(folder);
  if (!notifier) return fail(notifier.error());
  std::unique_ptr<Watch> watch(new Watch(folder, std::move(*notifier), std::move(report), timing));
  if (auto running = watch->run(); !running) return fail(running.error());
  return watch;
}

Watch::Watch(std::string folder, platform::FolderNotifier notifier, WatchReport report, WatchTiming timing)
    : folder_(std::move(folder)), notifier_(std::move(notifier)), report_(std::move(report)), timing_(timing) {}

Status Watch::run() {
  try {
    quiet_period_thread_ = std::thread([this] { quiet_period_loop(); });
    notifier_thread_ = std::thread([this] { notifier_loop(); });
  } catch (const std::exception& e) {
    // The destructor stops the thread that did start.
    return fail(EngineError::io(e.what()));
  }
  return {};
}

Watch::~Watch() {
  // Closing first: the quiet-period thread makes no report from now on.
  channel_.close();
  notifier_.stop();
  if (notifier_thread_.joinable()) notifier_thread_.join();
  if (quiet_period_thread_.joinable()) quiet_period_thread_.join();
}

void Watch::notifier_loop() {
  std::vector<platform::FolderChange> changes;
  for (;;) {
    changes.clear();
    const platform::NotifierWake wake = notifier_.wait(changes);
    if (wake == platform::NotifierWake::Stopped) break;
    if (wake == platform::NotifierWake::Ended) {
      ended_.store(true);
      break;
    }
    // The folder is the same for every change: its items go by name, the folder
    // itself by the empty name.
    ChangeBatch batch;
    batch.reserve(changes.size());
    for (platform::FolderChange& change : changes) batch.push_back(std::move(change.name));
    channel_.send(std::move(batch));
  }
  channel_.close();
}

void Watch::quiet_period_loop() {
  PendingChanges pending(timing_.quiet_period);
  ChangeBatch batch;
  for (;;) {
    // Nothing pending: wait for the next batch without a timeout.
    const auto timeout = pending.waiting() ? std::optional(timing_.receive_timeout) : std::nullopt;
    switch (channel_.receive(batch, timeout)) {
      case ChangeChannel::Received::Closed: return;
      case ChangeChannel::Received::Batch: pending.add(batch, std::chrono::steady_clock::now()); break;
      case ChangeChannel::Received::Timeout:
        if (auto count = pending.take_if_quiet(std::chrono::steady_clock::now())) {
          try {
            report_(WatchEvent{folder_, *count});
          } catch (...) {
            // A report that cannot be delivered changes nothing for the watch.
          }
        }
        break;
    }
  }
}

}  // namespace clarova
