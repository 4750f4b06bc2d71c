// What a command answers: its JSON result, an engine error, a bridge error (a plain
// text of the bridge itself: unknown command, missing or undecodable argument), or its
// result already written as JSON text (a large record, written straight to text). Both
// transports turn an Answer into their own wire form with the functions below.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/base/json_writer.hpp"

namespace clarova::app {

struct BridgeError {
  std::string text;
  bool operator==(const BridgeError&) const = default;
};

// A result already written as JSON text, sent as it is: the transports never read it
// back (a record of tens of thousands of items would take longer to read than to make).
// `kept` names the record when the program keeps it for a later command (an analysis, see
// KeptAnalysis): the window's reply carries it as "kept", the served answer as the header
// X-Clarova-Kept. Empty when not kept.
struct JsonText {
  std::string text;
  std::string kept;
  bool operator==(const JsonText&) const = default;
};

using Answer = std::variant<Json, EngineError, BridgeError, JsonText>;

// Whether the memory an answer took is worth handing back to the system once the answer is
// out: a record written as text, or a JSON value of many items (a rename preview of tens of
// thousands of lines). Freed memory otherwise stays with the thread that made it, and each
// worker keeps its own, so that repeated large answers would grow the program for good.
bool is_large(const Answer& answer);

// A result value as JSON: records through their to_json, lists as arrays, absent
// optionals as null, plain numbers, texts and booleans as themselves.
template <class T>
Json json_of(const T& value) {
  if constexpr (requires {
                  { to_json(value) } -> std::convertible_to<Json>;
                }) {
    return to_json(value);
  } else {
    return Json(value);
  }
}
template <class T>
Json json_of(const std::vector<T>& values) {
  Json out = Json::array();
  for (const T& value : values) out.push_back(json_of(value));
  return out;
}
template <class T>
Json json_of(const std::optional<T>& value) {
  return value ? json_of(*value) : Json(nullptr);
}

// A record that is written straight to text (to_json_text: an analysis, a plan) as its
// answer: that text, the same JSON value, all ASCII: a page decodes and reads an all-ASCII
// text of tens of megabytes (one byte per character) about twice as fast, and the window
// passes it on as it is.
template <class T>
JsonText record_text(const T& record) {
  return JsonText{to_json_text(record, -1, json::NonAscii::Escaped), {}};
}

// The engine result as an answer: the value as JSON (a record written straight to text as
// its record_text), or the error.
template <class T>
Answer answer_from(const Result<T>& result) {
  if (!result) return result.error();
  if constexpr (requires {
                  { to_json_text(*result) } -> std::convertible_to<std::string>;
                }) {
    return record_text(*result);
  } else {
    return json_of(*result);
  }
}
inline Answer answer_from(const Status& status) {
  if (!status) return status.error();
  return Json(nullptr);
}

// The window's reply: {"ok":true,"value":…} ({"ok":true,"kept":"…","value":…} for a kept
// record), {"ok":false,"error":{code,detail,text}} or {"ok":false,"bridge":"…"}. A JsonText
// answer is read back into the value.
Json to_envelope(const Answer& answer);
// The window's reply as text: the bytes of dump_json(to_envelope(answer)), a JsonText
// placed inside as it is, without being read back.
std::string envelope_text(const Answer& answer);

// JSON text that never fails: invalid UTF-8 inside strings becomes U+FFFD.
std::string dump_json(const Json& value);

// Bridge error texts.
BridgeError unknown_command(std::string_view name);
BridgeError missing_argument(std::string_view key);
BridgeError bad_argument(std::string_view key, std::string_view why);

}  // namespace clarova::app
