// Requests handed over as text: the arguments and the window's messages are refused
// exactly as parse_arguments refuses them, large records are read from the text with the
// same refusals as the Json path, large answers travel as the (all-ASCII) text they were written as,
// and nothing of a request is kept once its command has its arguments.
#include <httplib.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "app/bridge/arguments.hpp"
#include "app/bridge/command_table.hpp"
#include "app/bridge/dispatcher.hpp"
#include "app/served/access_guard.hpp"
#include "app/served/served_mode.hpp"
#include "app_fixture.hpp"
#include "engine/base/json.hpp"
#include "engine/base/json_ascii.hpp"
#include "engine/records/records.hpp"
#include "served_fixture.hpp"

namespace clarova::app::testing {
namespace {

// The object around the arrays is a level too, so this text is exactly one level past the limit.
const std::string kTooDeep =
    "{\"a\":" + std::string(json::kMaxNesting, '[') + std::string(json::kMaxNesting, ']') + "}";

// Texts a page (or anything else) may send, including those the fast parser leaves to the
// Json parser: a byte-order mark, integers past 64 bits, a NUL after the object; and
// escaped surrogates that make no pair.
const std::vector<std::string>& argument_texts() {
  // Built once, at the first call. The text with a NUL gives its length, 8, because {"a":1} is 7
  // bytes and a plain literal would end before the NUL.
  static const std::vector<std::string> texts = {
      "",
      " \n\t",
      "{}",
      R"({"path":"/a","n":3,"list":[1,-2,1.5,"x",null,true],"deep":{"x":{"y":[]}}})",
      R"({"n":-0,"m":-9223372036854775808,"u":18446744073709551615,"f":1e2,"e":"\u00e9\ud83d\ude00\u0000"})",
      "[1]",
      "1",
      "null",
      "\"x\"",
      "{",
      "{}x",
      R"({"a":1,})",
      "{\"a\":\"\xC3\"}",
      R"({"a":"\ud800"})",
      R"({"a":1,"a":2})",
      R"({"a":{"b":1,"b":1}})",
      R"({"a":[{"x":1},{"x":1,"x":2}]})",
      R"({"a":{"b":1},"b":{"a":1}})",
      kTooDeep,
      "\xEF\xBB\xBF{\"a\":1}",
      R"({"big":123456789012345678901234567890})",
      R"({"big":123456789012345678901234567890,"a":1,"a":2})",
      std::string("{\"a\":1}\0", 8),
      "\xEF\xBB\xBF[1]",
      R"({"a":"\udc00"})",
      R"({"a":"\ud800\u0041"})",
      R"({"a":"\ud800\ud800"})",
  };
  return texts;
}

// parse_arguments serves as the reference. For each text, read_arguments must accept or refuse as
// it does, with an equal error or an equal value, so that a command cannot tell which way its
// arguments came.
TEST(TextArguments, RefusedAndReadExactlyAsParseArguments) {
  for (const std::string& text : argument_texts()) {
    const auto by_json = parse_arguments(text);
    const auto by_text = read_arguments(text);
    ASSERT_EQ(by_text.has_value(), by_json.has_value()) << text;
    if (!by_json) {
      EXPECT_EQ(by_text.error(), by_json.error()) << text;
      // Both refused with the same error, so there is no value left to compare.
      continue;
    }
    EXPECT_EQ(by_text->to_json(), *by_json) << text;
    // The same members are looked up one by one in arguments made from the Json, since commands
    // read them by name and not as a whole.
    const Arguments borrowed(*by_json);
    for (auto it = by_json->begin(); it != by_json->end(); ++it) {
      const Json* value = by_text->optional(it.key());
      // What is asked is that both forms agree on whether there is a value; the value is compared
      // when there is one.
      ASSERT_EQ(value == nullptr, borrowed.optional(it.key()) == nullptr) << it.key();
      if (value != nullptr) {
        EXPECT_EQ(*value, it.value()) << it.key();
      }
    }
    EXPECT_EQ(by_text->optional("absent"), nullptr);
  }
  // The loop would also pass if both readers were wrong in the same way, so one refusal is checked
  // against its fixed wording.
  EXPECT_EQ(read_arguments(R"({"a":1,"a":2})").error().text, "arguments illisibles : clé en double");
}

TEST(TextArguments, WindowMessagesReadAsTheWindowReadsThem) {
  struct Case {
    std::string text;
    std::string command;  // empty: refused with `refusal`
    Json args;
    std::string refusal;
  };
  // The members may come in either order, and missing or null args become an empty object. The
  // command must be a string: absent, null, a number or an empty message all give the same
  // refusal. A repeated key is refused at the top level and inside args alike.
  const Case cases[] = {
      {R"({"command":"get_setting","args":{"key":"k"}})", "get_setting", {{"key", "k"}}, ""},
      {R"({"args":{"key":"k"},"command":"x"})", "x", {{"key", "k"}}, ""},
      {R"({"command":"x"})", "x", Json::object(), ""},
      {R"({"command":"x","args":null})", "x", Json::object(), ""},
      {"\xEF\xBB\xBF{\"command\":\"x\",\"args\":{\"n\":123456789012345678901234567890}}", "x",
       Json::parse(R"({"n":123456789012345678901234567890})"), ""},
      {R"({"command":1})", "", {}, "argument manquant : command"},
      {R"({"command":null})", "", {}, "argument manquant : command"},
      {R"({"args":{}})", "", {}, "argument manquant : command"},
      {"", "", {}, "argument manquant : command"},
      {R"({"command":"x","args":[1]})", "", {}, "arguments illisibles : un objet JSON est attendu"},
      {R"({"command":"x","args":"a"})", "", {}, "arguments illisibles : un objet JSON est attendu"},
      {R"(["x"])", "", {}, "arguments illisibles : un objet JSON est attendu"},
      {R"({"command":"x","args":{"a":1,"a":1}})", "", {}, "arguments illisibles : clé en double"},
      {R"({"command":"x","command":"y"})", "", {}, "arguments illisibles : clé en double"},
      {R"({"command":"x","args":)", "", {}, "arguments illisibles : JSON invalide"},
      {"{\"command\":\"x\",\"args\":" + kTooDeep + "}", "", {}, "arguments illisibles : plus de 512 niveaux imbriqués"},
  };
  for (const Case& c : cases) {
    auto request = read_request(c.text);
    if (c.command.empty()) {
      ASSERT_FALSE(request) << c.text;
      EXPECT_EQ(request.error().text, c.refusal) << c.text;
    } else {
      // The streamed part is evaluated when the assertion fails, so the error is read only when
      // there is one.
      ASSERT_TRUE(request) << c.text << ": " << request.error().text;
      EXPECT_EQ(request->command, c.command);
      EXPECT_EQ(request->args.to_json(), c.args) << c.text;
    }
  }
}

TEST(TextAnswers, EnvelopeTextIsTheEnvelopeWithTheTextInside) {
  const Json value = Json::parse(R"({"entries":[{"name":"é \"q\" \\","n":-3,"x":null}],"empty":[]})");
  const Answer answers[] = {Answer(value), Answer(Json(nullptr)), Answer(EngineError::not_found("/a")),
                            Answer(BridgeError{"argument manquant : path"})};
  // envelope_text writes the envelope directly, and must give the same bytes as building it as
  // Json and dumping that.
  for (const Answer& answer : answers) EXPECT_EQ(envelope_text(answer), dump_json(to_envelope(answer)));
  // An answer that is already text goes into the envelope as it stands. The quotes and the
  // backslash in the value would show any second escaping.
  const Answer written = JsonText{dump_json(value), {}};
  EXPECT_EQ(envelope_text(written), dump_json(to_envelope(Answer(value))));
  EXPECT_EQ(to_envelope(written), to_envelope(Answer(value)));
  // A kept record is named before its value.
  const Answer kept = JsonText{dump_json(value), "analyse-7"};
  EXPECT_EQ(envelope_text(kept), R"({"ok":true,"kept":"analyse-7","value":)" + dump_json(value) + "}");
  EXPECT_EQ(envelope_text(kept), dump_json(to_envelope(kept)));
}

// Records written straight to text answer that text: their JSON, all ASCII (every character
// beyond it escaped); other values and errors answer as before.
TEST(TextAnswers, RecordsAnswerTheTextOfTheirJson) {
  Plan plan;
  plan.id = "p";
  // The path mixes quotes, a control character, a byte that is not UTF-8 and accented letters, so
  // that each kind of escaping is met in one record.
  plan.location_path = "/home/ana/\"Bureau\" \x01 \xFF été";
  PlanEntry entry;
  entry.name = "a\\b";
  // The optional parts are filled in too, so the direct writer is compared on them and not just on
  // defaults.
  entry.blocked = Msg{"bloque.cloud", {{"nom", "a"}}, "en ligne"};
  plan.entries = {entry};
  plan.limited_to = 1;
  const Answer planned = answer_from(Result<Plan>(plan));
  ASSERT_TRUE(std::holds_alternative<JsonText>(planned));
  // The reference is the slower way: the record as Json, dumped, then every character beyond ASCII
  // escaped.
  EXPECT_EQ(std::get<JsonText>(planned).text, json::ascii_only(dump_json(to_json(plan))));
  EXPECT_EQ(envelope_text(planned), json::ascii_only(dump_json(to_envelope(Answer(to_json(plan))))));

  ScanResult scan;
  scan.location.path = "/home/ana/\t";
  // Two default entries are enough to check the separator between the items of a list.
  scan.entries.resize(2);
  const Answer scanned = answer_from(Result<ScanResult>(scan));
  ASSERT_TRUE(std::holds_alternative<JsonText>(scanned));
  EXPECT_EQ(std::get<JsonText>(scanned).text, json::ascii_only(dump_json(to_json(scan))));

  // A failed Result<Plan> stays an engine error, and a number stays Json; neither is turned into
  // text.
  EXPECT_EQ(std::get<EngineError>(answer_from(Result<Plan>(fail(EngineError::not_found("/a"))))),
            EngineError::not_found("/a"));
  EXPECT_EQ(std::get<Json>(answer_from(Result<std::uint64_t>(3))), Json(3));
}

class TextDispatch : public AppTest {};

TEST_F(TextDispatch, NothingOfTheRequestIsKeptWhileTheWorkRuns) {
  ASSERT_TRUE(state);
  auto document = json::TextDocument::parse(R"({"scan":{"entries":[1,2,3]}})");
  ASSERT_TRUE(document);
  auto shared = std::make_shared<const json::TextDocument>(std::move(*document));
  // A weak pointer can tell whether the document still exists without keeping it alive.
  std::weak_ptr<const json::TextDocument> watched = shared;
  // Taken before the call below, because shared is moved from there and the order in which
  // arguments are evaluated is not fixed.
  const json::TextValue root = shared->root();

  CommandTable table;
  table.emplace("holds_nothing", Command{Mode::Async,
                                         [&](AppState&, const Arguments& args, const SinkPtr&) -> Step {
                                           // The step reads the arguments while they exist and
                                           // hands the work a plain bool. Capturing args or a
                                           // value inside it would leave the work with a reference
                                           // to a document already released.
                                           const bool had_scan = args.optional("scan") != nullptr;
                                           // expired() is asked inside the work, so the answer
                                           // describes the moment when the work runs and not the
                                           // end of the command.
                                           return Work([had_scan, watched]() -> Answer {
                                             return Json{{"had_scan", had_scan}, {"released", watched.expired()}};
                                           });
                                         },
                                         {"scan"}});
  // The answer may arrive on another thread; the future makes the test wait for it.
  std::promise<Answer> done;
  // Moving shared gives up the test's own ownership. A copy would keep the document alive and
  // released would come out false, whatever the dispatcher did.
  dispatch_from(table, *state, "holds_nothing", Arguments(std::move(shared), root), std::make_shared<NullSink>(),
                [&](Answer a) { done.set_value(std::move(a)); });
  const Answer answer = done.get_future().get();
  ASSERT_TRUE(std::holds_alternative<Json>(answer));
  EXPECT_EQ(std::get<Json>(answer), (Json{{"had_scan", true}, {"released", true}}));
}

class TextCommands : public AppTest {
 protected:
  // A folder with a few files, and its analysis as the scan_location command answers it.
  std::string analysed_folder(std::string& text) {
    const std::string desk = home.dir("home/Bureau");
    // Each of these four names holds something else: plain letters, quotes with accents, a
    // backslash, and a control character. All but the first need escaping in the answer.
    for (const char* name : {"facture.pdf", "photo \"été\".jpg", "notes\\brouillon.txt", "a\x01b.txt"})
      clarova::testing::write_file(desk + "/" + name, "x");
    // The fifth file: the byte 0xFF does not occur in UTF-8, so this name cannot travel unchanged
    // in JSON.
    clarova::testing::write_file(desk + "/bad \xFF name.txt", "x");
    Answer answer = call("scan_location", Json{{"path", desk}}.dump());
    // ASSERT_ macros return without a value and so cannot be used in a function that returns one.
    // ADD_FAILURE records the failure and lets the helper go on, with text left as it was.
    if (auto* written = std::get_if<JsonText>(&answer)) text = written->text;
    else ADD_FAILURE() << "scan_location did not answer text: " << dump_json(to_envelope(answer));
    return desk;
  }
};

TEST_F(TextCommands, AnalysisAnsweredAsTheBytesOfItsRecord) {
  std::string text;
  analysed_folder(text);
  // Reading the answer and writing it again must give the same bytes, which shows that nothing was
  // lost or spelled differently on the way.
  auto scan = scan_result_from_text(text);
  ASSERT_TRUE(scan) << scan.error().detail;
  EXPECT_EQ(scan->entries.size(), 5u);
  EXPECT_EQ(text, json::ascii_only(dump_json(to_json(*scan))));
  EXPECT_TRUE(json::is_ascii(text));
  // The byte that is not UTF-8 was replaced by U+FFFD, itself written as an ASCII escape.
  EXPECT_NE(text.find("bad \\ufffd name.txt"), std::string::npos);
  EXPECT_NE(text.find("photo \\\"\\u00e9t\\u00e9\\\".jpg"), std::string::npos);
}

TEST_F(TextCommands, PlanFromTextArgumentsIsThePlanFromJsonArguments) {
  std::string scan_text;
  analysed_folder(scan_text);
  const std::string options = json::dump(to_json(PlanOptions{}));
  // The scan's text is pasted in unparsed, the way a page returns what it received.
  const std::string args = R"({"scan":)" + scan_text + R"(,"options":)" + options + "}";
  const Answer by_text = call("build_plan", args);
  ASSERT_TRUE(std::holds_alternative<JsonText>(by_text)) << dump_json(to_envelope(by_text));
  // The same arguments, this time parsed to Json first; the answer is text on this path too.
  const Answer by_json = dispatch(*state, "build_plan", Json::parse(args), sink);
  ASSERT_TRUE(std::holds_alternative<JsonText>(by_json));
  auto plan_text = plan_from_text(std::get<JsonText>(by_text).text);
  auto plan_json = plan_from_text(std::get<JsonText>(by_json).text);
  ASSERT_TRUE(plan_text && plan_json);
  EXPECT_EQ(std::get<JsonText>(by_text).text, json::ascii_only(dump_json(to_json(*plan_text))));
  // Each of the five files ends up either among the entries or among the blocked ones.
  EXPECT_EQ(plan_text->entries.size() + plan_text->blocked.size(), 5u);
  std::uint64_t selected = 0;
  // selected is a yes or no, so adding it counts the entries that are ticked.
  for (const PlanEntry& entry : plan_text->entries) selected += entry.selected;
  EXPECT_GT(selected, 0u);
  // Each plan gets its own id and creation time. Copying them over lets one comparison of the
  // whole records cover everything else.
  plan_json->id = plan_text->id;
  plan_json->created_ms = plan_text->created_ms;
  EXPECT_EQ(*plan_text, *plan_json);

  // Carried out from a plan sent as text; the name that is not UTF-8 came back with U+FFFD
  // in it (as with any JSON), so that one item is not found and is left out.
  const Json result = value_of("execute_plan", R"({"plan":)" + std::get<JsonText>(by_text).text + "}");
  EXPECT_EQ(result["succeeded"], selected - 1) << result.dump();
  // The item that was not found still counts, under failed or skipped. With 5 selected, 4 succeed
  // and the three numbers add up to 5.
  EXPECT_EQ(result["succeeded"].get<std::uint64_t>() + result["failed"].get<std::uint64_t>() +
                result["skipped"].get<std::uint64_t>(),
            selected)
      << result.dump();
}

// The analysis the program keeps is the one the page would send back: a plan asked by its
// name is the plan built from the text, and only the latest analysis can be named.
TEST_F(TextCommands, PlanFromTheKeptAnalysisIsThePlanFromTheAnalysisSent) {
  std::string scan_text;
  const std::string desk = analysed_folder(scan_text);
  const Answer first = call("scan_location", Json{{"path", desk}}.dump());
  ASSERT_TRUE(std::holds_alternative<JsonText>(first));
  const std::string name = std::get<JsonText>(first).kept;
  ASSERT_FALSE(name.empty());
  // Scanning the same folder again gives a new name, so a name stands for one analysis and not for
  // a folder.
  EXPECT_NE(name, std::get<JsonText>(call("scan_location", Json{{"path", desk}}.dump())).kept);
  // The second scan replaced the first: its name finds nothing.
  const std::string options = json::dump(to_json(PlanOptions{}));
  const EngineError gone = error_of("build_plan", Json{{"scan_kept", name}, {"options", Json::parse(options)}}.dump());
  EXPECT_EQ(gone.kind, ErrorKind::NotFound);
  EXPECT_EQ(gone.detail, name);

  // A third scan, because the answer of the second, and with it the one valid name, was not held
  // on to.
  const Answer latest = call("scan_location", Json{{"path", desk}}.dump());
  // A reference into latest, which must therefore outlive every use of analysis below.
  const JsonText& analysis = std::get<JsonText>(latest);
  const Answer by_name = call("build_plan", R"({"scan_kept":")" + analysis.kept + R"(","options":)" + options + "}");
  const Answer by_text = call("build_plan", R"({"scan":)" + analysis.text + R"(,"options":)" + options + "}");
  ASSERT_TRUE(std::holds_alternative<JsonText>(by_name)) << dump_json(to_envelope(by_name));
  ASSERT_TRUE(std::holds_alternative<JsonText>(by_text)) << dump_json(to_envelope(by_text));
  auto plan_by_name = plan_from_text(std::get<JsonText>(by_name).text);
  auto plan_by_text = plan_from_text(std::get<JsonText>(by_text).text);
  ASSERT_TRUE(plan_by_name && plan_by_text);
  EXPECT_EQ(plan_by_name->entries.size() + plan_by_name->blocked.size(), 5u);
  // As the id and the time differ from one plan to the next, they are made equal before the
  // comparison.
  plan_by_name->id = plan_by_text->id;
  plan_by_name->created_ms = plan_by_text->created_ms;
  EXPECT_EQ(*plan_by_name, *plan_by_text);
  // Plans do not use the name up: the page may ask again with other choices.
  EXPECT_TRUE(std::holds_alternative<JsonText>(
      call("build_plan", R"({"scan_kept":")" + analysis.kept + R"(","options":)" + options + "}")));

  // A scan that fails drops the analysis kept before it all the same: its memory is not held
  // for a folder the page has left.
  EXPECT_EQ(error_of("scan_location", Json{{"path", desk + "/absent"}}.dump()).kind, ErrorKind::NotFound);
  // The same name worked a moment ago; now the error repeats it as not found.
  EXPECT_EQ(error_of("build_plan", R"({"scan_kept":")" + analysis.kept + R"(","options":)" + options + "}").detail,
            analysis.kept);

  EXPECT_EQ(error_of("build_plan", R"({"scan_kept":"analyse-999","options":)" + options + "}").detail, "analyse-999");
  // A number is an argument of the wrong type, refused by the bridge before the engine looks for a
  // name. rfind from position 0 returns 0 when the text begins with these words, and leaves the
  // reason after them open.
  EXPECT_EQ(bridge_of("build_plan", R"({"scan_kept":7,"options":)" + options + "}")
                .rfind("argument illisible « scan_kept »", 0),
            0u);
  // With neither form given, the refusal names scan and not scan_kept.
  EXPECT_EQ(bridge_of("build_plan", R"({"options":)" + options + "}"), "argument manquant : scan");
}

TEST_F(TextCommands, PlansOfOtherCommandsAnsweredAsTheBytesOfTheirRecord) {
  const std::string desk = home.dir("home/Bureau");
  const std::string copy = desk + "/copie \"b\" été.txt";
  clarova::testing::write_file(copy, "x");
  // Another command that answers a plan must write it the same way. One path is sent, so one entry
  // comes back.
  const Answer answer = call("quarantine_plan", Json{{"root", desk}, {"pathsIn", Json::array({copy})}}.dump());
  ASSERT_TRUE(std::holds_alternative<JsonText>(answer)) << dump_json(to_envelope(answer));
  const std::string& text = std::get<JsonText>(answer).text;
  auto plan = plan_from_text(text);
  ASSERT_TRUE(plan) << plan.error().detail;
  EXPECT_EQ(plan->entries.size(), 1u);
  EXPECT_EQ(text, json::ascii_only(dump_json(to_json(*plan))));
}

TEST_F(TextCommands, BadRecordsRefusedWithTheTextsOfTheJsonPath) {
  std::string scan_text;
  analysed_folder(scan_text);
  const Json scan = Json::parse(scan_text);
  const std::string options = json::dump(to_json(PlanOptions{}));
  std::vector<std::string> bodies;
  // Adds a request whose scan is the good one with a single change at the given JSON pointer. A
  // discarded value, which no JSON text can produce, serves as the mark for removing the member
  // instead of replacing it.
  auto with = [&](const std::string& pointer, const Json& value) {
    Json bad = scan;
    if (value.is_discarded())
      bad[Json::json_pointer(pointer).parent_pointer()].erase(Json::json_pointer(pointer).back());
    else bad[Json::json_pointer(pointer)] = value;
    bodies.push_back(R"({"scan":)" + bad.dump() + R"(,"options":)" + options + "}");
  };
  // One fault at a time: a missing member, a negative size, an object in place of a list, a wrong
  // pair, a text in place of a message, a null location.
  with("/entries/2/kind", Json(Json::value_t::discarded));
  with("/entries/1/size", -1);
  with("/entries/0/risks", Json::object());
  with("/summary/by_category/0", Json::array({"x", 1}));
  with("/warnings", Json::array({"texte"}));
  with("/location", nullptr);
  // From here the scan is no longer altered by pointer: first options that are refused, then
  // options missing, scan missing and scan given as a list.
  bodies.push_back(R"({"scan":)" + scan_text + R"(,"options":{"policy":"overwrite","explicit_directories":[]}})");
  bodies.push_back(R"({"scan":)" + scan_text + "}");
  bodies.push_back(R"({"options":)" + options + "}");
  bodies.push_back(R"({"scan":[],"options":)" + options + "}");
  // Inserting after position 1, just past the opening brace, gives the scan a second entries
  // member. This is refused for the repeated key, before any record is read.
  bodies.push_back(R"({"scan":)" + std::string(scan_text).insert(1, R"("entries":[],)") + R"(,"options":)" + options +
                   "}");
  for (const std::string& body : bodies) {
    const std::string by_text = bridge_of("build_plan", body);
    // The Json path: the arguments parsed whole, then read from the document.
    const auto parsed = parse_arguments(body);
    // When parse_arguments already refuses, as it does for the repeated key, its error is the
    // reference; otherwise it is the one given by the command.
    const std::string by_json =
        parsed ? std::get<BridgeError>(dispatch(*state, "build_plan", *parsed, sink)).text : parsed.error().text;
    EXPECT_EQ(by_text, by_json);
    EXPECT_FALSE(by_text.empty());
  }
  // Two refusals are checked word for word, since the loop only compares the two paths with each
  // other. bodies[0] is the scan without the kind of entry 2, and the message names that very
  // place.
  EXPECT_EQ(bridge_of("build_plan", bodies[0]),
            "argument illisible « scan » : JSON invalide : le membre « entries[2].kind » manque");
  EXPECT_EQ(bridge_of("build_plan", bodies.back()), "arguments illisibles : clé en double");
}

class TextServed : public ServedOver<TextCommands> {
 protected:
  // Hides the post of the base class, so that the tests below need not pass the headers each time.
  httplib::Result post(const std::string& command, const std::string& body) {
    return ServedOver::post(command, body, headers());
  }
};

TEST_F(TextServed, LargeAnswersTravelAsWrittenAndRecordsAreReadFromTheBody) {
  const std::string desk = home.dir("home/Bureau");
  clarova::testing::write_file(desk + "/rapport \"final\".pdf", "x");
  clarova::testing::write_file(desk + "/bad \xFF.txt", "x");
  auto scan = post("scan_location", Json{{"path", desk}}.dump());
  ASSERT_TRUE(scan);
  ASSERT_EQ(scan->status, 200);
  EXPECT_EQ(scan->get_header_value("Content-Type"), "application/json; charset=utf-8");
  auto record = scan_result_from_text(scan->body);
  ASSERT_TRUE(record) << record.error().detail;
  // The body over HTTP is the record's text byte for byte, without the envelope that window
  // answers have.
  EXPECT_EQ(scan->body, json::ascii_only(dump_json(to_json(*record))));
  EXPECT_TRUE(json::is_ascii(scan->body));

  auto plan =
      post("build_plan", R"({"scan":)" + scan->body + R"(,"options":)" + json::dump(to_json(PlanOptions{})) + "}");
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->status, 200) << plan->body;
  auto plan_record = plan_from_text(plan->body);
  ASSERT_TRUE(plan_record) << plan_record.error().detail;
  EXPECT_EQ(plan->body, json::ascii_only(dump_json(to_json(*plan_record))));
  // The name with U+FFFD no longer matches a file on disk, yet it is planned: the plan is built
  // from the analysis sent. Both files are therefore entries.
  EXPECT_EQ(plan_record->entries.size(), 2u);

  // The repeated key sits inside the scan, and the request is still refused as a whole, with the
  // general wording that names no argument.
  auto repeated = post("build_plan", R"({"scan":{"a":1,"a":2},"options":{}})");
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->status, 400);
  EXPECT_EQ(repeated->body, "arguments illisibles : clé en double");
  // Here the JSON is sound and the record is not, so the refusal names both the argument and the
  // member at fault.
  auto bad = post("build_plan", R"({"scan":{"location":3},"options":{}})");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  EXPECT_EQ(bad->body, "argument illisible « scan » : JSON invalide : le membre « location » doit être un objet");
  // Small answers and errors as before.
  auto small = post("cancel_current", "");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 200);
  EXPECT_EQ(small->body, "null");
}

TEST_F(TextServed, BodiesBeyondTheLimitAreRefused) {
  // One byte more than 64 MiB, that is 67,108,865 bytes, the smallest body that must be refused
  // for its size.
  auto huge = post("cancel_current", std::string(64 * 1024 * 1024 + 1, ' '));
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);
}

}  // namespace
}  // namespace clarova::app::testing
