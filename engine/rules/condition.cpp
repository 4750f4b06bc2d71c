// A rule condition as JSON: its "type" text and its single member, for each variant.
#include "engine/rules/condition.hpp"

#include <array>
#include <type_traits>

#include "engine/base/json.hpp"

namespace clarova {
namespace {

// In the order of the Condition alternatives.
constexpr std::array<std::string_view, std::variant_size_v<Condition>> type_texts{
    "extension",       "mime-starts-with",  "name-contains",      "name-matches",  "older-than-days",
    "newer-than-days", "larger-than-bytes", "smaller-than-bytes", "path-contains", "kind-is",
};

// Translates conditions between the variant and JSON in both directions. Writing takes the type
// text from the alternative's index and lets a visitor add the member; reading compares the type
// text, fetches the member with a typed getter and passes the result through wrap, which builds
// the alternative or forwards the error unchanged. A new alternative therefore needs a text at the
// same position in type_texts, a branch in the visitor and a comparison in the reader.
template <class Variant, class Value>
Result<Condition> wrap(Result<Value> value) {
  if (!value) return fail(value.error());
  // Brace initialization refuses narrowing, so pairing a 32-bit variant with the 64-bit getter is
  // a compile error.
  return Condition(Variant{std::move(*value)});
}

}  // namespace

// The view points at a string literal, so it outlives the condition.
std::string_view condition_type(const Condition& condition) { return type_texts[condition.index()]; }

Json to_json(const Condition& condition) {
  Json json = Json::object();
  json["type"] = condition_type(condition);
  std::visit(
      [&json](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        // The tests must be if constexpr: each alternative has only its own member, and a plain if
        // would not compile. The closing static_assert depends on T, so it fires only when an
        // alternative has no branch.
        if constexpr (std::is_same_v<T, ExtensionIs> || std::is_same_v<T, NameContains>) json["values"] = c.values;
        else if constexpr (std::is_same_v<T, MimeStartsWith> || std::is_same_v<T, PathContains>)
          json["value"] = c.value;
        else if constexpr (std::is_same_v<T, NameMatches>) json["pattern"] = c.pattern;
        else if constexpr (std::is_same_v<T, OlderThanDays> || std::is_same_v<T, NewerThanDays>) json["days"] = c.days;
        else if constexpr (std::is_same_v<T, LargerThanBytes> || std::is_same_v<T, SmallerThanBytes>)
          json["bytes"] = c.bytes;
        else if constexpr (std::is_same_v<T, KindIs>) json["kind"] = to_text(c.kind);
        else static_assert(!sizeof(T), "every condition variant is written");
      },
      condition);
  return json;
}

Result<Condition> condition_from_json(const Json& json) {
  // The message names "conditions" because the value refused here is an element of that list.
  if (!json.is_object()) return fail(json::type_error("conditions", "un tableau d'objets"));
  auto type = json::get_string(json, "type");
  if (!type) return fail(type.error());

  // For example, {"type": "older-than-days", "days": 30} goes through get_u32 and becomes
  // OlderThanDays{30}.
  if (*type == "extension") return wrap<ExtensionIs>(json::get_string_array(json, "values"));
  if (*type == "mime-starts-with") return wrap<MimeStartsWith>(json::get_string(json, "value"));
  if (*type == "name-contains") return wrap<NameContains>(json::get_string_array(json, "values"));
  if (*type == "name-matches") return wrap<NameMatches>(json::get_string(json, "pattern"));
  if (*type == "older-than-days") return wrap<OlderThanDays>(json::get_u32(json, "days"));
  if (*type == "newer-than-days") return wrap<NewerThanDays>(json::get_u32(json, "days"));
  if (*type == "larger-than-bytes") return wrap<LargerThanBytes>(json::get_u64(json, "bytes"));
  if (*type == "smaller-than-bytes") return wrap<SmallerThanBytes>(json::get_u64(json, "bytes"));
  if (*type == "path-contains") return wrap<PathContains>(json::get_string(json, "value"));
  // Needs two steps, since the member is fetched raw first and then converted to an EntryKind, and
  // either step can fail.
  if (*type == "kind-is") {
    auto kind = json::require(json, "kind");
    if (!kind) return fail(kind.error());
    return wrap<KindIs>(entry_kind_from(**kind, "kind"));
  }
  return fail(json::unknown_value_error("type", *type));
}

}  // namespace clarova
