// The served mode's guards and routes, with the server running in-process on a free
// port and a real HTTP client.
#include <httplib.h>

#include <gtest/gtest.h>

#include <thread>

#include "app/resources/content_policy.hpp"
#include "app/served/access_guard.hpp"
#include "app/served/event_stream.hpp"
#include "engine/records/records.hpp"
#include "served_fixture.hpp"

namespace clarova::app::testing {
namespace {

// The status tells the page what went wrong: 200 carries the JSON answer, 422 an engine error as a
// code/detail/text object, 400 arguments that could not be used and 404 a command name that is not
// known.
TEST_F(ServedModeTest, AnswersCommandsWithTheRightStatus) {
  auto ok = post("set_setting", R"({"key":"k","value":"v"})", headers());
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  EXPECT_EQ(ok->body, "null");
  auto value = post("get_setting", R"({"key":"k"})", headers());
  EXPECT_EQ(value->body, "\"v\"");
  // An empty body counts as no arguments rather than as invalid JSON.
  auto empty_body = post("cancel_current", "", headers());
  EXPECT_EQ(empty_body->status, 200);

  auto engine_error = post("open_link", R"({"lien":"contact","langue":"fr"})", headers());
  EXPECT_EQ(engine_error->status, 422);
  EXPECT_EQ(engine_error->body,
            R"({"code":"moteur.invalid","detail":"lien inconnu : contact","text":"lien inconnu : contact"})");

  // The detail is the bare id and the text is the sentence built around it; the whole body is
  // compared, so the order of the members is checked too.
  auto unknown_operation = post("undo_operation", R"({"id":"inconnue"})", headers());
  EXPECT_EQ(unknown_operation->status, 422);
  EXPECT_EQ(unknown_operation->body,
            R"({"code":"moteur.notFound","detail":"inconnue","text":"Ce dossier est introuvable : inconnue"})");

  auto missing = post("get_setting", "{}", headers());
  EXPECT_EQ(missing->status, 400);
  EXPECT_EQ(missing->body, "argument manquant : key");
  // Valid JSON is not enough: the arguments must be an object, so an array is refused.
  EXPECT_EQ(post("get_setting", "[1]", headers())->status, 400);
  // A 400 rather than the 404 expected below shows that the dialog names are recognised, and that
  // these requests are turned down for another reason.
  EXPECT_EQ(post("plugin:dialog|open", R"({"directory":true})", headers())->status, 400);
  EXPECT_EQ(post("plugin:dialog|open", R"({"directory":false,"multiple":false})", headers())->status, 400);
  EXPECT_EQ(post("plugin:dialog|save", R"({"name":"règles.json"})", headers())->status, 400);
  auto unknown = post("no_such_command", "{}", headers());
  EXPECT_EQ(unknown->status, 404);
  EXPECT_EQ(unknown->body, "commande inconnue : no_such_command");
}

// A scan's answer names the analysis kept by the server in a response header, which leaves the
// body as the bare record. build_plan then takes that name as scan_kept in place of the whole
// scan.
TEST_F(ServedModeTest, AnAnalysisNamesItsKeptSelfAndItsPlanCanBeAskedByThatName) {
  const std::string desk = home.dir("home/Bureau");
  clarova::testing::write_file(desk + "/a.pdf", "%PDF");
  auto analysis = post("scan_location", Json{{"path", desk}}.dump(), headers());
  ASSERT_TRUE(analysis);
  ASSERT_EQ(analysis->status, 200);
  const std::string name = analysis->get_header_value("X-Clarova-Kept");
  ASSERT_FALSE(name.empty());
  const std::string options = json::dump(to_json(PlanOptions{}));
  auto plan = post("build_plan", Json{{"scan_kept", name}, {"options", Json::parse(options)}}.dump(), headers());
  ASSERT_EQ(plan->status, 200) << plan->body;
  EXPECT_EQ(Json::parse(plan->body)["entries"][0]["destination"], desk + "/PDF/a.pdf");
  // A plan is not kept under a name, so its answer must not carry the header.
  EXPECT_FALSE(plan->has_header("X-Clarova-Kept"));
  // Appending a 0 to the one name handed out gives a name that matches nothing; the error's detail
  // repeats the name asked for.
  auto gone = post("build_plan", Json{{"scan_kept", name + "0"}, {"options", Json::parse(options)}}.dump(), headers());
  EXPECT_EQ(gone->status, 422);
  EXPECT_EQ(Json::parse(gone->body)["detail"], name + "0");
}

TEST_F(ServedModeTest, AnswersTravelUncompressedEvenWhenTheBrowserOffersCompression) {
  // A large analysis answer compressed with Brotli took seconds; over loopback it is sent as is.
  const std::string big(200000, 'x');
  ASSERT_EQ(post("set_setting", R"({"key":"k","value":")" + big + R"("})", headers())->status, 200);
  auto h = headers();
  h.emplace("Accept-Encoding", "gzip, deflate, br");
  httplib::Client client("127.0.0.1", port);
  // Left on, the client would decode a compressed body by itself and the comparison of the body
  // would pass either way.
  client.set_decompress(false);
  auto answer = client.Post("/ipc/get_setting", h, R"({"key":"k"})", "application/json");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_FALSE(answer->has_header("Content-Encoding"));
  EXPECT_EQ(answer->body, "\"" + big + "\"");
  EXPECT_TRUE(answer->get_header_value("Content-Type").starts_with("application/json"));
}

TEST_F(ServedModeTest, RefusesDeeplyNestedBodiesAsUndecodable) {
  // {"a":[[…]],"key":…} with `arrays` arrays: the object is the first level.
  auto body = [](std::size_t arrays, std::string_view key) {
    // For example, 2 arrays and "k" give {"a":[[]],"key":"k","path":"/nowhere"}, three levels
    // deep. One text suits both commands below: get_setting reads the key and scan_location the
    // path.
    return R"({"a":)" + std::string(arrays, '[') + std::string(arrays, ']') + R"(,"key":")" + std::string(key) +
           R"(","path":"/nowhere"})";
  };
  ASSERT_EQ(post("set_setting", R"({"key":"k","value":"v"})", headers())->status, 200);
  // 511 arrays inside the object make 512 levels, the deepest body still accepted.
  auto at_limit = post("get_setting", body(511, "k"), headers());
  ASSERT_TRUE(at_limit);
  EXPECT_EQ(at_limit->status, 200);
  EXPECT_EQ(at_limit->body, "\"v\"");
  for (const char* command : {"get_setting", "scan_location"}) {
    // 512 arrays make 513 levels, one too many. 100000 checks that a depth which could exhaust the
    // stack of a recursive parser gets the same plain refusal.
    for (const std::size_t arrays : {std::size_t{512}, std::size_t{100000}}) {
      auto refused = post(command, body(arrays, "k"), headers());
      ASSERT_TRUE(refused) << command << " " << arrays;
      EXPECT_EQ(refused->status, 400) << command << " " << arrays;
      EXPECT_EQ(refused->body, "arguments illisibles : plus de 512 niveaux imbriqués") << command << " " << arrays;
      EXPECT_TRUE(refused->get_header_value("Content-Type").starts_with("text/plain"));
    }
  }
  // The server is still there.
  EXPECT_EQ(post("get_setting", R"({"key":"k"})", headers())->body, "\"v\"");
}

TEST_F(ServedModeTest, RefusesMissingOrWrongTokens) {
  EXPECT_EQ(post("cancel_current", "{}", headers(false))->status, 401);
  auto wrong = headers(false);
  std::string other = token;
  // Changing the last digit alone keeps the length and the other 63 digits right, so a comparison
  // that looked at the length or a prefix would be caught. A final 0 becomes 1 and anything else
  // becomes 0, so the result always differs.
  other.back() = other.back() == '0' ? '1' : '0';
  wrong.emplace("X-Clarova-Token", other);
  EXPECT_EQ(post("cancel_current", "{}", wrong)->status, 401);
  // Before the token is even looked at, a command with a bad token changes nothing.
  EXPECT_FALSE(state->cancel_requested());

  httplib::Client client("127.0.0.1", port);
  // The event stream takes its token from the query, because a browser's EventSource cannot set
  // request headers. A missing token and a wrong one are refused alike.
  EXPECT_EQ(client.Get("/events", headers(false))->status, 401);
  EXPECT_EQ(client.Get("/events?token=abc", headers(false))->status, 401);
}

// Every request here carries the valid token, so a 403 can come from the Host or Origin rule
// alone.
TEST_F(ServedModeTest, RefusesForeignHostsAndOrigins) {
  const std::string p = std::to_string(port);
  auto foreign_host = headers();
  // Headers is a multimap: without the erase, emplace would add a second Host beside one already
  // there.
  foreign_host.erase("Host");
  foreign_host.emplace("Host", "evil.example:" + p);
  EXPECT_EQ(post("cancel_current", "{}", foreign_host)->status, 403);
  auto wrong_port = headers();
  wrong_port.erase("Host");
  // The address is right but the port is not the one served, and that is enough to refuse.
  wrong_port.emplace("Host", "127.0.0.1:1");
  EXPECT_EQ(post("cancel_current", "{}", wrong_port)->status, 403);

  auto foreign_origin = headers();
  foreign_origin.emplace("Origin", "http://evil.example");
  EXPECT_EQ(post("cancel_current", "{}", foreign_origin)->status, 403);
  auto own_origin = headers();
  own_origin.emplace("Origin", "http://127.0.0.1:" + p);
  EXPECT_EQ(post("cancel_current", "{}", own_origin)->status, 200);
  auto localhost = headers();
  // Host and Origin change together because the origin is compared with the Host of the same
  // request, not with a fixed address.
  localhost.erase("Host");
  localhost.emplace("Host", "localhost:" + p);
  localhost.emplace("Origin", "http://localhost:" + p);
  EXPECT_EQ(post("cancel_current", "{}", localhost)->status, 200);

  httplib::Client client("127.0.0.1", port);
  // Files of the page are behind the Host rule as well, not just the commands.
  EXPECT_EQ(client.Get("/index.html", foreign_host)->status, 403);
}

TEST_F(ServedModeTest, ServesThePageWithItsPolicyAndNothingElse) {
  httplib::Client client("127.0.0.1", port);
  // The page is fetched without a token and must still be served.
  auto index = client.Get("/", headers(false));
  ASSERT_TRUE(index);
  EXPECT_EQ(index->status, 200);
  EXPECT_EQ(index->get_header_value("Content-Security-Policy"), kContentSecurityPolicy);
  EXPECT_EQ(index->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(index->body.find("<html"), std::string::npos);
  EXPECT_EQ(client.Get("/absent.js", headers(false))->status, 404);
  // A path that climbs out of the page's folder gets the same 404 as a name that does not exist.
  EXPECT_EQ(client.Get("/../../etc/passwd", headers(false))->status, 404);
}

TEST_F(ServedModeTest, ListensOnlyOn127001) {
  // The whole 127/8 range reaches this machine; a socket bound to 0.0.0.0 would accept
  // 127.0.0.2 too, one bound to 127.0.0.1 does not.
  httplib::Client other("127.0.0.2", port);
  // Bounds the wait where the connection attempt is dropped instead of refused.
  other.set_connection_timeout(2);
  auto refused = other.Get("/");
  // A result is false when no response came at all; an error status would still make it true.
  EXPECT_FALSE(refused);
  httplib::Client own("127.0.0.1", port);
  // Shows that the server was up, so the failure above is due to the address.
  EXPECT_TRUE(own.Get("/", headers(false)));
}

TEST_F(ServedModeTest, StreamsEventsInOrder) {
  std::string received;
  std::thread reader([&] {
    httplib::Client client("127.0.0.1", port);
    // Get blocks until the receiver returns false, hence the separate thread. A chunk may end in
    // the middle of an event, so the search runs over all the text received so far. The main
    // thread reads that text after join, which is why it needs no lock.
    client.Get(("/events?token=" + token).c_str(), headers(false), [&](const char* data, size_t size) {
      received.append(data, size);
      return received.find("\"n\":3") == std::string::npos;  // stop after the third event
    });
  });
  // Events reach the streams connected at emission time: wait for the reader's.
  for (int i = 0; i < 1000 && server->events().connected() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Destroying a thread that is still joinable ends the whole program, so the stream is closed and
  // the reader joined before FAIL leaves the test.
  if (server->events().connected() != 1u) {
    server->stop();  // ends the reader's stream
    reader.join();
    FAIL() << "the event stream never connected";
  }
  for (int n = 1; n <= 3; ++n) server->events().emit(kProgressEvent, Json{{"n", n}});
  reader.join();
  EXPECT_NE(received.find("event: clarova://progress\ndata: {\"n\":1}\n\n"), std::string::npos);
  EXPECT_LT(received.find("\"n\":1"), received.find("\"n\":2"));
  EXPECT_LT(received.find("\"n\":2"), received.find("\"n\":3"));
}

TEST(AccessGuard, HostOriginAndTokenRules) {
  EXPECT_TRUE(host_allowed("127.0.0.1:8080", 8080));
  EXPECT_TRUE(host_allowed("localhost:8080", 8080));
  // The match is exact: a missing port, 80800 that merely begins with 8080, and the IPv6 loopback
  // are all refused.
  EXPECT_FALSE(host_allowed("127.0.0.1", 8080));
  EXPECT_FALSE(host_allowed("127.0.0.1:80800", 8080));
  EXPECT_FALSE(host_allowed("[::1]:8080", 8080));
  // A request without an Origin passes, since browsers leave it out of some requests. The text
  // "null", which they send for an opaque origin, is a value like any other and does not match.
  EXPECT_TRUE(origin_allowed(std::nullopt, "localhost:1"));
  EXPECT_TRUE(origin_allowed(std::string("http://localhost:1"), "localhost:1"));
  EXPECT_FALSE(origin_allowed(std::string("http://127.0.0.1:1"), "localhost:1"));
  EXPECT_FALSE(origin_allowed(std::string("null"), "localhost:1"));
  const std::string token = new_token();
  // 64 hexadecimal digits hold 32 bytes.
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(token, new_token());
  EXPECT_TRUE(token_matches(token, token));
  EXPECT_FALSE(token_matches(token.substr(1), token));
  // Two empty texts are equal and still do not match, so an empty token cannot open anything.
  EXPECT_FALSE(token_matches("", ""));
}

}  // namespace
}  // namespace clarova::app::testing
