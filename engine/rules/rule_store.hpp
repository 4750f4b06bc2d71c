// The user's rule list as stored in the journal: one compact JSON array of rules under
// the setting "rules". Reading never fails and never repairs the stored text: whatever
// cannot be read as a rule list leaves the built-in rules in force. Every store replaces
// the whole value in one statement, so a reader sees the old list or the new one. Call
// these from the thread that owns the journal connection (the caller holds its lock).
#pragma once

#include <string>
#include <vector>

#include "engine/journal/journal.hpp"
#include "engine/rules/rules.hpp"

namespace clarova {

// The effective rule list: the stored list as stored (in order, complete, possibly
// empty), or the built-in rules when the setting is absent, the journal cannot read it,
// or its text is not a JSON array of valid rules.
std::vector<Rule> load_rules(Journal& journal);

// The stored form of `rules`: one JSON array without white space, members in
// declaration order, rules in list order.
std::string stored_rules_text(const std::vector<Rule>& rules);

// Replaces the stored list with `rules` exactly as given (no sorting, no check of ids,
// priorities or duplicates). A journal failure is its Db error.
Status store_rules(Journal& journal, const std::vector<Rule>& rules);

// Stores the built-in rules and answers them.
Result<std::vector<Rule>> reset_rules(Journal& journal);

}  // namespace clarova
