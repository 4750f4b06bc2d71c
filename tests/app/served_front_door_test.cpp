// The served mode's front door with real connections on 127.0.0.1: clients that send
// nothing or send their head a line or a byte at a time hold no worker and are closed at
// the head deadline, a command and the event stream with the token are answered at once
// beside them, refusals come at the head without waiting for a body, and kept-alive and
// pipelined requests are answered in order, also after a body a route left unread. The
// deadlines checked are the server's own limits with a wide margin, not measurements.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/served/front_door.hpp"
#include "raw_connection.hpp"
#include "served_fixture.hpp"

namespace clarova::app::testing {
namespace {

using namespace std::chrono_literals;
using Clock = RawConnection::Clock;

const FrontDoorLimits kLimits;

class ServedFrontDoorTest : public ServedModeTest {
 protected:
  std::vector<RawConnection> open_connections(std::size_t count) {
    std::vector<RawConnection> opened;
    for (std::size_t i = 0; i < count; ++i) {
      opened.emplace_back(port);
      EXPECT_TRUE(opened.back().is_open()) << "connection " << i;
    }
    return opened;
  }
  // A request head and body as the page sends them, with a chosen Content-Length.
  std::string command_request(std::string_view command, std::string_view body, std::string_view extra = "") const {
    return "POST /ipc/" + std::string(command) + " HTTP/1.1\r\nHost: " + host() + "\r\nX-Clarova-Token: " + token +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
           std::string(extra) + "\r\n" + std::string(body);
  }
};

// Sends one more header line (or byte) to each connection at every `period` until stopped.
class Trickle {
 public:
  Trickle(std::vector<RawConnection>& connections, std::chrono::milliseconds period, bool bytewise)
      : thread_([this, &connections, period, bytewise] {
          for (int n = 0; !done_; ++n) {
            const std::string piece = bytewise ? std::string("X-") : "X-Slow-" + std::to_string(n) + ": y\r\n";
            for (auto& connection : connections) connection.send(bytewise ? piece.substr(n % 2, 1) : piece);
            for (auto slept = 0ms; slept < period && !done_; slept += 10ms) std::this_thread::sleep_for(10ms);
          }
        }) {}
  ~Trickle() {
    done_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> done_ = false;
  std::thread thread_;
};

TEST_F(ServedFrontDoorTest, StalledConnectionsNeitherDelayThePageNorStayOpen) {
  const auto attack_start = Clock::now();
  auto silent = open_connections(60);
  auto trickling = open_connections(30);
  for (auto& connection : trickling) connection.send("GET / HTTP/1.1\r\n");
  Trickle trickle(trickling, 1000ms, false);
  // Let the server take every one of them before the page speaks.
  std::this_thread::sleep_for(200ms);

  // A command with the token: answered within a second (the server needs microseconds).
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(3);
  client.set_read_timeout(3);
  const auto asked = Clock::now();
  auto answer = client.Post("/ipc/set_setting", headers(), R"({"key":"k","value":"v"})", "application/json");
  const auto answered_after = Clock::now() - asked;
  ASSERT_TRUE(answer) << "no answer: " << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);
  EXPECT_LT(answered_after, 1s);

  // The event stream with the token starts within a second too.
  RawConnection events(port);
  events.send("GET /events?token=" + token + " HTTP/1.1\r\nHost: " + host() + "\r\n\r\n");
  const auto greeting = events.read(Clock::now() + 1s, ": clarova\n\n");
  EXPECT_TRUE(greeting.bytes.starts_with("HTTP/1.1 200")) << greeting.bytes;
  EXPECT_NE(greeting.bytes.find(": clarova\n\n"), std::string::npos) << greeting.bytes;

  // A wrong token is refused at its head: the announced gigabyte is never waited for.
  RawConnection wrong(port);
  wrong.send("POST /ipc/cancel_current HTTP/1.1\r\nHost: " + host() +
             "\r\nX-Clarova-Token: 0123\r\nContent-Length: 1000000000\r\n\r\n");
  const auto refusal = wrong.read(Clock::now() + 1s);
  EXPECT_TRUE(refusal.bytes.starts_with("HTTP/1.1 401")) << refusal.bytes;
  EXPECT_TRUE(refusal.ended);

  // Every stalled connection is closed by the head deadline (most much sooner, given way
  // to newer ones); a margin of two more seconds.
  const auto closed_by = attack_start + kLimits.head_time + 2s;
  for (std::size_t i = 0; i < silent.size(); ++i) EXPECT_TRUE(silent[i].read(closed_by).ended) << "silent " << i;
  for (std::size_t i = 0; i < trickling.size(); ++i)
    EXPECT_TRUE(trickling[i].read(closed_by).ended) << "trickling " << i;
  EXPECT_FALSE(state->cancel_requested());
}

TEST_F(ServedFrontDoorTest, AHeadThatNeverEndsIsCutAtTheHeadDeadlineHoweverOftenBytesCome) {
  // Fewer than the per-peer limit: nothing gives way to a newcomer, only the deadline
  // closes them. A byte every 100 ms never leaves the socket quiet for long.
  const auto start = Clock::now();
  auto silent = open_connections(4);
  auto bytewise = open_connections(4);
  auto linewise = open_connections(4);
  for (auto& connection : bytewise) connection.send("GET / HTTP/1.1\r\n");
  for (auto& connection : linewise) connection.send("GET / HTTP/1.1\r\n");
  Trickle bytes(bytewise, 100ms, true);
  Trickle lines(linewise, 300ms, false);

  const auto closed_by = start + kLimits.head_time + 2s;
  for (auto* group : {&silent, &bytewise, &linewise}) {
    for (std::size_t i = 0; i < group->size(); ++i) {
      const auto received = (*group)[i].read(closed_by);
      const char* what = group == &silent ? "silent " : group == &bytewise ? "bytewise " : "linewise ";
      EXPECT_TRUE(received.ended) << what << i;
      // A head begun is told why it ends; a silent connection just ends.
      if (group == &silent) EXPECT_EQ(received.bytes, "");
      else EXPECT_TRUE(received.bytes.starts_with("HTTP/1.1 408")) << received.bytes;
    }
  }
}

TEST_F(ServedFrontDoorTest, RefusesAtTheHeadWithoutWaitingForTheBody) {
  struct Case {
    const char* what;
    std::string head;
    std::string status_line;
    std::string body;
  };
  const std::string h = "Host: " + host() + "\r\n";
  const std::string huge = "Content-Length: 1000000000\r\n\r\n";
  const std::vector<Case> cases = {
      {"wrong token",
       "POST /ipc/cancel_current HTTP/1.1\r\n" + h + "X-Clarova-Token: " + std::string(64, 'f') + "\r\n" + huge,
       "HTTP/1.1 401", "jeton absent ou invalide"},
      {"no token", "POST /ipc/set_setting HTTP/1.1\r\n" + h + huge, "HTTP/1.1 401", "jeton absent ou invalide"},
      {"events without token", "GET /events?token=00 HTTP/1.1\r\n" + h + huge, "HTTP/1.1 401",
       "jeton absent ou invalide"},
      {"foreign host",
       "POST /ipc/cancel_current HTTP/1.1\r\nHost: evil.example:" + std::to_string(port) +
           "\r\nX-Clarova-Token: " + token + "\r\n" + huge,
       "HTTP/1.1 403", "accès refusé"},
      {"foreign origin",
       "POST /ipc/cancel_current HTTP/1.1\r\n" + h + "Origin: http://evil.example\r\nX-Clarova-Token: " + token +
           "\r\n" + huge,
       "HTTP/1.1 403", "accès refusé"},
      {"no request line", "HELLO\r\n" + h + huge, "HTTP/1.1 400", "requête illisible"},
  };
  for (const auto& c : cases) {
    RawConnection connection(port);
    ASSERT_TRUE(connection.send(c.head)) << c.what;
    const auto received = connection.read(Clock::now() + 1s);
    EXPECT_TRUE(received.bytes.starts_with(c.status_line)) << c.what << ": " << received.bytes;
    EXPECT_TRUE(received.bytes.ends_with("\r\n\r\n" + c.body)) << c.what << ": " << received.bytes;
    EXPECT_NE(received.bytes.find("Content-Type: text/plain; charset=utf-8\r\n"), std::string::npos) << c.what;
    EXPECT_TRUE(received.ended) << c.what << ": the connection stayed open";
  }
  EXPECT_FALSE(state->cancel_requested());
}

TEST_F(ServedFrontDoorTest, AnswersKeptAliveAndPipelinedRequestsInOrder) {
  RawConnection connection(port);
  // Two requests in one write, then a third on the same connection once both are answered.
  ASSERT_TRUE(connection.send(command_request("set_setting", R"({"key":"k","value":"un"})") +
                              command_request("get_setting", R"({"key":"k"})")));
  const auto first_two = connection.read(Clock::now() + 2s, "\"un\"");
  ASSERT_NE(first_two.bytes.find("\"un\""), std::string::npos) << first_two.bytes;
  EXPECT_LT(first_two.bytes.find("null"), first_two.bytes.find("\"un\""));
  EXPECT_FALSE(first_two.ended);
  ASSERT_TRUE(connection.send(command_request("get_setting", R"({"key":"k"})", "Connection: close\r\n")));
  const auto third = connection.read(Clock::now() + 2s);
  EXPECT_TRUE(third.bytes.starts_with("HTTP/1.1 200")) << third.bytes;
  EXPECT_TRUE(third.bytes.ends_with("\"un\"")) << third.bytes;
  EXPECT_TRUE(third.ended);

  // Answers given without reading the body (a refusal of the routes) leave it behind:
  // the next request on the connection is read after it, sent with it or later.
  RawConnection refused(port);
  ASSERT_TRUE(refused.send(command_request("plugin:dialog|open", R"({"directory":true,"multiple":false})") +
                           command_request("no_such_command", R"({"a":1})")));
  const auto two_refusals = refused.read(Clock::now() + 2s, "commande inconnue : no_such_command");
  EXPECT_NE(two_refusals.bytes.find("HTTP/1.1 400"), std::string::npos) << two_refusals.bytes;
  EXPECT_NE(two_refusals.bytes.find("HTTP/1.1 404"), std::string::npos) << two_refusals.bytes;
  ASSERT_TRUE(refused.send(command_request("get_setting", R"({"key":"k"})", "Connection: close\r\n")));
  const auto after_refusals = refused.read(Clock::now() + 2s);
  EXPECT_TRUE(after_refusals.bytes.starts_with("HTTP/1.1 200")) << after_refusals.bytes;
  EXPECT_TRUE(after_refusals.bytes.ends_with("\"un\"")) << after_refusals.bytes;

  // The page's files need no token and travel the same way.
  RawConnection page(port);
  page.send("GET / HTTP/1.1\r\nHost: " + host() + "\r\nConnection: close\r\n\r\n");
  const auto index = page.read(Clock::now() + 2s);
  EXPECT_TRUE(index.bytes.starts_with("HTTP/1.1 200")) << index.bytes.substr(0, 200);
  EXPECT_NE(index.bytes.find("<html"), std::string::npos);
}

}  // namespace
}  // namespace clarova::app::testing
