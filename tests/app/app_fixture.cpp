// The program's test fixture: a real start-up in a fresh home, commands called as transports do.
#include "app_fixture.hpp"

#include "app/bridge/arguments.hpp"
#include "app/bridge/dispatcher.hpp"
#include "app/startup.hpp"
#include "engine/base/json.hpp"

namespace clarova::app::testing {

AppTest::AppTest() { restart(); }

void AppTest::restart() {
  state.reset();
  auto started = start_up(std::make_unique<RecordingShell>(shell_calls));
  if (!started) ADD_FAILURE() << describe(started.error());
  else state = std::move(*started);
  // As the window and the server do once they exist: the watches started again at
  // start-up report to the recorder (which outlives the state).
  if (state) state->attach_restored_watch_events(SinkPtr(&sink, [](EventSink*) {}));
}

Answer AppTest::call(std::string_view command, std::string_view args_json) {
  // As both transports do: the arguments stay text, read by the commands from it.
  auto args = read_arguments(args_json);
  // Unreadable text is itself the answer and the dispatcher is not reached, so bridge_of sees
  // refusals from both.
  if (!args) return args.error();
  return dispatch(*state, command, std::move(*args), sink);
}

Json AppTest::value_of(std::string_view command, std::string_view args_json) {
  Answer answer = call(command, args_json);
  if (const Json* value = std::get_if<Json>(&answer)) return *value;
  // An answer may already be written as JSON text. Parsing it here lets tests compare both forms
  // alike.
  if (const JsonText* written = std::get_if<JsonText>(&answer)) {
    auto value = json::parse(written->text);
    if (value) return *value;
    ADD_FAILURE() << command << " answered text that is not JSON: " << value.error().detail;
    return Json();
  }
  ADD_FAILURE() << command << " " << args_json << " did not answer a value: " << dump_json(to_envelope(answer));
  return Json();
}

EngineError AppTest::error_of(std::string_view command, std::string_view args_json) {
  Answer answer = call(command, args_json);
  if (const EngineError* error = std::get_if<EngineError>(&answer)) return *error;
  ADD_FAILURE() << command << " " << args_json << " did not answer an engine error: " << dump_json(to_envelope(answer));
  return EngineError::io("");
}

std::string AppTest::bridge_of(std::string_view command, std::string_view args_json) {
  Answer answer = call(command, args_json);
  if (const BridgeError* error = std::get_if<BridgeError>(&answer)) return error->text;
  ADD_FAILURE() << command << " " << args_json << " did not answer a bridge error: " << dump_json(to_envelope(answer));
  return {};
}

}  // namespace clarova::app::testing
