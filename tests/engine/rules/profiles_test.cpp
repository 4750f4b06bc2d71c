// The six tidying profiles and the rules each one switches on and off.
#include "engine/rules/profiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/rules/categories.hpp"

namespace clarova {
namespace {

Rule personal(std::string id, std::string category, bool enabled) {
  // The id is copied because it is used twice, for the id and inside the name; the category is
  // used once and can be moved. The last member, false, marks the rule as not built in.
  return Rule{id, "Règle " + id, enabled, 5, true, {ExtensionIs{{"x"}}}, std::move(category), false};
}

TEST(ProfileTable, SixProfilesInOrderWithTheirCategories) {
  struct Row {
    const char* id;
    const char* label;
    const char* description;
    std::vector<std::string> categories;
  };
  const Row rows[] = {
      {"complet",
       "Rangement complet",
       "Toutes les catégories, le réglage d'origine.",
       {"documents", "pdf", "images", "captures", "videos", "audio", "archives", "installateurs", "code", "travail",
        "personnel", "administratif"}},
      {"personnel",
       "Personnel",
       "Photos, vidéos, musique et documents du quotidien.",
       {"images", "captures", "videos", "audio", "documents", "personnel"}},
      {"professionnel",
       "Professionnel",
       "Documents de travail, administratif et PDF.",
       {"travail", "administratif", "documents", "pdf", "archives"}},
      {"photos", "Photos", "Images et captures d'écran uniquement.", {"images", "captures"}},
      {"developpement",
       "Développement",
       "Code, archives et installateurs.",
       {"code", "archives", "installateurs", "documents"}},
      {"administratif",
       "Administratif",
       "Factures, impôts, attestations et PDF.",
       {"administratif", "pdf", "documents"}},
  };
  const auto& table = profile_table();
  // The loop below indexes both lists together, so a differing size has to stop the test first.
  ASSERT_EQ(table.size(), std::size(rows));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].id, rows[i].id);
    EXPECT_EQ(table[i].label, rows[i].label);
    EXPECT_EQ(table[i].description, rows[i].description) << rows[i].id;
    EXPECT_EQ(table[i].categories, rows[i].categories) << rows[i].id;
    // The addresses are compared: find_profile returns a pointer to the row inside the table, not
    // to a copy.
    EXPECT_EQ(find_profile(rows[i].id), &table[i]);
    // Every category named is a category of the table, never the fallback.
    for (const std::string& category : table[i].categories) {
      EXPECT_NE(find_category(category), nullptr) << category;
      // Even "complet" names twelve of the thirteen categories, leaving out "a-classer".
      EXPECT_NE(category, fallback_category);
    }
  }
  EXPECT_EQ(to_json(table[3]).dump(),
            R"({"id":"photos","label":"Photos","description":"Images et captures d'écran uniquement.",)"
            R"("categories":["images","captures"]})");
  // Exact comparison: no other text finds a profile.
  for (const char* id : {"", "inconnu", "Photos", "PHOTOS", " photos"}) EXPECT_EQ(find_profile(id), nullptr) << id;
}

TEST(WithProfile, EnablesExactlyTheRulesOfItsCategoriesAndKeepsTheRest) {
  std::vector<Rule> rules = builtin_rules();
  // This rule starts switched off and the next three switched on, so the loop sees a profile
  // change the switch in both directions.
  rules.push_back(personal("mes-photos", "images", false));
  rules.push_back(personal("mes-plans", "travail", true));
  rules.push_back(personal("vrac", "a-classer", true));
  rules.push_back(personal("autre", "Images", true));  // not the same text as "images"

  for (const Profile& profile : profile_table()) {
    // The result is a new list and the starting rules stay as they were, so each profile is
    // applied to the same state and not on top of the previous one.
    const auto applied = with_profile(rules, profile);
    ASSERT_EQ(applied.size(), rules.size());
    for (std::size_t i = 0; i < rules.size(); ++i) {
      // The category alone decides; the switch's earlier position plays no part. "autre" therefore
      // goes off under every profile, its "Images" being a different text from "images".
      const bool kept = std::ranges::find(profile.categories, rules[i].category) != profile.categories.end();
      EXPECT_EQ(applied[i].enabled, kept) << profile.id << " " << rules[i].id;
      Rule unchanged = applied[i];
      // Putting the old switch back and comparing whole rules catches a change in any other member
      // without naming them one by one.
      unchanged.enabled = rules[i].enabled;
      EXPECT_EQ(unchanged, rules[i]) << "only enabled changes";
    }
  }

  const Profile* photos_profile = find_profile("photos");
  const Profile* complete_profile = find_profile("complet");
  ASSERT_NE(photos_profile, nullptr);
  ASSERT_NE(complete_profile, nullptr);
  const auto photos = with_profile(rules, *photos_profile);
  std::vector<std::string> enabled;
  for (const Rule& rule : photos)
    if (rule.enabled) enabled.push_back(rule.id);
  // The order is that of the input list, so the personal rule comes after the built-in ones
  // although its priority, 5, is lower than theirs.
  EXPECT_EQ(enabled, (std::vector<std::string>{"builtin-captures", "builtin-images", "mes-photos"}));
  const auto complete = with_profile(rules, *complete_profile);
  // Counted from the end, the personal rules are "autre" (1), "vrac" (2) and "mes-plans" (3).
  // Appending another rule above shifts these positions.
  EXPECT_FALSE(complete[complete.size() - 2].enabled);  // "vrac", category a-classer
  EXPECT_TRUE(complete[complete.size() - 3].enabled);   // "mes-plans", travail
}

}  // namespace
}  // namespace clarova
