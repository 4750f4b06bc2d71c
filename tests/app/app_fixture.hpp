// Test support for the desktop program: a fresh home, the real start-up (data folder,
// journal) with a desktop shell that records instead of starting programs, an event
// recorder, and a one-line way to call a command with JSON arguments.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/bridge/answer.hpp"
#include "app/bridge/event_sink.hpp"
#include "app/shell/desktop_shell.hpp"
#include "app/state/app_state.hpp"
#include "support/temp_home.hpp"

namespace clarova::app::testing {

// What the shell actions asked for: ("open_folder" | "reveal" | "open_address", argument).
class RecordingShell final : public DesktopShell {
 public:
  using Calls = std::vector<std::pair<std::string, std::string>>;
  explicit RecordingShell(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
  Status open_folder(const std::string& folder) override { return record("open_folder", folder); }
  Status reveal(const std::string& item) override { return record("reveal", item); }
  Status open_address(const std::string& address) override { return record("open_address", address); }

 private:
  Status record(std::string what, std::string arg) {
    calls_->emplace_back(std::move(what), std::move(arg));
    return {};
  }
  std::shared_ptr<Calls> calls_;
};

class RecordingSink final : public EventSink {
 public:
  void emit(std::string_view name, const Json& payload) override {
    std::lock_guard lock(mutex_);
    events_.emplace_back(std::string(name), payload);
  }
  std::vector<std::pair<std::string, Json>> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, Json>> events_;
};

class AppTest : public ::testing::Test {
 protected:
  AppTest();

  // Starts the program again under the environment as it is now, for a test that gives
  // it a home of its own or looks at what a restart keeps. The watches it starts again
  // report to `sink`.
  void restart();

  // Runs `command` with the arguments in `args_json` (a JSON object text), handed over
  // as text as the transports do.
  Answer call(std::string_view command, std::string_view args_json = "{}");
  // The same, expecting a JSON value, or JSON text read back (fails the test otherwise).
  Json value_of(std::string_view command, std::string_view args_json = "{}");
  // The same, expecting an engine error.
  EngineError error_of(std::string_view command, std::string_view args_json = "{}");
  // The same, expecting a bridge error.
  std::string bridge_of(std::string_view command, std::string_view args_json = "{}");

  clarova::testing::TempHome home;
  std::shared_ptr<RecordingShell::Calls> shell_calls = std::make_shared<RecordingShell::Calls>();
  // Declared before the state, so destroyed after it: what a command started (a watch)
  // may keep emitting to the sink until the state stops it.
  RecordingSink sink;
  std::unique_ptr<AppState> state;
};

}  // namespace clarova::app::testing
