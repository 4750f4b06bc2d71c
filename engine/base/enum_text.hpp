// The one way an enumeration has a text: a table of (value, text) pairs, declared once
// beside the enumeration's other code, read in both directions. Writing a value absent
// from the table gives the caller's fallback; reading a text absent from it gives nothing
// (or, from JSON, an Invalid error naming the member), so a value always reads back as
// itself.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/base/error.hpp"
#include "engine/base/json.hpp"

namespace clarova {

template <class Enum, std::size_t N>
using EnumTexts = std::array<std::pair<Enum, std::string_view>, N>;

template <class Enum, std::size_t N>
constexpr std::string_view text_of(const EnumTexts<Enum, N>& table, Enum value, std::string_view fallback) {
  for (const auto& [candidate, text] : table)
    if (candidate == value) return text;
  return fallback;
}

template <class Enum, std::size_t N>
constexpr std::optional<Enum> value_of(const EnumTexts<Enum, N>& table, std::string_view text) {
  for (const auto& [value, candidate] : table)
    if (candidate == text) return value;
  return std::nullopt;
}

// The value whose text is the JSON string `value` of `member`.
template <class Enum, std::size_t N>
Result<Enum> enum_from_json(const EnumTexts<Enum, N>& table, const Json& value, std::string_view member) {
  auto text = json::as_string(value, member);
  if (!text) return fail(text.error());
  if (auto found = value_of(table, *text)) return *found;
  return fail(json::unknown_value_error(member, *text));
}

}  // namespace clarova
