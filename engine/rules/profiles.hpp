// Tidying profiles: a fixed table of six named sets of categories. Applying a profile
// switches every rule, built-in or personal, on when its category is in the set and off
// otherwise; nothing else of a rule changes, and the profile itself is not remembered.
// Pure functions, any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/rules/rules.hpp"

namespace clarova {

struct Profile {
  std::string id;
  std::string label;
  std::string description;
  std::vector<std::string> categories;  // category keys whose rules stay enabled

  bool operator==(const Profile&) const = default;
};

// {"id", "label", "description", "categories"} in that order.
Json to_json(const Profile& profile);

// The six profiles, in display order, "complet" first.
const std::vector<Profile>& profile_table();
// The profile whose id is exactly `id`, or nullptr.
const Profile* find_profile(std::string_view id);

// `rules` with `enabled` set to whether each rule's category is one of the profile's
// (exact text comparison); order and every other member are kept.
std::vector<Rule> with_profile(std::vector<Rule> rules, const Profile& profile);

}  // namespace clarova
