#include "app_fixture.hpp"

#include "app/bridge/dispatcher.hpp"
#include "app/startup.hpp"

namespace clarova::app::testing {

AppTest::AppTest() {
  auto started = start_up(std::make_unique<RecordingShell>(shell_calls));
  if (!started) ADD_FAILURE() << describe(started.error());
  else state = std::move(*started);
}

Answer AppTest::call(std::string_view command, std::string_view args_json) {
  return dispatch(*state, command, Json::parse(args_json), sink);
}

Json AppTest::value_of(std::string_view command, std::string_view args_json) {
  Answer answer = call(command, args_json);
  if (const Json* value = std::get_if<Json>(&answer)) return *value;
  ADD_FAILURE() << command << " " << args_json << " did not answer a value: " << dump_json(to_envelope(answer));
  return Json();
}

EngineError AppTest::error_of(std::string_view command, std::string_view args_json) {
  Answer answer = call(command, args_json);
  if (const EngineError* error = std::get_if<EngineError>(&answer)) return *error;
  ADD_FAILURE() << command << " " << args_json << " did not answer an engine error: "
                << dump_json(to_envelope(answer));
  return EngineError::io("");
}

std::string AppTest::bridge_of(std::string_view command, std::string_view args_json) {
  Answer answer = call(command, args_json);
  if (const BridgeError* error = std::get_if<BridgeError>(&answer)) return error->text;
  ADD_FAILURE() << command << " " << args_json << " did not answer a bridge error: "
                << dump_json(to_envelope(answer));
  return {};
}

}  // namespace clarova::app::testing
