// What a command answers: its JSON result, an engine error, or a bridge error (a plain
// text of the bridge itself: unknown command, missing or undecodable argument). Both
// transports turn an Answer into their own wire form with the functions below.
#pragma once

#include <string>
#include <variant>

#include "engine/error.hpp"

namespace clarova::app {

struct BridgeError {
  std::string text;
  bool operator==(const BridgeError&) const = default;
};

using Answer = std::variant<Json, EngineError, BridgeError>;

// The engine result as an answer: the value through its to_json, or the error.
template <class T>
Answer answer_from(const Result<T>& result) {
  if (!result) return result.error();
  return Json(to_json(*result));
}
inline Answer answer_from(const Status& status) {
  if (!status) return status.error();
  return Json(nullptr);
}

// The window's reply: {"ok":true,"value":…}, {"ok":false,"error":{code,detail,text}} or
// {"ok":false,"bridge":"…"}.
Json to_envelope(const Answer& answer);

// JSON text that never fails: invalid UTF-8 inside strings becomes U+FFFD.
std::string dump_json(const Json& value);

// Bridge error texts.
BridgeError unknown_command(std::string_view name);
BridgeError missing_argument(std::string_view key);
BridgeError bad_argument(std::string_view key, std::string_view why);

}  // namespace clarova::app
