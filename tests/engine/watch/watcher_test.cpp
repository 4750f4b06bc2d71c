// The watcher with real files in temporary folders: one report per burst once the folder
// has been quiet, counting distinct paths of the folder itself; nothing after the watch
// is stopped; a folder that goes away ends its watch; nothing left open after many
// starts and stops. The quiet period is shortened here; deadlines are generous and no
// test depends on how fast the machine is.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/watch/watcher.hpp"
#include "support/printers.hpp"
#include "support/process_counts.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::open_descriptors;
using testing::running_threads;
using testing::settle_to;
using testing::TempHome;
using testing::write_file;

// What a watch reported, in order. Must outlive the watches that report to it.
class Reports {
 public:
  WatchReport receiver() {
    return [this](const WatchEvent& event) {
      {
        std::lock_guard lock(mutex_);
        events_.push_back(event);
      }
      arrived_.notify_all();
    };
  }
  // Waits until `count` reports have come or the deadline has passed; the reports so far.
  std::vector<WatchEvent> wait_for(std::size_t count, std::chrono::seconds deadline = 60s) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, deadline, [&] { return events_.size() >= count; });
    return events_;
  }
  std::vector<WatchEvent> all() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<WatchEvent> events_;
};

std::string name_of(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "f%04d.txt", i);
  return name;
}

// Long enough after a report for a second one to show up if there were one.
void wait_out(const WatchTiming& timing) {
  std::this_thread::sleep_for(timing.quiet_period + 4 * timing.receive_timeout + 500ms);
}

TEST(Watcher, ABurstOfAThousandCreationsGivesOneReportWithTheirCount) {
  TempHome home;
  const std::string folder = fs::canonical(home.dir("watched")).string();
  Reports reports;
  const WatchTiming timing{2000ms, 100ms};
  auto watch = Watch::start(folder, reports.receiver(), timing);
  ASSERT_TRUE(watch) << watch.error().display();
  for (int i = 0; i < 1000; ++i) write_file(folder + "/" + name_of(i), "content");

  ASSERT_EQ(reports.wait_for(1).size(), 1u) << "no report within the deadline";
  wait_out(timing);
  EXPECT_EQ(reports.all(), std::vector<WatchEvent>{(WatchEvent{folder, 1000})});
}

TEST(Watcher, CountsTheDistinctPathsOfTheFolderItselfOncePerBurst) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> before;  // run before the watch starts
    std::function<void(const std::string&)> change;
    std::uint64_t least;  // the count reported lies in [least, most]
    std::uint64_t most;
  };
  const auto none = [](const std::string&) {};
  const auto three_files = [](const std::string& d) {
    for (const char* name : {"a", "b", "c"}) write_file(d + "/" + name, "x");
  };
  const Case cases[] = {
      {"ten new files", none,
       [](const std::string& d) {
         for (int i = 0; i < 10; ++i) write_file(d + "/" + name_of(i), "x");
       },
       10, 10},
      {"one rename: old and new names", three_files, [](const std::string& d) { fs::rename(d + "/a", d + "/z"); }, 2,
       2},
      {"three deletions", three_files,
       [](const std::string& d) {
         for (const char* name : {"a", "b", "c"}) fs::remove(d + "/" + name);
       },
       3, 3},
      {"one file written again and again", three_files,
       [](const std::string& d) {
         for (int i = 0; i < 5; ++i) write_file(d + "/b", std::string(i + 1, 'y'));
       },
       1, 1},
      {"a new sub-folder and files inside it", none,
       [](const std::string& d) {
         fs::create_directory(d + "/sub");
         for (int i = 0; i < 5; ++i) write_file(d + "/sub/" + name_of(i), "x");
       },
       1, 1},
      // At most the sub-folder itself may count, never the files inside it.
      {"files inside an existing sub-folder and one beside it",
       [](const std::string& d) { fs::create_directory(d + "/sub"); },
       [](const std::string& d) {
         for (int i = 0; i < 5; ++i) write_file(d + "/sub/" + name_of(i), "x");
         write_file(d + "/top.txt", "x");
       },
       1, 2},
  };
  // Every case watches its own folder at the same time, so the whole table waits out
  // one quiet period.
  const WatchTiming timing{1000ms, 50ms};
  TempHome home;
  std::vector<std::string> folders;
  std::vector<std::unique_ptr<Reports>> reports;
  std::vector<std::unique_ptr<Watch>> watches;
  for (const Case& c : cases) {
    folders.push_back(fs::canonical(home.dir("w" + std::to_string(folders.size()))).string());
    c.before(folders.back());
    reports.push_back(std::make_unique<Reports>());
    auto watch = Watch::start(folders.back(), reports.back()->receiver(), timing);
    ASSERT_TRUE(watch) << c.what << ": " << watch.error().display();
    watches.push_back(std::move(*watch));
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) cases[i].change(folders[i]);
  for (auto& r : reports) r->wait_for(1);
  wait_out(timing);
  watches.clear();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto got = reports[i]->all();
    ASSERT_EQ(got.size(), 1u) << cases[i].what;
    EXPECT_EQ(got[0].path, folders[i]) << cases[i].what;
    EXPECT_GE(got[0].changed_files, cases[i].least) << cases[i].what;
    EXPECT_LE(got[0].changed_files, cases[i].most) << cases[i].what;
  }
}

TEST(Watcher, NothingIsReportedOnceTheWatchIsStoppedEvenDuringABurst) {
  TempHome home;
  const std::string folder = fs::canonical(home.dir("watched")).string();
  Reports reports;
  // Far longer than writing the files takes, so the burst is still pending at the stop.
  const WatchTiming timing{2000ms, 20ms};
  const std::size_t threads_before = running_threads();
  auto watch = Watch::start(folder, reports.receiver(), timing);
  ASSERT_TRUE(watch);
  for (int i = 0; i < 50; ++i) write_file(folder + "/" + name_of(i), "x");
  watch->reset();
  EXPECT_EQ(settle_to(running_threads, threads_before), threads_before);
  for (int i = 50; i < 60; ++i) write_file(folder + "/" + name_of(i), "x");
  wait_out(timing);
  EXPECT_TRUE(reports.all().empty()) << reports.all().size() << " reports after the stop";
}

TEST(Watcher, AFolderThatGoesAwayEndsItsWatchWithNoThreadLeft) {
  struct Case {
    const char* what;
    std::function<void(const std::string& folder, const std::string& root)> remove;
  };
  const Case cases[] = {
      {"deleted with its content", [](const std::string& d, const std::string&) { fs::remove_all(d); }},
      {"moved away", [](const std::string& d, const std::string& root) { fs::rename(d, root + "/elsewhere"); }},
  };
  for (const Case& c : cases) {
    TempHome home;
    const std::string folder = fs::canonical(home.dir("watched")).string();
    Reports reports;
    const std::size_t threads_before = running_threads();
    const std::size_t descriptors_before = open_descriptors();
    // The change below is still pending when the folder goes.
    auto watch = Watch::start(folder, reports.receiver(), {5000ms, 20ms});
    ASSERT_TRUE(watch);
    EXPECT_FALSE((*watch)->ended());
    write_file(folder + "/pending.txt", "x");
    c.remove(folder, home.root());

    const auto give_up = std::chrono::steady_clock::now() + 30s;
    while (!(*watch)->ended() && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE((*watch)->ended()) << c.what;
    // Both threads leave by themselves, before anyone destroys the watch.
    EXPECT_EQ(settle_to(running_threads, threads_before), threads_before) << c.what;
    watch->reset();
    EXPECT_EQ(open_descriptors(), descriptors_before) << c.what;
    EXPECT_TRUE(reports.all().empty()) << c.what;
  }
}

TEST(Watcher, StartingAndStoppingAThousandTimesLeavesNoDescriptorOrThread) {
  TempHome home;
  const std::string folder = fs::canonical(home.dir("watched")).string();
  Reports reports;
  const std::size_t descriptors_before = open_descriptors();
  const std::size_t threads_before = running_threads();
  for (int i = 0; i < 1000; ++i) {
    auto watch = Watch::start(folder, reports.receiver(), {5000ms, 20ms});
    ASSERT_TRUE(watch) << i << ": " << watch.error().display();
    // Now and then with changes pending when it stops.
    if (i % 100 == 0) write_file(folder + "/" + name_of(i), "x");
  }
  const std::size_t descriptors_after = open_descriptors();
  const std::size_t threads_after = settle_to(running_threads, threads_before);
  std::cout << "[ counts ] /proc/self/fd entries before " << descriptors_before << ", after " << descriptors_after
            << "; /proc/self/task entries before " << threads_before << ", after " << threads_after << std::endl;
  EXPECT_EQ(descriptors_after, descriptors_before);
  EXPECT_EQ(threads_after, threads_before);
  EXPECT_TRUE(reports.all().empty());
}

TEST(Watcher, RefusesWhatIsNotAFolderOrIsALinkAndKeepsNothingOpen) {
  TempHome home;
  const std::string folder = home.dir("real");
  write_file(home.root() + "/file.txt", "x");
  fs::create_directory_symlink(folder, home.root() + "/link");
  Reports reports;
  const std::size_t descriptors_before = open_descriptors();
  for (const std::string name : {"file.txt", "link", "missing"}) {
    const std::string path = home.root() + "/" + name;
    auto watch = Watch::start(path, reports.receiver());
    ASSERT_FALSE(watch) << name;
    EXPECT_EQ(watch.error(), EngineError::not_found(path)) << name;
  }
  EXPECT_EQ(open_descriptors(), descriptors_before);
}

TEST(Watcher, AReportThatFailsDoesNotStopTheWatch) {
  TempHome home;
  const std::string folder = fs::canonical(home.dir("watched")).string();
  Reports reports;
  const WatchReport record = reports.receiver();
  const WatchReport failing = [&](const WatchEvent& event) {
    record(event);
    throw std::runtime_error("nobody listens");
  };
  auto watch = Watch::start(folder, failing, {300ms, 20ms});
  ASSERT_TRUE(watch);
  write_file(folder + "/first.txt", "x");
  ASSERT_EQ(reports.wait_for(1).size(), 1u);
  write_file(folder + "/second.txt", "x");
  const auto got = reports.wait_for(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], (WatchEvent{folder, 1}));
}

TEST(WatchEvent, IsPathThenChangedFiles) {
  EXPECT_EQ(to_json(WatchEvent{"/home/u/Bureau", 10}).dump(), R"({"path":"/home/u/Bureau","changed_files":10})");
}

}  // namespace
}  // namespace clarova
