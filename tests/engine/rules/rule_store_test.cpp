// The stored rule list: built-in rules when none or unreadable, replaced whole, reset.
#include "engine/rules/rule_store.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/journal/sqlite.hpp"
#include "engine/rules/categories.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

// Exercises the stored rule list against a real SQLite journal in a temporary home. The tests
// cover what loading answers for absent, unreadable, empty and unsorted values, what storing
// writes, and what happens once the settings table is gone. The fixture opens the journal before
// each test, and tests can put raw text under the "rules" setting without going through
// store_rules. The failure tests reach the same database file through a second connection.
class RuleStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Journal::open(path());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may dereference
    // journal_ without checking it.
    ASSERT_TRUE(opened) << opened.error().detail;
    journal_.emplace(std::move(*opened));
  }
  std::string path() const { return home_.data_home() + "/ZEV Clarova/clarova.sqlite"; }
  void store(const std::string& value) { ASSERT_TRUE(journal_->set_setting("rules", value)); }

  // Declared before journal_ because members are destroyed in reverse order: the journal goes
  // first, then the home that holds its file.
  testing::TempHome home_;
  std::optional<Journal> journal_;
};

TEST_F(RuleStoreTest, WithoutStoredRulesTheBuiltInRulesApply) {
  const std::vector<Rule> rules = load_rules(*journal_);
  EXPECT_EQ(rules, builtin_rules());
  // Pins the count, so adding or removing a built-in rule means changing this number too.
  EXPECT_EQ(rules.size(), 14u);
}

TEST_F(RuleStoreTest, UnreadableStoredValueGivesTheBuiltInRulesAndStaysAsItIs) {
  const std::string unreadable[] = {
      "",
      "[{\"id\": ",
      "not json",
      "{}",
      "{\"rules\": []}",
      "[1, 2]",
      // One rule missing a member spoils the whole list.
      "[{\"id\":\"a\",\"name\":\"A\",\"enabled\":true,\"priority\":1,\"match_all\":false,"
      "\"conditions\":[],\"category\":\"pdf\",\"builtin\":false},{\"id\":\"b\"}]",
  };
  for (const std::string& value : unreadable) {
    store(value);
    EXPECT_EQ(load_rules(*journal_), builtin_rules()) << value;
    EXPECT_EQ(journal_->get_setting("rules").value(), value);  // never repaired by reading
  }
}

TEST_F(RuleStoreTest, StoredListIsTakenAsStoredEvenWhenEmpty) {
  store("[]");
  EXPECT_TRUE(load_rules(*journal_).empty());

  const Rule mine{"perso-1",       "Mes factures", false, 50, true, {ExtensionIs{{"pdf"}}, NameContains{{"facture"}}},
                  "administratif", false};
  // The last built-in rule stands ahead of the first, so a loader that sorted the list would break
  // the equality below.
  std::vector<Rule> stored{mine, builtin_rules().back(), builtin_rules().front()};
  stored[1].priority = 1;  // kept as stored, not sorted
  store(to_json(stored).dump());
  EXPECT_EQ(load_rules(*journal_), stored);
}

TEST_F(RuleStoreTest, StoreWritesOneCompactArrayReplacingTheWholeValue) {
  const Rule mine{"perso-1", "Plans", true, 5, false, {ExtensionIs{{"dwg"}}}, "travail", false};
  ASSERT_TRUE(store_rules(*journal_, {mine, mine}));  // kept as given, duplicates included
  // Comparing the exact text fixes the member order and the absence of whitespace, which a parsed
  // comparison would miss.
  EXPECT_EQ(journal_->get_setting("rules").value(),
            R"([{"id":"perso-1","name":"Plans","enabled":true,"priority":5,"match_all":false,)"
            R"("conditions":[{"type":"extension","values":["dwg"]}],"category":"travail","builtin":false},)"
            R"({"id":"perso-1","name":"Plans","enabled":true,"priority":5,"match_all":false,)"
            R"("conditions":[{"type":"extension","values":["dwg"]}],"category":"travail","builtin":false}])");
  EXPECT_EQ(load_rules(*journal_), (std::vector<Rule>{mine, mine}));

  // An empty list is stored as "[]" and not as a missing value, which would bring the built-in
  // rules back.
  ASSERT_TRUE(store_rules(*journal_, {}));
  EXPECT_EQ(journal_->get_setting("rules").value(), "[]");
  EXPECT_TRUE(load_rules(*journal_).empty());
}

TEST_F(RuleStoreTest, ResetStoresAndAnswersTheBuiltInRules) {
  // Loading would give an empty list at this point, so the last check shows that the reset
  // replaced the stored value.
  store("[]");
  auto reset = reset_rules(*journal_);
  ASSERT_TRUE(reset) << reset.error().detail;
  EXPECT_EQ(*reset, builtin_rules());
  EXPECT_EQ(journal_->get_setting("rules").value(), stored_rules_text(builtin_rules()));
  EXPECT_EQ(load_rules(*journal_), builtin_rules());
}

TEST_F(RuleStoreTest, StoreFailureIsTheJournalsError) {
  auto other = sqlite::Database::open(path());
  ASSERT_TRUE(other);
  // Dropping the table through a second connection makes the journal's next write fail while its
  // own connection stays open.
  ASSERT_TRUE(other->execute("DROP TABLE settings"));
  const auto stored = store_rules(*journal_, builtin_rules());
  ASSERT_FALSE(stored);
  EXPECT_EQ(stored.error().kind, ErrorKind::Db);
  EXPECT_EQ(reset_rules(*journal_).error().kind, ErrorKind::Db);
}

TEST_F(RuleStoreTest, JournalThatCannotBeReadGivesTheBuiltInRules) {
  store("[]");
  auto other = sqlite::Database::open(path());
  ASSERT_TRUE(other);
  ASSERT_TRUE(other->execute("DROP TABLE settings"));
  // Confirms that reading really fails. The stored "[]" would load as an empty list, so the
  // built-in rules below can only come from the failure path.
  ASSERT_FALSE(journal_->get_setting("rules"));
  EXPECT_EQ(load_rules(*journal_), builtin_rules());
}

}  // namespace
}  // namespace clarova
