// The rule list as a text and as a file: the export layout, the import reader's
// refusals and what they say, and the file forms (size limit, new files only, no
// half-written file left behind).
#include "engine/rules/rule_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/rules/categories.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

namespace fs = std::filesystem;
using clarova::testing::read_file;
using clarova::testing::write_file;

// Several tests depend on the exact spelling of this rule: the export test writes out every
// member, and the refusal test searches its JSON for the priority and the conditions.
const Rule plans{"perso-1", "Plans", true, 5, false, {ExtensionIs{{"dwg", "dxf"}}}, "travail", false};

Rule with_every_condition() {
  // The values sit at the edges of what must survive a round trip: a negative priority, an empty
  // text, the largest 32-bit and 64-bit unsigned numbers, and a zero size. ".pdf" and "PNG" must
  // come back as written, neither lowered nor stripped of the dot, and "mon-dossier" is accepted
  // though the category table has no such id.
  return Rule{"perso-2",
              "Tout",
              false,
              -7,
              true,
              {ExtensionIs{{".pdf", "PNG"}}, MimeStartsWith{"image/"}, NameContains{{"été", ""}}, NameMatches{"IMG_*"},
               OlderThanDays{30}, NewerThanDays{4'294'967'295u}, LargerThanBytes{18'446'744'073'709'551'615u},
               SmallerThanBytes{0}, PathContains{"/Bureau/"}, KindIs{EntryKind::Symlink}},
              "mon-dossier",
              false};
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  // A directory iterator gives entries in no defined order, so they are sorted before being
  // compared. Links, folders and hidden files are listed too, which is how a leftover temporary
  // file would show.
  std::ranges::sort(names);
  return names;
}

TEST(RuleExportText, OneElementOrMemberPerLineWithTwoBlankIndent) {
  // The text ends at the closing bracket, without a final line break.
  EXPECT_EQ(rules_export_text({plans}),
            "[\n"
            "  {\n"
            "    \"id\": \"perso-1\",\n"
            "    \"name\": \"Plans\",\n"
            "    \"enabled\": true,\n"
            "    \"priority\": 5,\n"
            "    \"match_all\": false,\n"
            "    \"conditions\": [\n"
            "      {\n"
            "        \"type\": \"extension\",\n"
            "        \"values\": [\n"
            "          \"dwg\",\n"
            "          \"dxf\"\n"
            "        ]\n"
            "      }\n"
            "    ],\n"
            "    \"category\": \"travail\",\n"
            "    \"builtin\": false\n"
            "  }\n"
            "]");
  EXPECT_EQ(rules_export_text({}), "[]");
}

TEST(RuleImportText, ReadsBackWhatWasExported) {
  // The built-in rules include two with the same id, so the reader must accept a repeated id
  // across rules.
  std::vector<Rule> rules = builtin_rules();
  rules.push_back(with_every_condition());
  rules.push_back(plans);
  auto back = import_rules_text(rules_export_text(rules));
  ASSERT_TRUE(back) << back.error().detail;
  EXPECT_EQ(*back, rules);
  // The compact form, a byte order mark and unknown members are read too.
  auto compact = import_rules_text("\xEF\xBB\xBF" + to_json(std::vector<Rule>{plans}).dump());
  ASSERT_TRUE(compact) << compact.error().detail;
  EXPECT_EQ(*compact, std::vector<Rule>{plans});
  Json annotated = to_json(std::vector<Rule>{plans});
  annotated[0]["note"] = "ajoutée à la main";
  // The extra member is dropped without an error: the rule read back equals the plain one.
  EXPECT_EQ(import_rules_text(annotated.dump()).value(), std::vector<Rule>{plans});
  auto empty = import_rules_text(" [ ] ");
  // An empty list is a successful result holding no rules, not a refusal.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(RuleImportText, RefusalsSayWhatAndWhere) {
  const std::string rule = to_json(plans).dump();  // {"id":"perso-1",...}
  // Without its opening brace, the rule can be put behind another first member: {"id":"a",
  // followed by this tail gives an object with two ids.
  const std::string tail = rule.substr(1);         // "id":"perso-1",...}
  // This must match the dumped JSON character for character, because its position is searched for
  // below.
  const std::string condition_at = R"("conditions":[{"type":"extension","values":["dwg","dxf"]}])";
  auto replaced = [](std::string text, std::string_view from, std::string_view to) {
    // If the searched text is absent, find gives npos and replace throws std::out_of_range, so a
    // changed layout stops the test instead of leaving the rule unaltered.
    return text.replace(text.find(from), from.size(), to);
  };
  auto with_condition = [&](std::string_view condition) {
    // The argument replaces everything between the brackets, so it may hold several conditions
    // separated by commas.
    return replaced(rule, condition_at, R"("conditions":[)" + std::string(condition) + "]");
  };
  // Where the pattern's opening quote lies in "[" + with_condition(one name-matches).
  const std::size_t pattern_quote =
      1 + rule.find(condition_at) + std::string_view(R"("conditions":[{"type":"name-matches","pattern":)").size();
  struct Case {
    std::string text;
    std::string reason;  // after "fichier de règles illisible : "
  };
  const Case cases[] = {
      {"not json", "JSON incorrect à la ligne 1, colonne 2"},
      {"", "JSON incorrect à la ligne 1, colonne 1"},
      {"[] x", "JSON incorrect à la ligne 1, colonne 4"},
      {"[\n" + rule + ",\n  {\"id\": \n", "JSON incorrect à la ligne 4, colonne 1"},
      {"[" + rule + ",]", "JSON incorrect à la ligne 1, colonne " + std::to_string(rule.size() + 3)},
      {"{\"rules\": [" + rule + "]}", "JSON invalide : le membre « règles » doit être un tableau de règles"},
      {"[" + rule + ",{\"id\":\"b\"," + tail.substr(tail.find("\"name\"")) + ",7]",
       "JSON invalide : le membre « règle » doit être un objet (dans « [2] »)"},
      {"[" + rule + "," + replaced(rule, R"("priority":5)", R"("priority":"5")") + "]",
       "JSON invalide : le membre « priority » doit être un entier (dans « [1] »)"},
      {"[" + replaced(rule, R"("priority":5)", R"("priority":2147483648)") + "]",
       "JSON invalide : le membre « priority » doit être un entier de 32 bits (dans « [0] »)"},
      {"[" + with_condition(R"({"type":"extension-is","values":["dwg"]})") + "]",
       "JSON invalide : valeur « extension-is » inconnue pour « type » (dans « [0].conditions[0] »)"},
      {"[" + with_condition(R"({"type":"name-matches","pattern":"a*"},{"type":"name-matches","pattern":["*.dwg"]})") +
           "]",
       "JSON invalide : le membre « pattern » doit être un texte (dans « [0].conditions[1] »)"},
      // A pattern that is no text at all: half of a surrogate pair.
      {"[" + with_condition(R"({"type":"name-matches","pattern":"\ud800*"})") + "]",
       "JSON incorrect à la ligne 1, colonne " + std::to_string(pattern_quote + 8)},
      // The other half alone, refused as soon as its last digit is read.
      {"[" + with_condition(R"({"type":"name-matches","pattern":"\udc00.dwg"})") + "]",
       "JSON incorrect à la ligne 1, colonne " + std::to_string(pattern_quote + 7)},
      {"[{\"id\":\"a\"," + tail + "]", "le membre « [0].id » apparaît deux fois"},
      {"[" + rule + "," + with_condition(R"({"type":"extension","values":["a"]},{"type":"kind-is","type":"x"})") + "]",
       "le membre « [1].conditions[1].type » apparaît deux fois"},
      // The first fault in the text wins, even when the value would be refused anyway.
      {R"({"a":1,"a":2})", "le membre « a » apparaît deux fois"},
      {std::string(100000, '['), "JSON illisible : plus de 512 niveaux imbriqués"},
  };
  for (const Case& c : cases) {
    auto result = import_rules_text(c.text);
    ASSERT_FALSE(result) << c.text;
    // Comparing the whole error checks its kind along with the message. The printed text is cut
    // because one case is 100000 characters long.
    EXPECT_EQ(result.error(), EngineError::invalid("fichier de règles illisible : " + c.reason))
        << c.text.substr(0, 200);
  }
}

TEST(RuleImportText, SameMemberNamesInDifferentObjectsAreFine) {
  // A repeated name counts within one object only: "id" occurs in both rules and "type" in every
  // condition.
  const std::vector<Rule> two{plans, with_every_condition()};
  auto back = import_rules_text(to_json(two).dump());
  ASSERT_TRUE(back) << back.error().detail;
  EXPECT_EQ(*back, two);
}

class RuleFileTest : public ::testing::Test {
 protected:
  // Members are initialised in order of declaration, so home_ has to stay above folder_, which is
  // created through it.
  clarova::testing::TempHome home_;
  const std::string folder_ = home_.dir("exports");
};

TEST_F(RuleFileTest, ExportCreatesTheFileAndLeavesNothingElse) {
  const std::string path = folder_ + "/règles.json";
  const std::string text = rules_export_text(builtin_rules());
  ASSERT_TRUE(export_rule_file(path, text));
  EXPECT_EQ(read_file(path), text);
  // The listing shows more than the content check can: a temporary file left beside the export
  // would appear here.
  EXPECT_EQ(names_in(folder_), std::vector<std::string>{"règles.json"});
  auto back = import_rule_file(path);
  ASSERT_TRUE(back) << back.error().detail;
  EXPECT_EQ(*back, builtin_rules());
}

TEST_F(RuleFileTest, ExportNeverReplacesAnything) {
  const std::string file = folder_ + "/existant.json";
  write_file(file, "mes notes");
  const std::string dangling = folder_ + "/lien.json";
  // The link's target does not exist. A check that follows links would take this name for free,
  // and writing through the link would create "absent" elsewhere.
  ASSERT_EQ(::symlink((folder_ + "/absent").c_str(), dangling.c_str()), 0);
  fs::create_directory(folder_ + "/dossier");

  // A file, a dangling link and a folder all count as taken, and the error carries the path that
  // was asked for.
  for (const std::string& taken : {file, dangling, folder_ + "/dossier"}) {
    EXPECT_EQ(export_rule_file(taken, "[]").error(), EngineError::occupied(taken));
  }
  EXPECT_EQ(read_file(file), "mes notes");
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_FALSE(fs::exists(folder_ + "/absent"));
  // Given a folder as its path, the export must not put a file inside it either.
  EXPECT_TRUE(fs::is_empty(folder_ + "/dossier"));
  EXPECT_EQ(names_in(folder_), (std::vector<std::string>{"dossier", "existant.json", "lien.json"}));
}

TEST_F(RuleFileTest, ExportRefusesPathsWithoutAFileName) {
  EXPECT_EQ(export_rule_file(folder_ + "/", "[]").error().kind, ErrorKind::Invalid);
  EXPECT_EQ(export_rule_file("relatif.json", "[]").error(),
            EngineError::invalid("Chemin non absolu refusé : relatif.json"));
  const std::string nowhere = folder_ + "/absent/r.json";
  // The error names the whole requested path, not the missing folder, and that folder is not
  // created, as the empty listing below confirms.
  EXPECT_EQ(export_rule_file(nowhere, "[]").error(), EngineError::not_found(nowhere));
  EXPECT_TRUE(names_in(folder_).empty());
}

TEST_F(RuleFileTest, ImportTakesFilesUpToOneMebibyte) {
  // "[]" padded with blanks to exactly the limit is read; one byte more is refused.
  const std::string fits = folder_ + "/juste.json";
  // The two brackets plus the limit minus 2 blanks make exactly the limit, 1,048,576 bytes; below,
  // the limit minus 1 blanks make 1,048,577.
  write_file(fits, "[]" + std::string(kMaxRuleFileBytes - 2, ' '));
  auto read = import_rule_file(fits);
  ASSERT_TRUE(read) << read.error().detail;
  EXPECT_TRUE(read->empty());

  const std::string over = folder_ + "/trop.json";
  write_file(over, "[]" + std::string(kMaxRuleFileBytes - 1, ' '));
  // The content would be a valid empty list, so the size alone causes this refusal.
  EXPECT_EQ(import_rule_file(over).error(),
            EngineError::invalid("fichier trop volumineux pour un fichier de règles (plus de 1 Mio) : " + over));
  const std::string missing = folder_ + "/absent.json";
  // A missing file has its own kind of error, apart from the "invalid" given for a file that is
  // there but cannot be accepted.
  EXPECT_EQ(import_rule_file(missing).error(), EngineError::not_found(missing));
}

}  // namespace
}  // namespace clarova
