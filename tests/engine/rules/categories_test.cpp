// The category table, the folder names in three languages, the built-in rules in order.
#include "engine/rules/categories.hpp"

#include <gtest/gtest.h>

#include "engine/base/text.hpp"

namespace clarova {
namespace {

// A regular file as the scan records it: extension after the last dot (not a leading
// one), in lower case.
ScanEntry file_named(const std::string& name) {
  // The name decides nearly everything here: "dump.tar.gz" gets the extension "gz" and "setup.EXE"
  // gets "exe", while "README" and ".gitignore" keep it empty, so no extension rule can take them.
  ScanEntry entry;
  entry.id = "1";
  entry.name = name;
  entry.parent = "/home/ana/Bureau";
  entry.path = entry.parent + "/" + name;
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && dot != 0) entry.extension = text::to_lower(name.substr(dot + 1));
  entry.size = 1000;
  // This is the same instant the classification test passes to classify as its second argument.
  // Change both together, or the entry is no longer of age zero.
  entry.modified_ms = 1'700'000'000'000;
  return entry;
}

TEST(CategoryTableTest, ThirteenRowsInOrderWithFallbackLast) {
  const auto& table = category_table();
  // The size check is an ASSERT because back() and table[3] below would be undefined on a shorter
  // table.
  ASSERT_EQ(table.size(), 13u);
  std::vector<std::string> ids;
  for (const CategoryInfo& row : table) ids.push_back(row.id);
  EXPECT_EQ(ids,
            (std::vector<std::string>{"documents", "pdf", "images", "captures", "videos", "audio", "archives",
                                      "installateurs", "code", "travail", "personnel", "administratif", "a-classer"}));
  // The four texts are id, label, folder and colour, in that order. Label and folder happen to be
  // equal for this row.
  EXPECT_EQ(table.back(), (CategoryInfo{"a-classer", "À classer", "À classer", "#7A8288"}));
  EXPECT_EQ(table.back().id, fallback_category);
  EXPECT_EQ(table[3], (CategoryInfo{"captures", "Captures d'écran", "Captures d'écran", "#7A6BA8"}));
}

TEST(CategoryTableTest, CodeRowJsonHasMembersInOrder) {
  // The code row is a good witness because its label, "Développement et code", differs from its
  // folder, "Développement": exchanging the two members would show in the dumped text.
  const CategoryInfo* code = find_category("code");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(to_json(*code).dump(),
            R"({"id":"code","label":"Développement et code","folder":"Développement","color":"#4A6FA5"})");
  EXPECT_EQ(find_category("inconnue"), nullptr);
  const Json all = to_json(category_table());
  ASSERT_EQ(all.size(), 13u);
  // Index 8 is the place of "code" in the table order, counting "documents" as 0, so the array
  // form must keep the rows' order.
  EXPECT_EQ(all[8], to_json(*code));
}

TEST(FolderNamesTest, TranslationsFollowTheCategoryTable) {
  const auto& names = folder_name_translations();
  const auto& table = category_table();
  // Both lists are walked with one index below, so their sizes must agree before the loop reads
  // either.
  ASSERT_EQ(names.size(), table.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].key, table[i].id);
    // The French name is held in two places, the translation list and the table's folder column.
    // Changing one without the other fails here.
    EXPECT_EQ(names[i].fr, table[i].folder) << names[i].key;
  }

  struct Case {
    const char* key;
    const char* lang;
    std::optional<std::string> expected;
  };
  // An unknown language ("de") and an unknown key ("inconnue") both give no value; there is no
  // falling back to French.
  const Case cases[] = {
      {"administratif", "en", "Paperwork"}, {"administratif", "es", "Administrativo"},
      {"a-classer", "en", "To sort"},       {"a-classer", "es", "Por clasificar"},
      {"images", "es", "Imágenes"},         {"captures", "en", "Screenshots"},
      {"code", "fr", "Développement"},      {"archives", "es", "Archivos comprimidos"},
      {"code", "de", std::nullopt},         {"inconnue", "fr", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(folder_name_for(c.key, c.lang), c.expected) << c.key << " " << c.lang;

  const Json json = folder_name_translations_json();
  // Members keep the table's order: sorted by name, "a-classer" would come first. The languages
  // likewise stay fr, en, es.
  EXPECT_EQ(json.begin().key(), "documents");
  EXPECT_EQ(json["audio"].dump(), R"({"fr":"Musique et audio","en":"Music and audio","es":"Música y audio"})");
}

TEST(BuiltinRulesTest, FourteenEnabledRulesInPriorityOrder) {
  const std::vector<Rule> rules = builtin_rules();
  ASSERT_EQ(rules.size(), 14u);
  std::vector<std::int32_t> priorities;
  std::vector<std::string> ids;
  for (const Rule& rule : rules) {
    priorities.push_back(rule.priority);
    ids.push_back(rule.id);
    EXPECT_TRUE(rule.enabled) << rule.id;
    EXPECT_TRUE(rule.builtin) << rule.id;
    // With match_all off, one true condition is enough. The rule with several file names depends
    // on it, since "Dockerfile" cannot also be named "CMakeLists.txt".
    EXPECT_FALSE(rule.match_all) << rule.id;
    EXPECT_TRUE(rule.id.starts_with("builtin-"));
    EXPECT_NE(find_category(rule.category), nullptr) << rule.category;
    EXPECT_EQ(rule.conditions.size(), rule.id == "builtin-code-noms" ? 4u : 1u) << rule.id;
  }
  // The list is sorted by ascending priority, and the lowest number is tried first. The gaps leave
  // room between rules, as 71 and 105 show.
  EXPECT_EQ(priorities, (std::vector<std::int32_t>{10, 20, 30, 40, 50, 60, 70, 71, 80, 90, 100, 105, 110, 120}));
  // "builtin-personnel" stands twice, at priorities 40 and 105, so an id alone does not single out
  // a built-in rule.
  EXPECT_EQ(ids, (std::vector<std::string>{"builtin-captures", "builtin-administratif", "builtin-travail",
                                           "builtin-personnel", "builtin-installateurs", "builtin-archives",
                                           "builtin-code", "builtin-code-noms", "builtin-images", "builtin-videos",
                                           "builtin-audio", "builtin-personnel", "builtin-pdf", "builtin-documents"}));
  // The positions count from 0 in the order above: 7 is "builtin-code-noms" and 11 is the second
  // "builtin-personnel".
  EXPECT_EQ(rules[7].conditions[1], Condition(NameMatches{"Dockerfile"}));
  EXPECT_EQ(rules[11].name, "Contacts, agenda et traces");
  EXPECT_EQ(rules[11].conditions[0], Condition(ExtensionIs{{"vcf", "ics", "gpx"}}));
}

TEST(BuiltinRulesTest, ClassifiesTypicalNames) {
  struct Case {
    std::string name;
    const char* category;
    // No value means that no rule matched, which goes together with the fallback category
    // "a-classer".
    std::optional<std::string> rule;
  };
  // Where several rules could match, the lower priority decides: "capture facture.png" goes to
  // captures (10) before administratif (20), and "CMAKELISTS.TXT" to the code names (71) before
  // the documents (120). A name pattern must cover the whole name, so "Dockerfile.dev" matches
  // nothing.
  const Case cases[] = {
      {"Screenshot 2024.png", "captures", "builtin-captures"},
      {"Capture d'e\u0301cran 2024-03-01.png", "captures", "builtin-captures"},  // decomposed accent
      {"capture facture.png", "captures", "builtin-captures"},
      {"Facture EDF.pdf", "administratif", "builtin-administratif"},
      {"photo_caribou.jpg", "administratif", "builtin-administratif"},  // "rib" beats the image extension
      {"La tribune.odt", "administratif", "builtin-administratif"},
      {"Projet final.docx", "travail", "builtin-travail"},
      {"personnel.txt", "personnel", "builtin-personnel"},
      {"contact.vcf", "personnel", "builtin-personnel"},
      {"setup.EXE", "installateurs", "builtin-installateurs"},
      {"dump.tar.gz", "archives", "builtin-archives"},
      {"notes.TS", "code", "builtin-code"},  // "ts" is both code and video: code comes first
      {"Dockerfile", "code", "builtin-code-noms"},
      {"dockerfile", "code", "builtin-code-noms"},
      {"CMAKELISTS.TXT", "code", "builtin-code-noms"},
      {"Dockerfile.dev", "a-classer", std::nullopt},
      {"Makefile.old", "a-classer", std::nullopt},
      {"photo.jpg", "images", "builtin-images"},
      {"Noël.jpg", "images", "builtin-images"},   // no accent folding: "noel" does not match
      {"Déclaration.pdf", "pdf", "builtin-pdf"},  // nor does "declaration"
      {"film.mkv", "videos", "builtin-videos"},
      {"chanson.flac", "audio", "builtin-audio"},
      {"notice.pdf", "pdf", "builtin-pdf"},
      {"todo.txt", "documents", "builtin-documents"},
      {"README", "a-classer", std::nullopt},
      {".gitignore", "a-classer", std::nullopt},
  };
  const RuleSet rules(builtin_rules());
  for (const Case& c : cases) {
    const Classification result = rules.classify(file_named(c.name), 1'700'000'000'000);
    EXPECT_EQ(result.category, c.category) << c.name;
    // The rule is compared as well as the category, because two rules may lead to one category:
    // "notes.TS" and "Dockerfile" are both code, but by different rules.
    EXPECT_EQ(result.matched_rule, c.rule) << c.name;
  }
}

}  // namespace
}  // namespace clarova
