// Condition: one test of a classification rule on a scanned entry, a closed union of ten
// variants. In JSON a condition is an object whose member "type" names the variant
// ("extension", "name-matches", ...), followed by the variant's single member. Values are
// kept exactly as the user wrote them; case folding happens when a rule list is prepared
// for evaluation (see RuleSet in engine/rules.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/records/records.hpp"

namespace clarova {

// The entry has an extension equal to one of `values` (leading dots of a value ignored).
struct ExtensionIs {
  std::vector<std::string> values;
  bool operator==(const ExtensionIs&) const = default;
};
// The entry has a MIME type that starts with `value`.
struct MimeStartsWith {
  std::string value;
  bool operator==(const MimeStartsWith&) const = default;
};
// The whole file name contains one of `values`.
struct NameContains {
  std::vector<std::string> values;
  bool operator==(const NameContains&) const = default;
};
// The whole file name matches the wildcard `pattern` ("?" one character, "*" any run).
struct NameMatches {
  std::string pattern;
  bool operator==(const NameMatches&) const = default;
};
// The entry's date is known and more than `days` days before the scan instant.
struct OlderThanDays {
  std::uint32_t days = 0;
  bool operator==(const OlderThanDays&) const = default;
};
// The entry's date is known and at most `days` days before the scan instant.
struct NewerThanDays {
  std::uint32_t days = 0;
  bool operator==(const NewerThanDays&) const = default;
};
// The entry's size is strictly greater than `bytes`.
struct LargerThanBytes {
  std::uint64_t bytes = 0;
  bool operator==(const LargerThanBytes&) const = default;
};
// The entry's size is strictly smaller than `bytes`.
struct SmallerThanBytes {
  std::uint64_t bytes = 0;
  bool operator==(const SmallerThanBytes&) const = default;
};
// The entry's full path contains `value`.
struct PathContains {
  std::string value;
  bool operator==(const PathContains&) const = default;
};
// The entry is of kind `kind`.
struct KindIs {
  EntryKind kind = EntryKind::File;
  bool operator==(const KindIs&) const = default;
};

using Condition = std::variant<ExtensionIs, MimeStartsWith, NameContains, NameMatches, OlderThanDays, NewerThanDays,
                               LargerThanBytes, SmallerThanBytes, PathContains, KindIs>;

// The "type" text of the condition's variant.
std::string_view condition_type(const Condition& condition);

// {"type": ..., <member>: ...}.
Json to_json(const Condition& condition);
// Refuses a missing or unknown "type" and a missing or mistyped variant member with an
// Invalid error naming the member; other members are ignored.
Result<Condition> condition_from_json(const Json& json);

}  // namespace clarova
