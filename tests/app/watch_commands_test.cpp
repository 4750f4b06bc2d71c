// Folder watching through the commands, with real folders: the "clarova://watch" event
// after the quiet period (the program's own four seconds), one watch per folder, the
// key as given to stop_watch, folders that go away, the fixed error of a poisoned watch
// lock, nothing left open after many starts and stops or when the program ends, and
// the event reaching a browser in served mode, and the watches kept across a restart
// (those stopped are not, a folder missing at the start is skipped and kept in mind).
#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "app/bridge/dispatcher.hpp"
#include "app/served/access_guard.hpp"
#include "app/served/event_stream.hpp"
#include "app/served/served_mode.hpp"
#include "app_fixture.hpp"
#include "engine/base/json.hpp"
#include "engine/paths/paths.hpp"
#include "support/process_counts.hpp"

namespace clarova::app::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using clarova::testing::open_descriptors;
using clarova::testing::running_threads;
using clarova::testing::settle_to;
using clarova::testing::write_file;

// Sends the watch commands through the fixture and checks their answers, the list of watched
// folders, and the events collected in the sink. Reports come from other threads after a quiet
// period, so the tests poll against a deadline or sleep past the moment an event could still come.
// A restart builds the state anew, and each test checks it before going on. The served tests bind
// a free port, serve on one thread and read the event stream on another, and join both before an
// assertion can leave the test early.
class WatchCommands : public AppTest {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs on a null state.
  void SetUp() override { ASSERT_TRUE(state); }

  // A new folder under the temporary root, as its canonical text.
  std::string folder(std::string_view name) { return fs::canonical(home.dir(name)).string(); }
  // Building the text through Json escapes quotes, backslashes and control characters, so even a
  // path holding a NUL byte reaches the command whole.
  static std::string path_args(const std::string& path) { return Json{{"path", path}}.dump(); }

  // Keeps the whole Answer rather than its value, so a refusal shows up as a mismatch in the test
  // that compares it.
  Answer start(const std::string& path) { return call("start_watch", path_args(path)); }
  Json stop(const std::string& path) { return value_of("stop_watch", path_args(path)); }
  Json watched() { return value_of("watched_paths"); }
  // The remembered folders, as the setting holds them (null when never written).
  Json remembered() {
    // The setting is JSON text stored inside a JSON string, so it needs a second parse to become a
    // list.
    const Json value = value_of("get_setting", Json{{"key", "surveillance"}}.dump());
    if (!value.is_string()) return value;
    auto folders = json::parse(value.get<std::string>());
    // Unreadable text becomes a plain string, which equals no array and so fails a comparison with
    // a visible reason.
    return folders ? *folders : Json("not JSON");
  }
  // Works on its own copy. Used where a test cares which folders are listed and not in what order.
  static Json sorted(Json folders) {
    std::sort(folders.begin(), folders.end());
    return folders;
  }

  // The payloads of the watch events recorded so far.
  std::vector<Json> watch_events() {
    std::vector<Json> out;
    for (const auto& [name, payload] : sink.events())
      if (name == kWatchEvent) out.push_back(payload);
    return out;
  }
  // Returns whatever has been recorded once the count is reached or the time is up. A timeout
  // therefore gives a shorter list and no error, and the caller has to check the size.
  std::vector<Json> wait_for_watch_events(std::size_t count, std::chrono::seconds deadline = 60s) {
    // The steady clock keeps the deadline right even if the system time is changed during the
    // wait.
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    while (watch_events().size() < count && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(20ms);
    // Read afresh, so the list may hold more than the count asked for.
    return watch_events();
  }
};

TEST_F(WatchCommands, ReportsABurstOnceAfterTheQuietPeriodAndNothingOnceStopped) {
  const std::string kept = folder("kept");
  const std::string stopped = folder("stopped");
  ASSERT_EQ(start(kept), Answer(Json(nullptr)));
  ASSERT_EQ(start(stopped), Answer(Json(nullptr)));
  // The ten files are written without a pause, well inside the quiet period, so they have to come
  // out as one event with a count of 10 and not as ten events.
  for (int i = 0; i < 10; ++i) write_file(kept + "/file" + std::to_string(i) + ".txt", "x");
  for (int i = 0; i < 5; ++i) write_file(stopped + "/file" + std::to_string(i) + ".txt", "x");
  // Stopped in the middle of its burst: that burst is never reported.
  EXPECT_EQ(stop(stopped), Json(nullptr));

  ASSERT_EQ(wait_for_watch_events(1).size(), 1u) << "no watch event within the deadline";
  // The stopped folder's burst would have settled within the same half second.
  std::this_thread::sleep_for(2s);
  // Read again after the extra wait: a second event for the kept folder, or a late one for the
  // stopped folder, would make the size 2.
  const auto events = watch_events();
  ASSERT_EQ(events.size(), 1u);
  // Compared as dumped text, so the payload must match as it is written and not just in value.
  EXPECT_EQ(dump_json(events[0]), dump_json(Json{{"path", kept}, {"changed_files", 10}}));
  EXPECT_EQ(watched(), Json::array({kept}));
  EXPECT_EQ(stop(kept), Json(nullptr));
  EXPECT_EQ(watched(), Json::array());
}

TEST_F(WatchCommands, OneWatchPerFolderHoweverItIsWrittenAndStopTakesTheKeyAsGiven) {
  const std::string watched_folder = folder("watched");
  fs::create_directory_symlink(watched_folder, home.root() + "/link");
  // All five spellings lead to the same real folder: as is, with a trailing slash, through "." and
  // "..", and through the link. Each start succeeds, yet only one entry may appear in the list.
  for (const std::string& written : {watched_folder, watched_folder + "/", watched_folder + "/./",
                                     watched_folder + "/../watched", home.root() + "/link"})
    EXPECT_EQ(start(written), Answer(Json(nullptr))) << written;
  EXPECT_EQ(watched(), Json::array({watched_folder}));

  // Written otherwise than the key, or never watched: nothing stops, and still null.
  EXPECT_EQ(stop(watched_folder + "/"), Json(nullptr));
  EXPECT_EQ(stop(home.root() + "/link"), Json(nullptr));
  EXPECT_EQ(stop(home.root() + "/never-watched"), Json(nullptr));
  EXPECT_EQ(watched(), Json::array({watched_folder}));
  EXPECT_EQ(stop(watched_folder), Json(nullptr));
  EXPECT_EQ(watched(), Json::array());
}

TEST_F(WatchCommands, RefusesWhatIsNotAFolder) {
  write_file(home.root() + "/file.txt", "x");
  // The canonical text is needed because the refusal names the resolved file, and the temporary
  // root could itself lie behind a link.
  const std::string file = fs::canonical(home.root() + "/file.txt").string();
  fs::create_symlink(file, home.root() + "/link-to-file");
  fs::create_symlink(home.root() + "/gone", home.root() + "/dangling");
  const std::string missing = home.root() + "/missing";
  // The explicit length of 4 keeps the NUL and the "b" after it; without it the text would end at
  // "/a".
  const std::string with_nul = home.root() + std::string("/a\0b", 4);
  struct Case {
    std::string path;
    EngineError expected;
  };
  const Case cases[] = {
      {missing, EngineError::not_found(missing)},
      {file, EngineError::not_found(file)},
      // A link is followed first: what it leads to is what counts.
      {home.root() + "/link-to-file", EngineError::not_found(file)},
      {home.root() + "/dangling", EngineError::not_found(home.root() + "/dangling")},
      {with_nul, paths::refuse_nul(with_nul).error()},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of("start_watch", path_args(c.path)), c.expected) << c.path;
  // An absent argument has its own fixed text, which is compared exactly; for a wrong type the
  // next check asks only that there is some refusal.
  EXPECT_EQ(bridge_of("start_watch", "{}"), missing_argument("path").text);
  EXPECT_FALSE(bridge_of("start_watch", R"({"path":7})").empty());
  EXPECT_EQ(bridge_of("stop_watch", "{}"), missing_argument("path").text);
  // None of the refused starts may have left an entry behind.
  EXPECT_EQ(watched(), Json::array());
}

TEST_F(WatchCommands, AWatchedFolderThatGoesAwayEndsItsWatch) {
  const std::string watched_folder = folder("watched");
  // Counted before the watch starts, so that the number can be expected again once the watch has
  // ended by itself.
  const std::size_t threads_before = running_threads();
  ASSERT_EQ(start(watched_folder), Answer(Json(nullptr)));
  fs::remove_all(watched_folder);

  // No command ends this watch, so the test can only poll until the folder leaves the list.
  const auto give_up = std::chrono::steady_clock::now() + 30s;
  while (watched() != Json::array() && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(watched(), Json::array());
  // Passes the counting function and not a single reading, as a thread may still be finishing when
  // its folder has already left the list.
  EXPECT_EQ(settle_to(running_threads, threads_before), threads_before);

  // The folder made again is a new watch.
  fs::create_directory(watched_folder);
  EXPECT_EQ(start(watched_folder), Answer(Json(nullptr)));
  EXPECT_EQ(watched(), Json::array({watched_folder}));
}

TEST_F(WatchCommands, AThousandStartsAndStopsLeaveNoDescriptorOrThread) {
  const std::string watched_folder = folder("watched");
  // Both baselines are taken with no watch running. Over 1000 rounds, a leak of one descriptor or
  // thread per round would show as a difference of 1000.
  const std::size_t descriptors_before = open_descriptors();
  const std::size_t threads_before = running_threads();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(start(watched_folder), Answer(Json(nullptr))) << i;
    ASSERT_EQ(stop(watched_folder), Json(nullptr)) << i;
  }
  // Read once, with no time to settle, unlike the threads: a descriptor still open after the last
  // stop has answered fails the test.
  const std::size_t descriptors_after = open_descriptors();
  const std::size_t threads_after = settle_to(running_threads, threads_before);
  std::cout << "[ counts ] /proc/self/fd entries before " << descriptors_before << ", after " << descriptors_after
            << "; /proc/self/task entries before " << threads_before << ", after " << threads_after << std::endl;
  EXPECT_EQ(descriptors_after, descriptors_before);
  EXPECT_EQ(threads_after, threads_before);
  EXPECT_EQ(watched(), Json::array());
}

TEST_F(WatchCommands, WatchesComeBackAfterARestartAndReportTheirChanges) {
  const std::string kept = folder("kept");
  const std::string other = folder("other");
  ASSERT_EQ(start(kept), Answer(Json(nullptr)));
  ASSERT_EQ(start(other), Answer(Json(nullptr)));
  EXPECT_EQ(sorted(remembered()), sorted(Json::array({kept, other})));

  restart();
  ASSERT_TRUE(state);
  EXPECT_EQ(sorted(watched()), sorted(Json::array({kept, other})));
  for (int i = 0; i < 3; ++i) write_file(kept + "/file" + std::to_string(i) + ".txt", "x");
  // Only the kept folder received files, so the first event has to be its own, with a count of 3.
  const auto events = wait_for_watch_events(1);
  ASSERT_EQ(events.size(), 1u) << "the watch started again reported nothing within the deadline";
  EXPECT_EQ(dump_json(events[0]), dump_json(Json{{"path", kept}, {"changed_files", 3}}));

  // A second restart keeps them still: starting them again does not forget them.
  restart();
  ASSERT_TRUE(state);
  EXPECT_EQ(sorted(watched()), sorted(Json::array({kept, other})));
}

TEST_F(WatchCommands, AWatchStartedAgainReportsToTheServedPage) {
  const std::string watched_folder = folder("watched");
  ASSERT_EQ(start(watched_folder), Answer(Json(nullptr)));
  restart();
  ASSERT_TRUE(state);
  // Only the server's streams now, as in the served program.
  state->attach_restored_watch_events(nullptr);
  const std::string token = new_token();
  auto server = std::make_unique<ServedMode>(*state, token);
  // Port 0 lets the system choose a free port; the one really bound comes back in the result and
  // is used for the header and the client.
  auto port = server->bind(0);
  // Checked before any thread exists: leaving the test with a joinable std::thread would end the
  // whole process.
  ASSERT_TRUE(port);
  std::thread serving([&] { server->serve(); });
  const httplib::Headers headers{{"Host", "127.0.0.1:" + std::to_string(*port)}, {"X-Clarova-Token", token}};
  const std::string expected = EventStreams::format(kWatchEvent, Json{{"path", watched_folder}, {"changed_files", 2}});

  // Written by the reader thread alone and read here only after its join, so it needs no lock.
  std::string received;
  std::atomic<bool> reader_done = false;
  std::thread reader([&] {
    httplib::Client client("127.0.0.1", *port);
    client.Get(("/events?token=" + token).c_str(), headers, [&](const char* data, size_t size) {
      received.append(data, size);
      // Returning false ends the request as soon as the event is in. The search covers everything
      // received so far, because one event may arrive split over several chunks.
      return received.find(expected) == std::string::npos;
    });
    reader_done = true;
  });
  // Waits at most 2000 times 5 ms, about ten seconds, for the reader to be connected.
  for (int i = 0; i < 2000 && server->events().connected() == 0; ++i) std::this_thread::sleep_for(5ms);
  const bool connected = server->events().connected() == 1u;
  // The files are written only once the stream is open, so that the event has a listener when it
  // is sent.
  if (connected)
    for (int i = 0; i < 2; ++i) write_file(watched_folder + "/file" + std::to_string(i), "x");
  const auto give_up = std::chrono::steady_clock::now() + 60s;
  while (!reader_done && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(20ms);
  // Called whether or not the event came: stopping the server ends a stream that is still open,
  // and without that the join below could wait forever.
  server->stop();
  reader.join();
  serving.join();
  // Asserted only after both joins, since a fatal failure returns from the test at once.
  ASSERT_TRUE(connected) << "the event stream never connected";
  EXPECT_NE(received.find(expected), std::string::npos) << received;
  EXPECT_TRUE(watch_events().empty()) << "the recorder still received the served events";
}

TEST_F(WatchCommands, AWatchStoppedBeforeARestartStaysStopped) {
  const std::string kept = folder("kept");
  const std::string stopped = folder("stopped");
  ASSERT_EQ(start(kept), Answer(Json(nullptr)));
  ASSERT_EQ(start(stopped), Answer(Json(nullptr)));
  EXPECT_EQ(stop(stopped), Json(nullptr));
  // A key written otherwise stops nothing and forgets nothing.
  EXPECT_EQ(stop(kept + "/"), Json(nullptr));
  // The stop has already changed the stored list, before any restart.
  EXPECT_EQ(remembered(), Json::array({kept}));

  restart();
  ASSERT_TRUE(state);
  EXPECT_EQ(watched(), Json::array({kept}));
  // This watch was started by the restart and not by a command, and stopping it must still remove
  // it from the stored list.
  EXPECT_EQ(stop(kept), Json(nullptr));
  restart();
  ASSERT_TRUE(state);
  EXPECT_EQ(watched(), Json::array());
  // After the last stop the setting holds an empty list, which differs from the null of a setting
  // never written.
  EXPECT_EQ(remembered(), Json::array());
}

TEST_F(WatchCommands, AFolderMissingAtTheStartIsSkippedAndRemembered) {
  const std::string present = folder("present");
  const std::string unplugged = folder("unplugged");
  ASSERT_EQ(start(present), Answer(Json(nullptr)));
  ASSERT_EQ(start(unplugged), Answer(Json(nullptr)));
  // The state goes first so that no watch is running when the folder is removed; a live watch
  // would see its folder go away and end by itself, which is another case.
  state.reset();
  fs::remove_all(unplugged);

  restart();
  ASSERT_TRUE(state) << "a missing remembered folder failed the start";
  EXPECT_EQ(watched(), Json::array({present}));
  EXPECT_EQ(sorted(remembered()), sorted(Json::array({present, unplugged})));

  // Back at the next start once the folder is there again.
  fs::create_directory(unplugged);
  restart();
  ASSERT_TRUE(state);
  EXPECT_EQ(sorted(watched()), sorted(Json::array({present, unplugged})));
}

TEST_F(WatchCommands, ASettingThatIsNotAListOfFoldersStartsNothing) {
  const std::string folder_text = folder("watched");
  // The third value pairs a number with a folder that really exists: one bad item makes the whole
  // list void, and the good folder is not started either.
  for (const std::string& value : {std::string("not json"), std::string(R"({"path":"x"})"),
                                   Json::array({7, folder_text}).dump(), std::string("[]")}) {
    ASSERT_EQ(value_of("set_setting", Json{{"key", "surveillance"}, {"value", value}}.dump()), Json(nullptr));
    restart();
    ASSERT_TRUE(state) << value;
    EXPECT_EQ(watched(), Json::array()) << value;
  }
  // Starting a watch over an unreadable value writes a list of its own.
  ASSERT_EQ(value_of("set_setting", Json{{"key", "surveillance"}, {"value", "not json"}}.dump()), Json(nullptr));
  ASSERT_EQ(start(folder_text), Answer(Json(nullptr)));
  EXPECT_EQ(remembered(), Json::array({folder_text}));
}

TEST_F(WatchCommands, APoisonedWatchLockAnswersTheFixedIoError) {
  // The exception leaves the callback while the watches are held, and passes through to the test.
  // From then on each of the three watch commands answers the same error.
  EXPECT_THROW(state->with_watches([](Watches&) -> Status { throw std::runtime_error("holder failed"); }),
               std::runtime_error);
  const EngineError expected = EngineError::io("surveillance momentanément indisponible");
  EXPECT_EQ(error_of("start_watch", path_args(folder("watched"))), expected);
  EXPECT_EQ(error_of("stop_watch", path_args(folder("watched"))), expected);
  EXPECT_EQ(error_of("watched_paths"), expected);
  // The other parts of the state stay usable.
  EXPECT_EQ(value_of("cancel_current"), Json(nullptr));
  EXPECT_EQ(value_of("take_recovery_notes"), Json::array());
}

TEST_F(WatchCommands, TheProgramEndingStopsEveryWatch) {
  // Taken before the first start, so the same number is expected back once the state is gone.
  const std::size_t threads_before = running_threads();
  for (const char* name : {"a", "b", "c"}) ASSERT_EQ(start(folder(name)), Answer(Json(nullptr))) << name;
  EXPECT_EQ(watched().size(), 3u);
  // Asks only for more threads than before, leaving open how many a watch uses.
  EXPECT_GT(running_threads(), threads_before);
  // Destroying the state stands for the end of the program; no stop command is sent for the three
  // folders.
  state.reset();
  EXPECT_EQ(settle_to(running_threads, threads_before), threads_before);
}

TEST_F(WatchCommands, ServedModeStreamsTheWatchEventAndOutlivesTheServer) {
  const std::string watched_folder = folder("watched");
  const std::string token = new_token();
  auto server = std::make_unique<ServedMode>(*state, token);
  auto port = server->bind(0);
  ASSERT_TRUE(port);
  std::thread serving([&] { server->serve(); });
  const httplib::Headers headers{{"Host", "127.0.0.1:" + std::to_string(*port)}, {"X-Clarova-Token", token}};
  const std::string expected = EventStreams::format(kWatchEvent, Json{{"path", watched_folder}, {"changed_files", 3}});

  std::string received;
  std::thread reader([&] {
    httplib::Client client("127.0.0.1", *port);
    client.Get(("/events?token=" + token).c_str(), headers, [&](const char* data, size_t size) {
      received.append(data, size);
      return received.find(expected) == std::string::npos;
    });
  });
  for (int i = 0; i < 2000 && server->events().connected() == 0; ++i) std::this_thread::sleep_for(5ms);
  bool started = false;
  if (server->events().connected() == 1u) {
    // A second client, because the reader's own request stays open for as long as the stream
    // lasts.
    httplib::Client client("127.0.0.1", *port);
    auto answer = client.Post("/ipc/start_watch", headers, path_args(watched_folder), "application/json");
    // The result is tested first because a failed request carries no response to read. The body
    // "null" is the command's null value as JSON text.
    started = answer && answer->status == 200 && answer->body == "null";
    for (int i = 0; i < 3; ++i) write_file(watched_folder + "/file" + std::to_string(i), "x");
  }
  // The stream ends with the event, or with the server after a generous deadline.
  const auto give_up = std::chrono::steady_clock::now() + 60s;
  std::atomic<bool> reader_done = false;
  // The main thread is about to block in the reader's join, so the deadline needs a thread of its
  // own. If the event never comes, this one stops the server after 60 seconds, which ends the
  // stream and frees the reader.
  std::thread stopper([&] {
    while (!reader_done && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(20ms);
    server->stop();
  });
  reader.join();
  // Set after the join to release the stopper, which then stops the server and lets the serving
  // thread return.
  reader_done = true;
  stopper.join();
  serving.join();
  ASSERT_TRUE(started) << "the event stream never connected or start_watch failed";
  EXPECT_NE(received.find(expected), std::string::npos) << received;

  // The watch keeps the served events after the server has gone: a later report goes
  // nowhere, harmlessly.
  server.reset();
  write_file(watched_folder + "/late", "x");
  // Long enough for the late file to be reported: the quiet period, two receive timeouts and half
  // a second to spare.
  std::this_thread::sleep_for(kWatchQuietPeriod + 2 * kWatchReceiveTimeout + 500ms);
  EXPECT_EQ(watched(), Json::array({watched_folder}));
}

}  // namespace
}  // namespace clarova::app::testing
