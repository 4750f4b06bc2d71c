#include "engine/rules/profiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/rules/categories.hpp"

namespace clarova {
namespace {

Rule personal(std::string id, std::string category, bool enabled) {
  return Rule{id, "Règle " + id, enabled, 5, true, {ExtensionIs{{"x"}}}, std::move(category), false};
}

TEST(ProfileTable, SixProfilesInOrderWithTheirCategories) {
  struct Row {
    const char* id;
    const char* label;
    std::vector<std::string> categories;
  };
  const Row rows[] = {
      {"complet", "Rangement complet",
       {"documents", "pdf", "images", "captures", "videos", "audio", "archives", "installateurs", "code", "travail",
        "personnel", "administratif"}},
      {"personnel", "Personnel", {"images", "captures", "videos", "audio", "documents", "personnel"}},
      {"professionnel", "Professionnel", {"travail", "administratif", "documents", "pdf", "archives"}},
      {"photos", "Photos", {"images", "captures"}},
      {"developpement", "Développement", {"code", "archives", "installateurs", "documents"}},
      {"administratif", "Administratif", {"administratif", "pdf", "documents"}},
  };
  const auto& table = profile_table();
  ASSERT_EQ(table.size(), std::size(rows));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].id, rows[i].id);
    EXPECT_EQ(table[i].label, rows[i].label);
    EXPECT_EQ(table[i].categories, rows[i].categories) << rows[i].id;
    EXPECT_EQ(find_profile(rows[i].id), &table[i]);
    // Every category named is a category of the table, never the fallback.
    for (const std::string& category : table[i].categories) {
      EXPECT_NE(find_category(category), nullptr) << category;
      EXPECT_NE(category, fallback_category);
    }
  }
  EXPECT_EQ(to_json(table[3]).dump(),
            R"({"id":"photos","label":"Photos","description":"Images et captures d'écran uniquement.",)"
            R"("categories":["images","captures"]})");
  EXPECT_EQ(table[0].description, "Toutes les catégories, le réglage d'origine.");
  EXPECT_EQ(table[5].description, "Factures, impôts, attestations et PDF.");
  EXPECT_EQ(find_profile("Photos"), nullptr);  // exact comparison
}

TEST(ApplyProfile, EnablesExactlyTheRulesOfItsCategoriesAndKeepsTheRest) {
  std::vector<Rule> rules = builtin_rules();
  rules.push_back(personal("mes-photos", "images", false));
  rules.push_back(personal("mes-plans", "travail", true));
  rules.push_back(personal("vrac", "a-classer", true));
  rules.push_back(personal("autre", "Images", true));  // not the same text as "images"

  for (const Profile& profile : profile_table()) {
    auto applied = apply_profile(rules, profile.id);
    ASSERT_TRUE(applied) << profile.id;
    ASSERT_EQ(applied->size(), rules.size());
    for (std::size_t i = 0; i < rules.size(); ++i) {
      const bool kept = std::ranges::find(profile.categories, rules[i].category) != profile.categories.end();
      EXPECT_EQ((*applied)[i].enabled, kept) << profile.id << " " << rules[i].id;
      Rule unchanged = (*applied)[i];
      unchanged.enabled = rules[i].enabled;
      EXPECT_EQ(unchanged, rules[i]) << "only enabled changes";
    }
  }

  const auto photos = apply_profile(rules, "photos").value();
  std::vector<std::string> enabled;
  for (const Rule& rule : photos)
    if (rule.enabled) enabled.push_back(rule.id);
  EXPECT_EQ(enabled, (std::vector<std::string>{"builtin-captures", "builtin-images", "mes-photos"}));
  const auto complete = apply_profile(rules, "complet").value();
  EXPECT_FALSE(complete[complete.size() - 2].enabled);  // "vrac", category a-classer
  EXPECT_TRUE(complete[complete.size() - 3].enabled);   // "mes-plans", travail
}

TEST(ApplyProfile, UnknownProfileIsRefused) {
  for (const char* id : {"", "inconnu", "PHOTOS", " photos"}) {
    EXPECT_EQ(apply_profile(builtin_rules(), id).error(), EngineError::invalid("profil inconnu")) << id;
  }
}

}  // namespace
}  // namespace clarova
