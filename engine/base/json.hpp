// Reading JSON members without exceptions. Every failure is an Invalid error whose
// detail names the member concerned, so a caller can tell the user what was wrong.
// Writers use Json (nlohmann::ordered_json) directly: members keep insertion order.
// Every JSON text from outside is read through parse (or, for a command's arguments,
// after nesting_within_limit): text nested deeper than kMaxNesting is refused before
// the reader, whose values are copied and freed recursively, ever sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"

namespace clarova::json {

// How many arrays and objects may lie inside one another in a JSON text.
inline constexpr std::size_t kMaxNesting = 512;

// True when no array or object of `text` lies more than kMaxNesting levels deep.
// Brackets inside strings (escapes included) do not count; the syntax is not checked,
// and the scan itself never recurses.
bool nesting_within_limit(std::string_view text);

// Parses text; a syntax error or nesting beyond kMaxNesting becomes Invalid.
Result<Json> parse(std::string_view text);

// Why a text was refused by parse_checked (or not read by TextDocument::parse).
enum class ParseFault {
  TooDeep,      // nested deeper than kMaxNesting
  Syntax,       // not JSON (for the fast reader: not JSON it reads, see TextDocument)
  RepeatedKey,  // a key given twice inside one object, at any depth
};
struct ParseFailure {
  ParseFault fault;
  std::string key;  // the repeated key, for RepeatedKey

  // The Invalid error telling the user: "JSON illisible…".
  EngineError error() const;
};

// Parses text as parse does, refusing also a key repeated inside one object (parse keeps
// the last value): the reading of every text whose readers must not be fooled by a
// member given twice. Faults are checked in the order nesting, syntax, repeated key.
std::expected<Json, ParseFailure> parse_checked(std::string_view text);

// Serialises without ever throwing: text that is not valid UTF-8 (a path made of raw
// bytes) is written with U+FFFD in place of the invalid bytes. indent -1 = compact.
std::string dump(const Json& value, int indent = -1);

EngineError missing_error(std::string_view member);
EngineError type_error(std::string_view member, std::string_view expected);
EngineError unknown_value_error(std::string_view member, std::string_view value);

// The member, which must be present and not null.
Result<const Json*> require(const Json& object, std::string_view member);
// The member, or nullptr when it is absent or null.
const Json* optional(const Json& object, std::string_view member);

// Value readers: `member` names the value in error texts.
Result<std::string> as_string(const Json& value, std::string_view member);
Result<std::uint64_t> as_u64(const Json& value, std::string_view member);
Result<std::int64_t> as_i64(const Json& value, std::string_view member);
Result<std::uint32_t> as_u32(const Json& value, std::string_view member);
Result<std::int32_t> as_i32(const Json& value, std::string_view member);
Result<bool> as_bool(const Json& value, std::string_view member);
Result<std::vector<std::string>> as_string_array(const Json& value, std::string_view member);

// Member readers: required ones fail when the member is absent or null.
Result<std::string> get_string(const Json& object, std::string_view member);
Result<std::uint64_t> get_u64(const Json& object, std::string_view member);
Result<std::int64_t> get_i64(const Json& object, std::string_view member);
Result<std::uint32_t> get_u32(const Json& object, std::string_view member);
Result<std::int32_t> get_i32(const Json& object, std::string_view member);
Result<bool> get_bool(const Json& object, std::string_view member);
Result<std::vector<std::string>> get_string_array(const Json& object, std::string_view member);

Result<std::optional<std::string>> get_optional_string(const Json& object, std::string_view member);
Result<std::optional<std::uint64_t>> get_optional_u64(const Json& object, std::string_view member);
Result<std::optional<std::int64_t>> get_optional_i64(const Json& object, std::string_view member);
Result<std::optional<std::uint32_t>> get_optional_u32(const Json& object, std::string_view member);

// A JSON value for an optional: null when absent.
template <class T>
Json or_null(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace clarova::json
