// The user's rule list as stored in the journal: one compact JSON array of rules under
// the setting "rules". Reading never fails and never repairs the stored text: whatever
// cannot be read as a rule list leaves the built-in rules in force. Call it from the
// thread that owns the journal connection.
#pragma once

#include <vector>

#include "engine/journal/journal.hpp"
#include "engine/rules/rules.hpp"

namespace clarova {

// The effective rule list: the stored list as stored (in order, complete, possibly
// empty), or the built-in rules when the setting is absent, the journal cannot read it,
// or its text is not a JSON array of valid rules.
std::vector<Rule> load_rules(Journal& journal);

}  // namespace clarova
