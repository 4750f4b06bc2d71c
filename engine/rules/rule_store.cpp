// The user's rule list under the setting "rules": read leniently, replaced whole, reset.
#include "engine/rules/rule_store.hpp"

#include <string_view>

#include "engine/base/json.hpp"
#include "engine/rules/categories.hpp"

namespace clarova {
namespace {

constexpr std::string_view rules_setting = "rules";

}  // namespace

std::vector<Rule> load_rules(Journal& journal) {
  auto stored = journal.get_setting(rules_setting);
  // The outer test catches a journal failure, the inner one an absent setting. A stored "[]"
  // passes both and is returned as an empty list, not replaced by the built-in rules.
  if (!stored || !*stored) return builtin_rules();
  auto parsed = json::parse(**stored);
  if (!parsed) return builtin_rules();
  auto rules = rules_from_json(*parsed);
  if (!rules) return builtin_rules();
  return std::move(*rules);
}

std::string stored_rules_text(const std::vector<Rule>& rules) { return json::dump(to_json(rules)); }

Status store_rules(Journal& journal, const std::vector<Rule>& rules) {
  return journal.set_setting(rules_setting, stored_rules_text(rules));
}

Result<std::vector<Rule>> reset_rules(Journal& journal) {
  std::vector<Rule> rules = builtin_rules();
  // The write comes first, so a failure returns its error instead of rules that were not stored.
  if (auto stored = store_rules(journal, rules); !stored) return fail(stored.error());
  return rules;
}

}  // namespace clarova
