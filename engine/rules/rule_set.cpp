// Evaluation of a prepared rule list. Every rule value is folded once when the RuleSet is
// built; each entry's name, extension, MIME type and path are folded at most once per
// classification, and only when a condition asks for them.
#include <algorithm>
#include <limits>

#include "engine/base/text.hpp"
#include "engine/base/wildcard.hpp"
#include "engine/rules/categories.hpp"
#include "engine/rules/rules.hpp"

namespace clarova {
namespace {

// Ages and spans are both kept in 64-bit milliseconds: 30 days gives 2,592,000,000, already more
// than a signed 32-bit integer can hold.
constexpr std::int64_t ms_per_day = 86'400'000;

struct FoldedExtensions {
  std::vector<std::string> values;  // leading dots removed
};
// Holds the same single string as FoldedPathPart but stays a separate type, because holds picks
// the test by type: a prefix test here, a substring test there.
struct FoldedMimePrefix {
  std::string value;
};
struct FoldedNameKeywords {
  std::vector<std::string> values;
};
struct FoldedNamePattern {
  std::u32string pattern;
};
struct OlderThanMs {
  std::int64_t span;
};
struct NewerThanMs {
  std::int64_t span;
};
struct FoldedPathPart {
  std::string value;
};

using PreparedCondition =
    std::variant<FoldedExtensions, FoldedMimePrefix, FoldedNameKeywords, FoldedNamePattern, OlderThanMs, NewerThanMs,
                 LargerThanBytes, SmallerThanBytes, FoldedPathPart, KindIs>;

std::vector<std::string> fold_all(const std::vector<std::string>& values) {
  std::vector<std::string> folded;
  folded.reserve(values.size());
  for (const std::string& value : values) folded.push_back(text::fold_for_compare(value));
  return folded;
}

// Only the leading run of dots goes: ".tar.gz" becomes "tar.gz". For a value made of dots alone
// the search gives npos, which min turns into the full length, so the result is empty.
std::string without_leading_dots(std::string value) {
  value.erase(0, std::min(value.find_first_not_of('.'), value.size()));
  return value;
}

// Runs once per condition while the RuleSet is built. The result owns its data, so the source
// rules may go away afterwards. A condition type that has no branch here and is not listed in
// PreparedCondition fails to compile at the last return.
PreparedCondition prepare(const Condition& condition) {
  return std::visit(
      [](const auto& c) -> PreparedCondition {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, ExtensionIs>) {
          FoldedExtensions folded{fold_all(c.values)};
          for (std::string& value : folded.values) value = without_leading_dots(std::move(value));
          return folded;
        } else if constexpr (std::is_same_v<T, MimeStartsWith>) {
          return FoldedMimePrefix{text::fold_for_compare(c.value)};
        } else if constexpr (std::is_same_v<T, NameContains>) {
          return FoldedNameKeywords{fold_all(c.values)};
        } else if constexpr (std::is_same_v<T, NameMatches>) {
          // Folded as text first, then split into code points: the same two steps name_code_points
          // applies to the entry, so both sides are in the same form.
          return FoldedNamePattern{text::to_code_points(text::fold_for_compare(c.pattern))};
        } else if constexpr (std::is_same_v<T, OlderThanDays>) {
          return OlderThanMs{static_cast<std::int64_t>(c.days) * ms_per_day};
        } else if constexpr (std::is_same_v<T, NewerThanDays>) {
          return NewerThanMs{static_cast<std::int64_t>(c.days) * ms_per_day};
        } else if constexpr (std::is_same_v<T, PathContains>) {
          return FoldedPathPart{text::fold_for_compare(c.value)};
        } else {
          return c;  // sizes and kind need no preparation
        }
      },
      condition);
}

// One entry seen through the comparison form, each part folded on first use.
class FoldedEntry {
 public:
  // Keeps a reference, so the entry must outlive this object. The getters fill caches and are
  // therefore not const; classify makes one object per call, which keeps those caches out of the
  // shared RuleSet.
  FoldedEntry(const ScanEntry& entry, std::int64_t instant) : entry_(entry), instant_(instant) {}

  const ScanEntry& raw() const { return entry_; }

  const std::string& name() {
    if (!name_) name_ = text::fold_for_compare(entry_.name);
    return *name_;
  }
  const std::u32string& name_code_points() {
    // Goes through name(), so a keyword condition and a pattern condition on the same entry share
    // one folding.
    if (!name_code_points_) name_code_points_ = text::to_code_points(name());
    return *name_code_points_;
  }
  const std::string& path() {
    if (!path_) path_ = text::fold_for_compare(entry_.path);
    return *path_;
  }
  // Null when the entry has no extension / no MIME type.
  const std::string* extension() {
    if (!entry_.extension) return nullptr;
    // Dots are removed on the rule side only; the entry's extension is folded just as the scan
    // recorded it.
    if (!extension_) extension_ = text::fold_for_compare(*entry_.extension);
    return &*extension_;
  }
  const std::string* mime() {
    if (!entry_.mime) return nullptr;
    if (!mime_) mime_ = text::fold_for_compare(*entry_.mime);
    return &*mime_;
  }

  // Milliseconds from the entry's date to the scan instant (negative for a date in the
  // future), or nothing when the date is unknown.
  std::optional<std::int64_t> age_ms() const {
    // Zero and negative dates count as unknown, and then neither date condition holds.
    if (entry_.modified_ms < 1) return std::nullopt;
    std::int64_t age = 0;
    // With modified_ms >= 1 only a negative overflow is possible: a date far ahead.
    if (__builtin_sub_overflow(instant_, entry_.modified_ms, &age)) return std::numeric_limits<std::int64_t>::min();
    return age;
  }

 private:
  const ScanEntry& entry_;
  std::int64_t instant_;
  std::optional<std::string> name_;
  std::optional<std::u32string> name_code_points_;
  std::optional<std::string> path_;
  std::optional<std::string> extension_;
  std::optional<std::string> mime_;
};

// An empty list gives false, while an empty keyword is found in any text and gives true. Both
// sides must already be folded.
bool contains_any(const std::string& haystack, const std::vector<std::string>& needles) {
  return std::ranges::any_of(needles, [&](const std::string& n) { return haystack.find(n) != std::string::npos; });
}

bool holds(const PreparedCondition& condition, FoldedEntry& entry) {
  return std::visit(
      [&entry](const auto& c) -> bool {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, FoldedExtensions>) {
          const std::string* extension = entry.extension();
          // The whole extension must be equal: the value "gz" matches "gz" but not "tgz".
          return extension != nullptr && std::ranges::find(c.values, *extension) != c.values.end();
        } else if constexpr (std::is_same_v<T, FoldedMimePrefix>) {
          const std::string* mime = entry.mime();
          return mime != nullptr && mime->starts_with(c.value);
        } else if constexpr (std::is_same_v<T, FoldedNameKeywords>) {
          return contains_any(entry.name(), c.values);
        } else if constexpr (std::is_same_v<T, FoldedNamePattern>) {
          return wildcard_matches(c.pattern, entry.name_code_points());
        } else if constexpr (std::is_same_v<T, OlderThanMs>) {
          const auto age = entry.age_ms();
          // Strict here and inclusive for NewerThanMs, so with equal spans exactly one of the two
          // holds for a dated entry. With one day, an age of 86,400,000 ms is still newer and
          // 86,400,001 is older.
          return age && c.span < *age;
        } else if constexpr (std::is_same_v<T, NewerThanMs>) {
          const auto age = entry.age_ms();
          return age && c.span >= *age;
        } else if constexpr (std::is_same_v<T, LargerThanBytes>) {
          // Both size tests are strict: an entry of exactly c.bytes is neither larger nor smaller.
          return entry.raw().size > c.bytes;
        } else if constexpr (std::is_same_v<T, SmallerThanBytes>) {
          return entry.raw().size < c.bytes;
        } else if constexpr (std::is_same_v<T, FoldedPathPart>) {
          return entry.path().find(c.value) != std::string::npos;
        } else {
          // Stops the build when a type is added to PreparedCondition without its own test above.
          static_assert(std::is_same_v<T, KindIs>, "every prepared condition is evaluated");
          return entry.raw().kind == c.kind;
        }
      },
      condition);
}

}  // namespace

// Priority and the enabled flag are not kept, since the constructor has already used them to order
// and filter the list.
struct RuleSet::PreparedRule {
  std::string id;
  std::string category;
  bool match_all = false;
  std::vector<PreparedCondition> conditions;
};

RuleSet::RuleSet(const std::vector<Rule>& rules) {
  // Pointers are sorted instead of copies of the rules; they point into the caller's list and are
  // used only during construction.
  std::vector<const Rule*> enabled;
  for (const Rule& rule : rules)
    if (rule.enabled) enabled.push_back(&rule);
  // Stability keeps list order among equals: A, B, C with priorities 20, 10, 10 are tried as B, C,
  // A.
  std::ranges::stable_sort(enabled, std::ranges::less{}, [](const Rule* rule) { return rule->priority; });

  rules_.reserve(enabled.size());
  for (const Rule* rule : enabled) {
    // Needed for match_all rules: all_of over no conditions is true, so such a rule would
    // otherwise claim every entry that reaches it.
    if (rule->conditions.empty()) continue;  // never matches
    PreparedRule prepared{rule->id, rule->category, rule->match_all, {}};
    prepared.conditions.reserve(rule->conditions.size());
    for (const Condition& condition : rule->conditions) prepared.conditions.push_back(prepare(condition));
    rules_.push_back(std::move(prepared));
  }
}

// These members are defaulted here, after PreparedRule is complete, because the header only
// declares that type and a vector of it cannot be destroyed or copied there.
RuleSet::~RuleSet() = default;
RuleSet::RuleSet(RuleSet&&) noexcept = default;
RuleSet& RuleSet::operator=(RuleSet&&) noexcept = default;
RuleSet::RuleSet(const RuleSet&) = default;
RuleSet& RuleSet::operator=(const RuleSet&) = default;

Classification RuleSet::classify(const ScanEntry& entry, std::int64_t instant) const {
  FoldedEntry folded(entry, instant);
  // The one FoldedEntry is captured by reference, so a part folded for one rule is reused by the
  // rules after it.
  const auto holds_here = [&folded](const PreparedCondition& c) { return holds(c, folded); };
  // rules_ is already in the order to try, so the first match ends the search. all_of and any_of
  // also stop early, leaving parts that no evaluated condition asked for unfolded.
  for (const PreparedRule& rule : rules_) {
    const bool matched = rule.match_all ? std::ranges::all_of(rule.conditions, holds_here)
                                        : std::ranges::any_of(rule.conditions, holds_here);
    if (matched) return {rule.category, rule.id};
  }
  return {std::string(fallback_category), std::nullopt};
}

// Prepares the whole list again on each call; for many entries, build one RuleSet and call
// classify on it.
Classification classify_entry(const ScanEntry& entry, const std::vector<Rule>& rules, std::int64_t instant) {
  return RuleSet(rules).classify(entry, instant);
}

}  // namespace clarova
