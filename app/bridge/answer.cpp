// An answer's wire forms, the envelope and its text with a large record spliced in.
#include "app/bridge/answer.hpp"

#include "engine/base/json.hpp"
#include "engine/base/message.hpp"

namespace clarova::app {

namespace {

// The values of a large answer counted no further than that: a rename preview's lines
// run to seven values each, a page's ordinary answers to a few hundred in all.
constexpr std::size_t kLargeAnswerValues = 10'000;

// The values in `value`, itself included, counting stopped once `left` are found.
std::size_t count_values(const Json& value, std::size_t left) {
  std::size_t found = 1;
  if (value.is_structured()) {
    for (const Json& item : value) {
      if (found >= left) break;
      found += count_values(item, left - found);
    }
  }
  return found;
}

}  // namespace

bool is_large(const Answer& answer) {
  if (std::holds_alternative<JsonText>(answer)) return true;
  const Json* value = std::get_if<Json>(&answer);
  return value != nullptr && count_values(*value, kLargeAnswerValues) >= kLargeAnswerValues;
}

Json to_envelope(const Answer& answer) {
  Json out = Json::object();
  if (const Json* value = std::get_if<Json>(&answer)) {
    out["ok"] = true;
    out["value"] = *value;
  } else if (const JsonText* written = std::get_if<JsonText>(&answer)) {
    out["ok"] = true;
    if (!written->kept.empty()) out["kept"] = written->kept;
    out["value"] = json::parse(written->text).value_or(Json(nullptr));
  } else if (const EngineError* error = std::get_if<EngineError>(&answer)) {
    out["ok"] = false;
    out["error"] = to_json(*error);
  } else {
    out["ok"] = false;
    out["bridge"] = std::get<BridgeError>(answer).text;
  }
  return out;
}

std::string envelope_text(const Answer& answer) {
  const JsonText* written = std::get_if<JsonText>(&answer);
  if (written == nullptr) return dump_json(to_envelope(answer));
  // The name goes before the value, so that the page finds it without reading the value.
  std::string out = R"({"ok":true,)";
  if (!written->kept.empty()) out += R"("kept":)" + dump_json(Json(written->kept)) + ",";
  out += R"("value":)";
  // One more byte for the closing brace: without a kept name the prefix is 19 bytes, so a text of
  // [] reserves 22, the whole reply.
  out.reserve(out.size() + written->text.size() + 1);
  out += written->text;
  out += '}';
  return out;
}

std::string dump_json(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

BridgeError unknown_command(std::string_view name) { return {fill("commande inconnue : {}", {name})}; }

BridgeError missing_argument(std::string_view key) { return {fill("argument manquant : {}", {key})}; }

BridgeError bad_argument(std::string_view key, std::string_view why) {
  return {fill("argument illisible « {} » : {}", {key, why})};
}

}  // namespace clarova::app
