// Reading JSON without exceptions: the nesting bound, the checked parse, member readers.
#include "engine/base/json.hpp"

#include <limits>
#include <set>

#include "engine/base/message.hpp"

namespace clarova::json {

// Turns JSON text into Json values and then into typed members, reporting refusals as values
// rather than exceptions. Both parse functions run this iterative scan first, then the library's
// parser, whose failure shows as a discarded value. On a parsed object, the get_ functions look
// the member up through require or optional and hand it to an as_ reader, which checks type and
// range before converting. The builders in between word the Invalid errors.
bool nesting_within_limit(std::string_view text) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;  // the escaped character, whatever it is, cannot end the string
      else if (c == '"') in_string = false;
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '[':
      case '{':
        // The level is counted before the comparison, so 512 open brackets pass and the 513th
        // stops the scan.
        if (++depth > kMaxNesting) return false;
        break;
      case ']':
      case '}':
        // A stray closing bracket must not wrap the unsigned count below zero; such text goes on
        // to the parser, which rejects it.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return true;
}

Result<Json> parse(std::string_view text) {
  if (!nesting_within_limit(text)) return fail(ParseFailure{ParseFault::TooDeep, {}}.error());
  // The nullptr is the callback slot: nothing watches the keys here, unlike in parse_checked.
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return fail(ParseFailure{ParseFault::Syntax, {}}.error());
  return value;
}

EngineError ParseFailure::error() const {
  switch (fault) {
    case ParseFault::TooDeep:
      return EngineError::invalid(fill("JSON illisible : plus de {} niveaux imbriqués", {std::to_string(kMaxNesting)}));
    case ParseFault::RepeatedKey:
      return EngineError::invalid(fill("JSON illisible : la clé « {} » est en double", {key}));
    case ParseFault::Syntax: break;
  }
  return EngineError::invalid("JSON illisible");
}

std::expected<Json, ParseFailure> parse_checked(std::string_view text) {
  if (!nesting_within_limit(text)) return std::unexpected(ParseFailure{ParseFault::TooDeep, {}});
  // One set of keys per open object; the first repeated key is kept for the error.
  std::vector<std::set<std::string, std::less<>>> open_objects;
  // Stays empty until a repetition is met; an optional is needed because "" is itself a valid key.
  std::optional<std::string> repeated;
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: open_objects.emplace_back(); break;
      case Json::parse_event_t::object_end:
        // Dropping the set with its object lets siblings reuse keys: [{"a":1},{"a":2}] is
        // accepted.
        if (!open_objects.empty()) open_objects.pop_back();
        break;
      case Json::parse_event_t::key:
        // The insertion fails when the innermost object already has the key: {"a":1,"a":2} is
        // refused, while {"a":{"a":1}} fills two separate sets. Testing repeated before inserting
        // keeps the first repetition found.
        if (!open_objects.empty() && parsed.is_string() && !repeated &&
            !open_objects.back().insert(parsed.get_ref<const std::string&>()).second)
          repeated = parsed.get<std::string>();
        break;
      default: break;
    }
    // Returning false would make the parser drop the value, so the callback only observes.
    return true;
  };
  Json value = Json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/false);
  // Tested before repeated, so a text that repeats a key and then breaks off is reported as
  // Syntax.
  if (value.is_discarded()) return std::unexpected(ParseFailure{ParseFault::Syntax, {}});
  if (repeated) return std::unexpected(ParseFailure{ParseFault::RepeatedKey, std::move(*repeated)});
  return value;
}

std::string dump(const Json& value, int indent) {
  // The replace handler matters: the library's default one throws on invalid UTF-8. The false
  // leaves non-ASCII characters unescaped.
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

EngineError missing_error(std::string_view member) {
  return EngineError::invalid(fill("JSON invalide : le membre « {} » manque", {member}));
}

EngineError type_error(std::string_view member, std::string_view expected) {
  return EngineError::invalid(fill("JSON invalide : le membre « {} » doit être {}", {member, expected}));
}

EngineError unknown_value_error(std::string_view member, std::string_view value) {
  // The sentence names the value first, so the arguments are passed in the reverse order of the
  // parameters.
  return EngineError::invalid(fill("JSON invalide : valeur « {} » inconnue pour « {} »", {value, member}));
}

// The pointer leads into `object`, which must outlive it and stay unmodified meanwhile.
Result<const Json*> require(const Json& object, std::string_view member) {
  const Json* value = optional(object, member);
  if (value == nullptr) return fail(missing_error(member));
  return value;
}

const Json* optional(const Json& object, std::string_view member) {
  // A value that is not an object counts as having no members, so through require it ends as a
  // missing member, not as a type error.
  if (!object.is_object()) return nullptr;
  auto it = object.find(member);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

Result<std::string> as_string(const Json& value, std::string_view member) {
  if (!value.is_string()) return fail(type_error(member, "un texte"));
  return value.get<std::string>();
}

Result<std::uint64_t> as_u64(const Json& value, std::string_view member) {
  // Parsed non-negative integers are stored as unsigned; the next test accepts those stored as
  // signed, such as a Json built from an int. A float like 1.0 is refused by both.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
    return static_cast<std::uint64_t>(value.get<std::int64_t>());
  return fail(type_error(member, "un entier positif"));
}

Result<std::int64_t> as_i64(const Json& value, std::string_view member) {
  // Must come first, because is_number_integer is also true for unsigned values, and the plain
  // conversion below has no range check: 9223372036854775808 would come out negative.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return fail(type_error(member, "un entier de 64 bits"));
    return static_cast<std::int64_t>(v);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return fail(type_error(member, "un entier"));
}

Result<std::uint32_t> as_u32(const Json& value, std::string_view member) {
  auto v = as_u64(value, member);
  if (!v) return fail(v.error());
  // 4294967295 passes and 4294967296 is refused; negative numbers and non-integers were already
  // refused by as_u64, with its own wording.
  if (*v > std::numeric_limits<std::uint32_t>::max()) return fail(type_error(member, "un entier de 32 bits"));
  return static_cast<std::uint32_t>(*v);
}

Result<std::int32_t> as_i32(const Json& value, std::string_view member) {
  auto v = as_i64(value, member);
  if (!v) return fail(v.error());
  // Both ends are checked before narrowing: 2147483648 and -2147483649 are refused rather than
  // wrapped.
  if (*v > std::numeric_limits<std::int32_t>::max() || *v < std::numeric_limits<std::int32_t>::min())
    return fail(type_error(member, "un entier de 32 bits"));
  return static_cast<std::int32_t>(*v);
}

Result<bool> as_bool(const Json& value, std::string_view member) {
  if (!value.is_boolean()) return fail(type_error(member, "un booléen"));
  return value.get<bool>();
}

Result<std::vector<std::string>> as_string_array(const Json& value, std::string_view member) {
  if (!value.is_array()) return fail(type_error(member, "un tableau de textes"));
  std::vector<std::string> out;
  out.reserve(value.size());
  for (const Json& item : value) {
    // One item of another type refuses the whole array, and the error names the member, not the
    // position. An empty array gives an empty vector.
    if (!item.is_string()) return fail(type_error(member, "un tableau de textes"));
    out.push_back(item.get<std::string>());
  }
  return out;
}

namespace {

// T cannot be deduced from the arguments, so callers spell it out, and it must match what `read`
// returns.
template <class T, class Reader>
Result<T> get_required(const Json& object, std::string_view member, Reader read) {
  auto value = require(object, member);
  if (!value) return fail(value.error());
  return read(**value, member);
}

// Absent and null succeed with an empty optional, but a present value that `read` refuses is still
// an error, so a mistyped member is not mistaken for a missing one.
template <class T, class Reader>
Result<std::optional<T>> get_opt(const Json& object, std::string_view member, Reader read) {
  const Json* value = optional(object, member);
  if (value == nullptr) return std::optional<T>();
  auto v = read(*value, member);
  if (!v) return fail(v.error());
  return std::optional<T>(std::move(*v));
}

}  // namespace

// For the member "n", {"n":null} gives the missing-member error and {"n":5} the type error.
Result<std::string> get_string(const Json& o, std::string_view m) { return get_required<std::string>(o, m, as_string); }
Result<std::uint64_t> get_u64(const Json& o, std::string_view m) { return get_required<std::uint64_t>(o, m, as_u64); }
Result<std::int64_t> get_i64(const Json& o, std::string_view m) { return get_required<std::int64_t>(o, m, as_i64); }
Result<std::uint32_t> get_u32(const Json& o, std::string_view m) { return get_required<std::uint32_t>(o, m, as_u32); }
Result<std::int32_t> get_i32(const Json& o, std::string_view m) { return get_required<std::int32_t>(o, m, as_i32); }
Result<bool> get_bool(const Json& o, std::string_view m) { return get_required<bool>(o, m, as_bool); }
Result<std::vector<std::string>> get_string_array(const Json& o, std::string_view m) {
  return get_required<std::vector<std::string>>(o, m, as_string_array);
}

// Here {"n":null} gives an empty optional, while {"n":5} still fails.
Result<std::optional<std::string>> get_optional_string(const Json& o, std::string_view m) {
  return get_opt<std::string>(o, m, as_string);
}
Result<std::optional<std::uint64_t>> get_optional_u64(const Json& o, std::string_view m) {
  return get_opt<std::uint64_t>(o, m, as_u64);
}
Result<std::optional<std::int64_t>> get_optional_i64(const Json& o, std::string_view m) {
  return get_opt<std::int64_t>(o, m, as_i64);
}
// The 32-bit limit holds here too: 4294967296 is an error, not an empty optional.
Result<std::optional<std::uint32_t>> get_optional_u32(const Json& o, std::string_view m) {
  return get_opt<std::uint32_t>(o, m, as_u32);
}

}  // namespace clarova::json
