// The kernel's notifier on one folder, with real files in a temporary folder: what each
// kind of change reports, what ends a watch, and the errors of a notifier that cannot
// start (the kernel's limits included).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/platform/inotify.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova::platform {
namespace {

namespace fs = std::filesystem;
using clarova::testing::TempHome;
using clarova::testing::write_file;

// Stops `notifier` from another thread if the test has not finished by then, so that a
// change that never comes fails the test instead of hanging it.
class Watchdog {
 public:
  // The thread sleeps until done_ is set or 30 seconds pass; only the second case calls stop(),
  // which makes a blocked wait return Stopped. The notifier is held by reference, so it must
  // outlive the watchdog.
  explicit Watchdog(FolderNotifier& notifier)
      : thread_([this, &notifier] {
          std::unique_lock lock(mutex_);
          // The predicate form returns the value of done_, so a spurious wake-up goes back to
          // waiting, and a done_ set before this wait began ends it at once.
          if (!done_cv_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) notifier.stop();
        }) {}
  ~Watchdog() {
    {
      // The lock is released before the join: the thread needs the mutex to come out of its wait,
      // so joining while holding it would deadlock.
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  // Must stay the last member: the thread starts as soon as it is constructed and uses the mutex,
  // the condition variable and done_ straight away.
  std::thread thread_;
};

// Waits until every change of `expected` has been seen (other changes may come along);
// the changes seen and how the last wait ended.
std::pair<std::vector<FolderChange>, NotifierWake> wait_for(FolderNotifier& notifier,
                                                            const std::vector<FolderChange>& expected) {
  // One watchdog covers the whole loop, so the 30 seconds are for all the waits together, not for
  // each.
  Watchdog watchdog(notifier);
  std::vector<FolderChange> seen;
  for (;;) {
    // The same vector goes into each wait and has to keep what earlier waits put there: a file's
    // Created and Modified may come in two separate wakes.
    const NotifierWake wake = notifier.wait(seen);
    const bool all =
        std::ranges::all_of(expected, [&](const FolderChange& c) { return std::ranges::count(seen, c) > 0; });
    // Ended and Stopped leave the loop even when changes are missing, so callers check the wake as
    // well as the list.
    if (all || wake != NotifierWake::Changes) return {seen, wake};
  }
}

TEST(FolderNotifier, ReportsEachKindOfChangeOfTheFolderItems) {
  using enum ChangeKind;
  struct Case {
    const char* what;
    std::function<void(const std::string&)> before;  // run before the watch starts
    std::function<void(const std::string&)> change;
    std::vector<FolderChange> expected;
  };
  const auto none = [](const std::string&) {};
  // A rename inside the folder is expected as two changes, Removed under the old name and Created
  // under the new one, while a move from outside only has the Created half.
  const Case cases[] = {
      {"new file",
       none,
       [](const std::string& d) { write_file(d + "/a.txt", "x"); },
       {{Created, "a.txt"}, {Modified, "a.txt"}}},
      {"new folder", none, [](const std::string& d) { fs::create_directory(d + "/sub"); }, {{Created, "sub"}}},
      {"rename",
       [](const std::string& d) { write_file(d + "/a.txt", "x"); },
       [](const std::string& d) { fs::rename(d + "/a.txt", d + "/b.txt"); },
       {{Removed, "a.txt"}, {Created, "b.txt"}}},
      {"deletion",
       [](const std::string& d) { write_file(d + "/a.txt", "x"); },
       [](const std::string& d) { fs::remove(d + "/a.txt"); },
       {{Removed, "a.txt"}}},
      {"content",
       [](const std::string& d) { write_file(d + "/a.txt", "x"); },
       [](const std::string& d) { write_file(d + "/a.txt", "longer"); },
       {{Modified, "a.txt"}}},
      {"permissions",
       [](const std::string& d) { write_file(d + "/a.txt", "x"); },
       [](const std::string& d) { ::chmod((d + "/a.txt").c_str(), 0600); },
       {{Modified, "a.txt"}}},
      {"moved in from outside",
       [](const std::string& d) { write_file(d + "/../outside.txt", "x"); },
       [](const std::string& d) { fs::rename(d + "/../outside.txt", d + "/in.txt"); },
       {{Created, "in.txt"}}},
  };
  for (const Case& c : cases) {
    TempHome home;
    const std::string folder = home.dir("watched");
    c.before(folder);
    // Opened after `before`, so its files are not reported, and ahead of `change`. The kernel
    // queues events from here on, so the change can be made on this same thread before anyone
    // waits.
    auto notifier = FolderNotifier::open(folder);
    ASSERT_TRUE(notifier) << c.what << ": " << notifier.error().display();
    c.change(folder);
    const auto [seen, wake] = wait_for(*notifier, c.expected);
    EXPECT_EQ(wake, NotifierWake::Changes) << c.what;
    // Names the missing change when the wait was cut short by a stop or by the end of the watch.
    for (const FolderChange& change : c.expected)
      EXPECT_GT(std::ranges::count(seen, change), 0) << c.what << ": missing " << change.name;
  }
}

TEST(FolderNotifier, ReportsNothingOfWhatHappensInsideSubFolders) {
  TempHome home;
  const std::string folder = home.dir("watched");
  fs::create_directories(folder + "/sub/deeper");
  auto notifier = FolderNotifier::open(folder);
  ASSERT_TRUE(notifier);
  for (int i = 0; i < 5; ++i) write_file(folder + "/sub/inner" + std::to_string(i), "x");
  write_file(folder + "/sub/deeper/deepest", "x");
  // A change of the folder itself comes after them in the kernel's queue.
  write_file(folder + "/marker", "x");
  // The marker gives the wait a definite end: once it is seen, any report from the sub-folders
  // would already have been queued ahead of it, so their absence can be checked without a delay.
  const auto [seen, wake] = wait_for(*notifier, {{ChangeKind::Created, "marker"}});
  EXPECT_EQ(wake, NotifierWake::Changes);
  for (const FolderChange& change : seen) {
    EXPECT_FALSE(change.name.starts_with("inner")) << change.name;
    EXPECT_NE(change.name, "deepest");
    // At most the sub-folder itself, reported as changed.
    EXPECT_TRUE(change.name == "marker" || change.name == "sub") << change.name;
  }
}

TEST(FolderNotifier, EndsWhenTheFolderGoesAwayAndStopsOnRequest) {
  struct Case {
    const char* what;
    std::function<void(const std::string&, const std::string&)> remove;
  };
  const Case cases[] = {
      {"deleted with its content", [](const std::string& d, const std::string&) { fs::remove_all(d); }},
      {"moved away", [](const std::string& d, const std::string& root) { fs::rename(d, root + "/elsewhere"); }},
  };
  for (const Case& c : cases) {
    TempHome home;
    const std::string folder = home.dir("watched");
    write_file(folder + "/a.txt", "x");
    auto notifier = FolderNotifier::open(folder);
    ASSERT_TRUE(notifier);
    // After the move the folder still exists under another name, so the watch has to end on the
    // move itself and not only on a deletion.
    c.remove(folder, home.root());
    // Nothing creates this name, so the loop passes over changes such as the removal of a.txt and
    // returns only on Ended, or on Stopped if the watchdog fires.
    const auto [seen, wake] = wait_for(*notifier, {{ChangeKind::Created, "never"}});
    EXPECT_EQ(wake, NotifierWake::Ended) << c.what;
    std::vector<FolderChange> more;
    // The end is lasting: a further wait returns Ended again instead of blocking.
    EXPECT_EQ(notifier->wait(more), NotifierWake::Ended) << c.what;
  }

  TempHome home;
  auto notifier = FolderNotifier::open(home.dir("watched"));
  ASSERT_TRUE(notifier);
  std::vector<FolderChange> seen;
  // The stop may come before the wait begins or while it blocks; both orders must give Stopped.
  std::thread stopper([&] { notifier->stop(); });
  EXPECT_EQ(notifier->wait(seen), NotifierWake::Stopped);
  stopper.join();
  // Stopped for good, even with changes waiting.
  write_file(home.root() + "/watched/late.txt", "x");
  EXPECT_EQ(notifier->wait(seen), NotifierWake::Stopped);
  EXPECT_TRUE(seen.empty());
}

TEST(FolderNotifier, RefusesWhatIsNotAFolderOrIsALink) {
  TempHome home;
  const std::string folder = home.dir("real");
  write_file(home.root() + "/file.txt", "x");
  fs::create_directory_symlink(folder, home.root() + "/link");
  fs::create_symlink(home.root() + "/gone", home.root() + "/dangling");
  // "link" points to a real folder and is still refused, while "file.txt/below" fails on the way,
  // because a regular file stands where a folder is needed.
  for (const std::string name : {"file.txt", "link", "dangling", "missing", "file.txt/below"}) {
    const std::string path = home.root() + "/" + name;
    auto notifier = FolderNotifier::open(path);
    ASSERT_FALSE(notifier) << name;
    EXPECT_EQ(notifier.error(), EngineError::not_found(path)) << name;
    EXPECT_EQ(notifier.error().display(), "Ce dossier est introuvable : " + path);
  }
}

TEST(FolderNotifier, TheKernelLimitsSayTheWatchLimitIsReached) {
  const std::string folder = "/w";
  // Spelled out here, whereas the test on descriptors compares with kWatchLimitReached; the two
  // texts have to agree.
  const EngineError limit = EngineError::io("limite du système pour la surveillance des dossiers atteinte");
  struct Case {
    NotifierStep step;
    int err;
    EngineError expected;
  };
  // The errno values are passed in directly, so no real limit is touched. EMFILE and ENOSPC share
  // the watch limit message, but ENFILE, the system-wide shortage of open files, has its own.
  const Case cases[] = {
      {NotifierStep::Init, EMFILE, limit},
      {NotifierStep::AddWatch, ENOSPC, limit},
      {NotifierStep::Init, ENFILE, EngineError::io("trop de fichiers ouverts sur le système")},
      {NotifierStep::Init, ENOMEM, EngineError::io("mémoire insuffisante")},
      {NotifierStep::AddWatch, ENOENT, EngineError::not_found(folder)},
      {NotifierStep::AddWatch, ENOTDIR, EngineError::not_found(folder)},
      {NotifierStep::AddWatch, ELOOP, EngineError::not_found(folder)},
      {NotifierStep::AddWatch, EACCES, EngineError::io("permission refusée")},
      {NotifierStep::AddWatch, ENOMEM, EngineError::io("mémoire insuffisante")},
  };
  for (const Case& c : cases) EXPECT_EQ(notifier_error(c.step, c.err, folder), c.expected) << c.err;
  EXPECT_EQ(limit.display(), "Problème de fichier : limite du système pour la surveillance des dossiers atteinte");
}

TEST(FolderNotifier, NoDescriptorLeftMeansTheWatchLimitError) {
  TempHome home;
  const std::string folder = home.dir("watched");
  // The per-process limit on descriptors is this process's own: lowered to the lowest
  // free descriptor number, the next inotify instance cannot be made (EMFILE).
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  // open returns the lowest free number, so this descriptor is only a probe and is closed again at
  // once.
  const int lowest_free = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowest_free, 0);
  ::close(lowest_free);
  // Copied to keep the hard limit as it was; only the soft one is lowered, which lets the process
  // raise it back without privileges.
  rlimit lowered = saved;
  // The limit is one above the highest number allowed: if the probe got 5, a limit of 5 permits 0
  // to 4, all of them taken.
  lowered.rlim_cur = static_cast<rlim_t>(lowest_free);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
  auto notifier = FolderNotifier::open(folder);
  // Restored before the result is checked, since a failing ASSERT returns from the test and would
  // leave later tests with the lowered limit.
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_FALSE(notifier);
  EXPECT_EQ(notifier.error(), EngineError::io(std::string(kWatchLimitReached)));
}

}  // namespace
}  // namespace clarova::platform
