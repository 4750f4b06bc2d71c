// The front door's pure parts: where a request head ends and what it says, which
// requests are admitted with or without the token, and which connection gives way when
// too many have shown no token.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/served/access_guard.hpp"
#include "app/served/connection_quota.hpp"
#include "app/served/request_head.hpp"

namespace clarova::app::testing {
namespace {

// The length counts the closing empty line but nothing after it: 16 bytes of request line, 9 of
// Host and 2 for the empty line make 27, with or without a body behind. Until that line is whole
// there is no length, even when only its last LF is lacking.
TEST(RequestHead, EndsAtTheFirstEmptyLineAfterTheRequestLine) {
  struct Case {
    std::string received;
    std::optional<std::size_t> length;
  };
  const std::string whole = "GET / HTTP/1.1\r\nHost: a\r\n\r\n";
  const std::vector<Case> cases = {
      {"", std::nullopt},
      {"GET / HTTP/1.1", std::nullopt},
      {"GET / HTTP/1.1\r\nHost: a\r\n", std::nullopt},
      {"GET / HTTP/1.1\r\nHost: a\r\n\r", std::nullopt},
      {whole, whole.size()},
      {whole + "{\"body\":1}\r\n\r\n", whole.size()},
      {"GET / HTTP/1.1\r\n\r\n", 18},
      // A field ending in a bare LF is no empty line; a bare LF line ends the head.
      {"GET / HTTP/1.1\r\nX: y\n\r\nrest", 23},
      {"GET / HTTP/1.1\r\nX: y\r\n\nrest", 23},
  };
  for (const auto& c : cases) EXPECT_EQ(head_length(c.received), c.length) << c.received;
}

// Refusal needs a finished line: an unfinished one may still become valid, so it gives false. Once
// ended, the line must have an upper-case method, single spaces, a target starting with a slash
// and HTTP/1.0 or 1.1. A bare LF ends the line but makes it refused.
TEST(RequestHead, RefusesAWholeFirstLineThatIsNoRequestLine) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"GET / HTTP/1.1\r\n", false},
      {"POST /ipc/x?a=1 HTTP/1.0\r\nHost", false},
      {"GET / HTTP/1.1", false},  // not whole yet
      {"", false},
      {"HELLO\r\n", true},
      {"GET / HTTP/2.0\r\n", true},
      {"get / HTTP/1.1\r\n", true},
      {"GET  / HTTP/1.1\r\n", true},
      {"GET ?a=1 HTTP/1.1\r\n", true},
      {"GET / HTTP/1.1\n", true},
      {"\r\n", true},
  };
  for (const auto& [received, refused] : cases) EXPECT_EQ(request_line_refused(received), refused) << received;
}

// The path comes out decoded (%73 is "s") while the query stays raw, to be decoded by query_value.
// Field names match in any case, values lose the spaces and tabs around them, and the first of two
// equal names wins. A field ended by a bare LF is not found, and an empty value stays distinct
// from an absent field.
TEST(RequestHead, ReadsMethodPathQueryAndFields) {
  const auto head = parse_head(
      "POST /ipc/%73et_setting?x=1&y HTTP/1.1\r\nHost:  127.0.0.1:8 \t\r\nx-clarova-token: T\r\nBare: lf\n"
      "X-Clarova-Token: second\r\nEmpty:\r\n\r\n");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->method, "POST");
  EXPECT_EQ(head->path, "/ipc/set_setting");
  EXPECT_EQ(head->query, "x=1&y");
  EXPECT_EQ(head->field("Host"), "127.0.0.1:8");
  EXPECT_EQ(head->field("X-CLAROVA-TOKEN"), "T");
  EXPECT_EQ(head->field("Bare"), std::nullopt);
  EXPECT_EQ(head->field("Empty"), "");
  EXPECT_EQ(head->field("Origin"), std::nullopt);
  EXPECT_FALSE(parse_head("NOT A REQUEST\r\n\r\n"));
}

// Names are compared whole and after decoding, so to%6Ben matches but xtoken does not. A plus
// becomes a space, a broken escape is kept as written, the first duplicate wins, and a name
// without "=" gives an empty value, not an absent one.
TEST(RequestHead, FindsAQueryParameterDecoded) {
  struct Case {
    std::string query;
    std::optional<std::string> token;
  };
  const std::vector<Case> cases = {
      {"token=abc", "abc"},
      {"x=1&token=a%62c", "abc"},
      {"to%6Ben=abc", "abc"},
      {"token=a+b", "a b"},
      {"token=1&token=2", "1"},
      {"token", ""},
      {"tokens=1&xtoken=2", std::nullopt},
      {"", std::nullopt},
      {"token=%zz", "%zz"},
  };
  for (const auto& c : cases) EXPECT_EQ(query_value(c.query, "token"), c.token) << c.query;
}

// Host and Origin come before the token: a foreign or missing Host is Forbidden even with the
// right token, and even for a page file. An absent Origin is accepted. The event stream takes its
// token from the query alone, so a right header does not make up for a wrong query. The path is
// judged decoded, so /%69pc/ needs the token like /ipc/. A GET under /ipc/, or a POST with no
// command name, counts as a page request.
TEST(AccessGuard, AdmitsAtTheHeadWhatTheRoutesWouldAnswer) {
  const std::string token(64, 'a');
  const std::string host = "Host: 127.0.0.1:8080\r\n";
  const std::string with_token = "X-Clarova-Token: " + token + "\r\n";
  struct Case {
    std::string head;
    Admission admission;
  };
  const std::vector<Case> cases = {
      {"POST /ipc/cancel_current HTTP/1.1\r\n" + host + with_token, Admission::WithToken},
      {"POST /ipc/cancel_current HTTP/1.1\r\nHost: localhost:8080\r\nOrigin: http://localhost:8080\r\n" + with_token,
       Admission::WithToken},
      {"POST /ipc/cancel_current HTTP/1.1\r\n" + host + "X-Clarova-Token: " + std::string(64, 'b') + "\r\n",
       Admission::Unauthorized},
      {"POST /ipc/cancel_current HTTP/1.1\r\n" + host, Admission::Unauthorized},
      {"POST /%69pc/cancel_current HTTP/1.1\r\n" + host, Admission::Unauthorized},
      {"POST /ipc/cancel_current HTTP/1.1\r\nHost: evil.example:8080\r\n" + with_token, Admission::Forbidden},
      {"POST /ipc/cancel_current HTTP/1.1\r\n" + with_token, Admission::Forbidden},
      {"POST /ipc/cancel_current HTTP/1.1\r\n" + host + "Origin: http://evil.example\r\n" + with_token,
       Admission::Forbidden},
      {"GET /events?token=" + token + " HTTP/1.1\r\n" + host, Admission::WithToken},
      {"GET /events?token=abc HTTP/1.1\r\n" + host + with_token, Admission::Unauthorized},
      {"GET /events HTTP/1.1\r\n" + host, Admission::Unauthorized},
      {"GET / HTTP/1.1\r\n" + host, Admission::Page},
      {"GET /assets/index.js HTTP/1.1\r\n" + host, Admission::Page},
      {"GET /ipc/cancel_current HTTP/1.1\r\n" + host, Admission::Page},
      {"POST /ipc/ HTTP/1.1\r\n" + host, Admission::Page},
      {"POST / HTTP/1.1\r\n" + host, Admission::Page},
      {"GET / HTTP/1.1\r\nHost: evil.example\r\n", Admission::Forbidden},
  };
  for (const auto& c : cases) {
    // The cases end after their last field, so this CRLF is the empty line that closes the head.
    const auto head = parse_head(c.head + "\r\n");
    ASSERT_TRUE(head) << c.head;
    EXPECT_EQ(admit(*head, 8080, token), c.admission) << c.head;
  }
}

// Age is the order of adding and does not restart when a connection goes back to waiting: in that
// case 1 is closed, not 2. Busy connections still fill places but are never closed, so when a peer
// has only busy ones the newcomer's own id comes back as closed.
TEST(ConnectionQuota, TheOldestWaitingConnectionGivesWayToANewcomer) {
  // Each step: a: add (the connections closed), b: busy, w: waiting again, r: removed.
  struct Step {
    char op;
    ConnectionQuota::Id id;
    std::string peer;
    std::vector<ConnectionQuota::Id> closed;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::size_t count;
  };
  const std::vector<Case> cases = {
      {"within the limits", {{'a', 1, "A", {}}, {'a', 2, "A", {}}, {'a', 3, "B", {}}}, 3},
      {"per peer: the peer's oldest", {{'a', 1, "B", {}}, {'a', 2, "A", {}}, {'a', 3, "A", {}}, {'a', 4, "A", {2}}}, 3},
      {"in all: the oldest of any peer",
       {{'a', 1, "A", {}}, {'a', 2, "B", {}}, {'a', 3, "C", {}}, {'a', 4, "D", {1}}, {'a', 5, "E", {2}}},
       3},
      {"busy ones stay", {{'a', 1, "A", {}}, {'a', 2, "A", {}}, {'b', 1, "", {}}, {'a', 3, "A", {2}}}, 2},
      {"only busy ones: the newcomer goes",
       {{'a', 1, "A", {}}, {'a', 2, "A", {}}, {'b', 1, "", {}}, {'b', 2, "", {}}, {'a', 3, "A", {3}}},
       2},
      {"waiting again: may give way again",
       {{'a', 1, "A", {}}, {'a', 2, "A", {}}, {'b', 1, "", {}}, {'w', 1, "", {}}, {'a', 3, "A", {1}}},
       2},
      {"a removed one frees its place", {{'a', 1, "A", {}}, {'a', 2, "A", {}}, {'r', 1, "", {}}, {'a', 3, "A", {}}}, 2},
  };
  for (const auto& c : cases) {
    // At most 2 connections per peer and 3 in all, new for each case. With 1 from B and 2 and 3
    // from A, adding 4 from A closes 2: the peer's limit picks among its own, though 1 is older.
    ConnectionQuota quota(2, 3);
    for (const auto& step : c.steps) {
      switch (step.op) {
        // The closed ids are never passed to remove here, so add must drop them itself for the
        // final count to hold: five adds with two closed leave 3.
        case 'a': EXPECT_EQ(quota.add(step.id, step.peer), step.closed) << c.what << ", adding " << step.id; break;
        case 'b': quota.set_busy(step.id, true); break;
        case 'w': quota.set_busy(step.id, false); break;
        case 'r': quota.remove(step.id); break;
      }
    }
    EXPECT_EQ(quota.count(), c.count) << c.what;
  }
}

}  // namespace
}  // namespace clarova::app::testing
