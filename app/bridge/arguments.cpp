#include "app/bridge/arguments.hpp"

#include <set>

#include "engine/base/json.hpp"

namespace clarova::app {

Decoded<const Json*> Arguments::require(std::string_view key) const {
  const Json* value = optional(key);
  if (value == nullptr) return std::unexpected(missing_argument(key));
  return value;
}

const Json* Arguments::optional(std::string_view key) const { return json::optional(object_, key); }

Decoded<std::string> Arguments::string(std::string_view key) const {
  return get<std::string>(key, json::as_string);
}

Decoded<std::vector<std::string>> Arguments::strings(std::string_view key) const {
  return get<std::vector<std::string>>(key, json::as_string_array);
}

Decoded<std::uint64_t> Arguments::u64(std::string_view key) const { return get<std::uint64_t>(key, json::as_u64); }

Decoded<std::optional<std::uint32_t>> Arguments::optional_u32(std::string_view key) const {
  return get_optional<std::uint32_t>(key, json::as_u32);
}

Decoded<Json> parse_arguments(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Json::object();
  if (!json::nesting_within_limit(text))
    return std::unexpected(BridgeError{"arguments illisibles : plus de " + std::to_string(json::kMaxNesting) +
                                       " niveaux imbriqués"});
  // One set of keys per open object; a repeated key marks the whole text as refused.
  std::vector<std::set<std::string>> open_objects;
  bool repeated_key = false;
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: open_objects.emplace_back(); break;
      case Json::parse_event_t::object_end:
        if (!open_objects.empty()) open_objects.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!open_objects.empty() && parsed.is_string() &&
            !open_objects.back().insert(parsed.get_ref<const std::string&>()).second)
          repeated_key = true;
        break;
      default: break;
    }
    return true;
  };
  Json value = Json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::unexpected(BridgeError{"arguments illisibles : JSON invalide"});
  if (repeated_key) return std::unexpected(BridgeError{"arguments illisibles : clé en double"});
  if (!value.is_object()) return std::unexpected(BridgeError{"arguments illisibles : un objet JSON est attendu"});
  return value;
}

}  // namespace clarova::app
