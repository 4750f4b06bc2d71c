// Classification rules: the Rule record, its JSON form, and the evaluation that gives a
// scanned entry its category. Enabled rules are tried by ascending priority (ties keep
// list order); the first whose conditions hold gives its category and id, and an entry
// no rule claims is "a-classer". Names, keywords, patterns, extensions, MIME types and
// paths are compared in text::fold_for_compare form (NFC, then full lower case).
// A RuleSet is immutable once built and may be shared between threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/records/records.hpp"
#include "engine/rules/condition.hpp"

namespace clarova {

struct Rule {
  std::string id;
  std::string name;
  bool enabled = true;
  std::int32_t priority = 0;
  bool match_all = false;             // true: every condition must hold; false: one suffices
  std::vector<Condition> conditions;  // empty: the rule never matches
  std::string category;
  bool builtin = false;

  bool operator==(const Rule&) const = default;
};

// The outcome of classifying one entry.
struct Classification {
  std::string category;
  std::optional<std::string> matched_rule;  // id of the rule that matched, if any

  bool operator==(const Classification&) const = default;
};

// Members in declaration order.
Json to_json(const Rule& rule);
Json to_json(const std::vector<Rule>& rules);
// Every member is required; unknown members are ignored; an unknown condition type or
// entry kind is refused. Errors are Invalid and name the member concerned.
Result<Rule> rule_from_json(const Json& json);
// A JSON array of rules, in order; one bad rule refuses the whole array, and the error
// also gives the rule's position ("(dans « [2] »)", "(dans « [2].conditions[0] »)").
Result<std::vector<Rule>> rules_from_json(const Json& json);

// A rule list prepared once for many entries: enabled rules only, stably sorted by
// priority, with every compared value already folded.
class RuleSet {
 public:
  explicit RuleSet(const std::vector<Rule>& rules);
  ~RuleSet();
  RuleSet(RuleSet&&) noexcept;
  RuleSet& operator=(RuleSet&&) noexcept;
  RuleSet(const RuleSet&);
  RuleSet& operator=(const RuleSet&);

  // `instant` is the scan instant in ms since the epoch, the reference of date conditions.
  Classification classify(const ScanEntry& entry, std::int64_t instant) const;

 private:
  struct PreparedRule;
  std::vector<PreparedRule> rules_;
};

// One-off form of RuleSet(rules).classify(entry, instant).
Classification classify_entry(const ScanEntry& entry, const std::vector<Rule>& rules, std::int64_t instant);

}  // namespace clarova
