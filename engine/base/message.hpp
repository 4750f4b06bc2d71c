// Msg: a translatable message about one item — a stable dotted code ("saut.modifie"),
// named string parameters in construction order, and the finished French text.
// The text is formatted by the caller from the message's template, so text and
// parameters always agree. A Msg is a plain value.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/error.hpp"

namespace clarova {

struct Msg {
  std::string code;
  std::vector<std::pair<std::string, std::string>> params;
  std::string text;

  bool operator==(const Msg&) const = default;
};

// Replaces each "{}" of the template, left to right, by the next argument.
std::string fill(std::string_view tmpl, std::initializer_list<std::string_view> args);

// Replaces every "{name}" of the template by the value paired with that name.
std::string fill_named(std::string_view tmpl, const std::vector<std::pair<std::string, std::string>>& values);

// {"code", "params": [[name, value], ...], "text"} in that order, through any JSON sink
// (json::Writer writes it as text, json::DocumentWriter as a Json document).
template <class Sink>
void write_json(Sink& out, const Msg& msg) {
  out.begin_object();
  out.key("code");
  out.string(msg.code);
  out.key("params");
  out.begin_array();
  for (const auto& [name, value] : msg.params) {
    out.begin_array();
    out.string(name);
    out.string(value);
    out.end_array();
  }
  out.end_array();
  out.key("text");
  out.string(msg.text);
  out.end_object();
}
// The same as a Json document.
Json to_json(const Msg& msg);
Result<Msg> msg_from_json(const Json& json);

// The message of an entry that execution skipped: "{nom} — {raison}".
Msg skip_message(std::string_view code, std::string_view name, std::string_view reason);
// The message of an entry whose processing failed with `error`.
Msg failure_message(std::string_view name, const EngineError& error);

}  // namespace clarova
