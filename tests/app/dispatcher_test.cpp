// The dispatcher's own rules: argument decoding into bridge errors, unknown commands and
// keys, long commands on the pool (events before the answer, exceptions as Io).
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "app/bridge/arguments.hpp"
#include "app/bridge/command_table.hpp"
#include "app/bridge/dispatcher.hpp"
#include "app_fixture.hpp"
#include "engine/base/json.hpp"

namespace clarova::app::testing {
namespace {

using DispatcherTest = AppTest;

TEST_F(DispatcherTest, MissingOrUndecodableArgumentsAreBridgeErrors) {
  struct Case {
    const char* command;
    const char* args;
    // Only the beginning of the message, since an unreadable argument may be followed by the
    // reason.
    const char* expected;
  };
  // A null counts as a missing argument, the same as an absent key. Numbers are not converted from
  // strings, and 4294967296 is 2^32, one more than 32 bits can hold, so it is refused rather than
  // wrapped to 0. One wrong element makes the whole list unreadable.
  const Case cases[] = {
      {"inspect_location", "{}", "argument manquant : path"},
      {"inspect_location", R"({"path":null})", "argument manquant : path"},
      {"inspect_location", R"({"path":42})", "argument illisible « path »"},
      {"set_setting", R"({"key":"k"})", "argument manquant : value"},
      {"set_setting", R"({"key":"k","value":true})", "argument illisible « value »"},
      {"history", R"({"limit":"3"})", "argument illisible « limit »"},
      {"history", R"({"limit":-1})", "argument illisible « limit »"},
      {"history", R"({"limit":4294967296})", "argument illisible « limit »"},
      {"set_folder_names", R"({"names":["a",1]})", "argument illisible « names »"},
      {"next_schedule_run", R"({"schedule":{"kind":"daily"}})", "argument illisible « schedule »"},
      {"open_link", R"({"lien":"site"})", "argument manquant : langue"},
  };
  for (const Case& c : cases) {
    const std::string text = bridge_of(c.command, c.args);
    EXPECT_TRUE(text.starts_with(c.expected)) << c.command << " " << c.args << " → " << text;
  }
}

TEST_F(DispatcherTest, UnknownCommandIsABridgeErrorAndUnknownKeysAreIgnored) {
  EXPECT_EQ(bridge_of("no_such_command"), "commande inconnue : no_such_command");
  EXPECT_EQ(bridge_of("plugin:dialog|open"), "commande inconnue : plugin:dialog|open");
  EXPECT_EQ(value_of("set_setting", R"({"key":"k","value":"v","extra":{"x":1}})"), Json(nullptr));
  // The same key "value" that set_setting reads as a string is an array here, yet it is ignored
  // because get_setting does not take it. The answer is the "v" stored by the line before.
  EXPECT_EQ(value_of("get_setting", R"({"key":"k","value":[1,2]})"), Json("v"));
}

TEST(ArgumentText, ParsesObjectsAndRefusesEverythingElse) {
  // Empty or blank text stands for no arguments. The text "null" does not: like an array, it is
  // refused further down.
  EXPECT_EQ(parse_arguments("").value(), Json::object());
  EXPECT_EQ(parse_arguments("  \n").value(), Json::object());
  EXPECT_EQ(parse_arguments(R"({"a":{"b":1},"c":[{"b":2},{"b":3}]})").value()["c"][1]["b"], 3);
  EXPECT_FALSE(parse_arguments("[1,2]"));
  EXPECT_FALSE(parse_arguments("{"));
  EXPECT_FALSE(parse_arguments("null"));
  // A key given twice, at the top or deeper, is refused rather than silently resolved.
  EXPECT_FALSE(parse_arguments(R"({"path":"/a","path":"/b"})"));
  EXPECT_FALSE(parse_arguments(R"({"schedule":{"hour":1,"hour":2}})"));
  // The same key in two sibling objects is no duplicate. Only a repeat within one object is.
  EXPECT_TRUE(parse_arguments(R"({"a":{"hour":1},"b":{"hour":2}})"));
}

TEST(ArgumentText, RefusesNestingBeyondTheLimitBeforeParsing) {
  // The object itself is the first level.
  auto member_nested = [](std::size_t arrays) {
    // Gives an object holding that many nested arrays, so the depth is the number of arrays plus
    // one. The second key after them makes sure the text goes on past the deepest point.
    return R"({"a":)" + std::string(arrays, '[') + std::string(arrays, ']') + R"(,"key":"x"})";
  };
  // With the limit of 512, 511 arrays inside the object reach exactly 512 levels and pass. In the
  // loop below, 512 arrays make 513 levels and are refused.
  EXPECT_TRUE(parse_arguments(member_nested(json::kMaxNesting - 1)));
  for (const std::size_t arrays : {json::kMaxNesting, std::size_t{100000}}) {
    const auto refused = parse_arguments(member_nested(arrays));
    ASSERT_FALSE(refused) << arrays;
    EXPECT_EQ(refused.error().text, "arguments illisibles : plus de 512 niveaux imbriqués") << arrays;
  }
  // Brackets inside a string value are text, not nesting.
  const auto in_string = parse_arguments(R"({"key":")" + std::string(100000, '[') + R"("})");
  ASSERT_TRUE(in_string);
  EXPECT_EQ((*in_string)["key"].get<std::string>().size(), 100000u);
}

// A table of test commands, to check the dispatcher apart from the real handlers.
CommandTable test_table(std::shared_ptr<std::promise<void>> release) {
  CommandTable table;
  table.emplace("sync_throws", Command{Mode::Sync,
                                       [](AppState&, const Arguments&, const SinkPtr&) -> Step {
                                         // Thrown by the handler itself, before it has returned
                                         // any step.
                                         throw std::runtime_error("boom in handler");
                                       },
                                       {}});
  table.emplace("async_throws", Command{Mode::Async,
                                        [](AppState&, const Arguments&, const SinkPtr&) -> Step {
                                          // The handler returns normally here, and the exception
                                          // comes only when the work is run.
                                          return Work([]() -> Answer { throw std::runtime_error("boom in worker"); });
                                        },
                                        {}});
  table.emplace("async_counts", Command{Mode::Async,
                                        [release](AppState&, const Arguments& args, const SinkPtr& sink) -> Step {
                                          auto n = args.u64("n");
                                          // The argument is decoded before any work is handed
                                          // back, so a refusal never waits for the release.
                                          if (!n) return refuse(n.error());
                                          // A promise gives its future only once, so this command
                                          // can be run a single time per table. Sharing the future
                                          // makes it copyable, and the work that captures it too.
                                          auto wait = release->get_future().share();
                                          // The number and the sink pointer are captured by value
                                          // because the work can run after the handler has
                                          // returned. The arguments are only a reference and must
                                          // not be used inside it.
                                          return Work([n = *n, sink, wait]() -> Answer {
                                            wait.wait();
                                            // Counts from 1 to n inclusive: with n = 3 it emits 1,
                                            // 2 and 3, then answers 3.
                                            for (std::uint64_t i = 1; i <= n; ++i)
                                              sink->emit(kProgressEvent, Json{{"current", i}});
                                            return Json(n);
                                          });
                                        },
                                        {"n"}});
  return table;
}

TEST_F(DispatcherTest, ExceptionsBecomeIoWithTheirDescription) {
  const CommandTable table = test_table(std::make_shared<std::promise<void>>());
  for (const char* command : {"sync_throws", "async_throws"}) {
    // Waiting on a future serves both commands, whether the answer comes during the dispatch or
    // later from another thread. The callback refers to this local promise, so the wait below must
    // come before the end of the loop body.
    std::promise<Answer> done;
    dispatch_from(table, *state, command, Json::object(), std::make_shared<NullSink>(),
                  [&](Answer a) { done.set_value(std::move(a)); });
    const Answer answer = done.get_future().get();
    ASSERT_TRUE(std::holds_alternative<EngineError>(answer)) << command;
    EXPECT_EQ(std::get<EngineError>(answer).kind, ErrorKind::Io);
    // The exception's own text has to reach the error detail, not just its kind.
    EXPECT_NE(std::get<EngineError>(answer).detail.find("boom"), std::string::npos);
  }
}

TEST_F(DispatcherTest, LongCommandRunsOffTheCallerAndEmitsBeforeAnswering) {
  // The test keeps its own hold on the promise so that it decides when the waiting work may go on.
  auto release = std::make_shared<std::promise<void>>();
  const CommandTable table = test_table(release);
  auto recorder = std::make_shared<RecordingSink>();
  std::promise<Answer> done;
  std::atomic<bool> answered = false;
  dispatch_from(table, *state, "async_counts", Json{{"n", 3}}, recorder, [&](Answer a) {
    // Every event of the command is out by the time it answers.
    EXPECT_EQ(recorder->events().size(), 3u);
    answered = true;
    done.set_value(std::move(a));
  });
  // dispatch_from returned while the work still waits: it ran on the pool.
  EXPECT_FALSE(answered);
  release->set_value();
  // This wait also keeps the locals that the callback refers to alive until it has answered.
  EXPECT_EQ(std::get<Json>(done.get_future().get()), Json(3));
  const auto events = recorder->events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].first, kProgressEvent);
    // Events are numbered from 1 and the index from 0, so this checks that they arrived in the
    // order they were emitted.
    EXPECT_EQ(events[i].second["current"], i + 1);
  }
}

TEST_F(DispatcherTest, LongCommandDecodingFailureAnswersAtOnce) {
  const CommandTable table = test_table(std::make_shared<std::promise<void>>());
  std::optional<Answer> answer;
  dispatch_from(table, *state, "async_counts", Json::object(), std::make_shared<NullSink>(),
                [&](Answer a) { answer = std::move(a); });
  // There is no waiting here: the callback must already have run when dispatch_from returns,
  // because the refusal involves no work on the pool.
  ASSERT_TRUE(answer);
  EXPECT_EQ(std::get<BridgeError>(*answer).text, "argument manquant : n");
}

TEST_F(DispatcherTest, AHandlerIsHandedOnlyTheArgumentsItsCommandDeclares) {
  CommandTable table;
  table.emplace("declares_a", Command{Mode::Sync,
                                      [](AppState&, const Arguments& args, const SinkPtr&) -> Step {
                                        // This argument is sent but not declared by the command.
                                        // The handler reports what each way of reading shows it,
                                        // so that a leak through any one of them would be seen.
                                        auto b = args.string("b");
                                        return Answer(Json{{"has_a", args.has("a")},
                                                           {"a", args.optional("a") != nullptr},
                                                           {"has_b", args.has("b")},
                                                           {"b", args.optional("b") != nullptr},
                                                           {"b_refused", b ? "" : b.error().text}});
                                      },
                                      {"a"}});
  const std::string sent = R"({"a":"x","b":"y"})";
  auto as_text = read_arguments(sent);
  ASSERT_TRUE(as_text);
  std::vector<Arguments> forms;
  // The same arguments are tried in both forms, an already parsed object and text read on demand,
  // since undeclared keys must be hidden in each.
  forms.push_back(Arguments::owning(*parse_arguments(sent)));
  forms.push_back(std::move(*as_text));
  for (Arguments& args : forms) {
    std::optional<Answer> answer;
    dispatch_from(table, *state, "declares_a", std::move(args), std::make_shared<NullSink>(),
                  [&](Answer a) { answer = std::move(a); });
    ASSERT_TRUE(answer && std::holds_alternative<Json>(*answer));
    // The undeclared argument looks exactly as if it had not been sent, down to the message for a
    // missing one.
    EXPECT_EQ(
        std::get<Json>(*answer),
        (Json{{"has_a", true}, {"a", true}, {"has_b", false}, {"b", false}, {"b_refused", "argument manquant : b"}}));
  }
}

}  // namespace
}  // namespace clarova::app::testing
