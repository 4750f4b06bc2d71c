// Filling message templates ("{}", "{name}"); the Msg of a skipped or failed item; its JSON.
#include "engine/base/message.hpp"

#include "engine/base/json.hpp"
#include "engine/base/json_document_writer.hpp"

namespace clarova {

// Builds a message's text from a template and carries whole messages to and from JSON. Both fill
// functions make one pass and never rescan what they insert, so a value containing braces stays
// literal. Reading checks the members in turn and returns the first error met.
std::string fill(std::string_view tmpl, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(tmpl.size() + 32);
  auto next = args.begin();
  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    // Once the arguments run out, a further "{}" is copied as it stands; surplus arguments are
    // ignored.
    if (tmpl[i] == '{' && i + 1 < tmpl.size() && tmpl[i + 1] == '}' && next != args.end()) {
      out += *next++;
      ++i;
    } else {
      out += tmpl[i];
    }
  }
  return out;
}

std::string fill_named(std::string_view tmpl, const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out;
  out.reserve(tmpl.size() + 32);
  std::size_t i = 0;
  while (i < tmpl.size()) {
    if (tmpl[i] == '{') {
      const std::size_t close = tmpl.find('}', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view name = tmpl.substr(i + 1, close - i - 1);
        bool replaced = false;
        for (const auto& [key, value] : values) {
          if (key == name) {
            out += value;
            replaced = true;
            break;
          }
        }
        if (replaced) {
          i = close + 1;
          continue;
        }
      }
    }
    // An unmatched brace is copied alone and the scan resumes just after it: in "{a{b}" the name
    // "a{b" is looked up first, then "b".
    out += tmpl[i++];
  }
  return out;
}

Json to_json(const Msg& msg) {
  return json::document_of(msg, [](json::DocumentWriter& out, const Msg& m) { write_json(out, m); });
}

// The text is taken as stored, not rebuilt from the parameters.
Result<Msg> msg_from_json(const Json& json) {
  if (!json.is_object()) return fail(json::type_error("message", "un objet"));
  Msg msg;
  auto code = json::get_string(json, "code");
  if (!code) return fail(code.error());
  msg.code = std::move(*code);
  auto params = json::require(json, "params");
  if (!params) return fail(params.error());
  if (!(*params)->is_array()) return fail(json::type_error("params", "un tableau"));
  for (const Json& pair : **params) {
    // The array and size tests come first, so that both indexes exist when their types are
    // checked.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      return fail(json::type_error("params", "une liste de paires de textes"));
    msg.params.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  }
  auto text = json::get_string(json, "text");
  if (!text) return fail(text.error());
  msg.text = std::move(*text);
  return msg;
}

Msg skip_message(std::string_view code, std::string_view name, std::string_view reason) {
  return Msg{std::string(code),
             {{"nom", std::string(name)}, {"raison", std::string(reason)}},
             fill("{} — {}", {name, reason})};
}

// The "detail" parameter holds the error's bare detail, while the text is filled with what
// display() returns.
Msg failure_message(std::string_view name, const EngineError& error) {
  return Msg{std::string(error.code()),
             {{"nom", std::string(name)}, {"detail", error.detail}},
             fill("{} — {}", {name, error.display()})};
}

}  // namespace clarova
