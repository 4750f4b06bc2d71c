// Test support for the served mode: the server running in-process on a free port of
// 127.0.0.1, and the headers and a command call as the page sends them.
#pragma once

#include <httplib.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "app/served/access_guard.hpp"
#include "app/served/served_mode.hpp"
#include "app_fixture.hpp"

namespace clarova::app::testing {

// The server over the program of a fixture `Base` (AppTest or one derived from it).
template <class Base>
class ServedOver : public Base {
 protected:
  void SetUp() override {
    ASSERT_TRUE(this->state);
    server = std::make_unique<ServedMode>(*this->state, token);
    auto bound = server->bind(0);
    ASSERT_TRUE(bound);
    port = *bound;
    serving = std::thread([this] { server->serve(); });
  }
  void TearDown() override {
    if (server) server->stop();
    if (serving.joinable()) serving.join();
  }

  // "127.0.0.1:PORT", the Host the page names.
  std::string host() const { return "127.0.0.1:" + std::to_string(port); }
  httplib::Headers headers(bool with_token = true) const {
    httplib::Headers h{{"Host", host()}};
    if (with_token) h.emplace("X-Clarova-Token", token);
    return h;
  }
  httplib::Result post(const std::string& command, const std::string& body, const httplib::Headers& h) {
    httplib::Client client("127.0.0.1", port);
    return client.Post(("/ipc/" + command).c_str(), h, body, "application/json");
  }

  const std::string token = new_token();
  std::unique_ptr<ServedMode> server;
  std::thread serving;
  int port = 0;
};

using ServedModeTest = ServedOver<AppTest>;

}  // namespace clarova::app::testing
