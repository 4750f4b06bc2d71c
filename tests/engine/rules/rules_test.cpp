// Classification by rules (priorities, conditions, wildcards, dates) and the rules' JSON.
#include "engine/rules/rules.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/json.hpp"
#include "engine/base/wildcard.hpp"
#include "engine/rules/categories.hpp"

namespace clarova {
namespace {

// Checks how rules give a scanned entry its category, and how rules are written to and read from
// JSON. Classification tests build an entry and a rule list with the helpers below, then compare
// the category and the id of the rule that matched. Condition tests go through the same evaluation
// by wrapping one condition in a rule. Dates are measured against a fixed instant passed in by the
// caller, so results do not depend on the clock. The JSON tests start from a valid rule, then
// either round-trip it or damage one member and expect a refusal that names it.
constexpr std::int64_t now = 1'700'000'000'000;
// Milliseconds in a day: 24 * 3600 * 1000 = 86,400,000, the same unit as now and modified_ms.
constexpr std::int64_t day = 86'400'000;

// The extension is passed separately and not derived from the name, so a test must keep the two
// consistent itself. The entry is dated one day before now, and its mime and kind keep their
// defaults.
ScanEntry entry(std::string name, std::optional<std::string> extension, std::uint64_t size = 1000) {
  ScanEntry e;
  e.id = "1";
  e.parent = "/home/ana/Téléchargements";
  // Must come before the next line, which moves name away and leaves it unspecified.
  e.path = e.parent + "/" + name;
  e.name = std::move(name);
  e.extension = std::move(extension);
  e.size = size;
  e.modified_ms = now - day;
  return e;
}

// Builds an enabled rule that is not built in and, unless told otherwise, matches when one of its
// conditions holds.
Rule rule(std::string id, std::int32_t priority, std::vector<Condition> conditions, std::string category,
          bool match_all = false) {
  return Rule{id, "Règle " + id, true, priority, match_all, std::move(conditions), std::move(category), false};
}

// Whether a lone condition holds for the entry, through the full evaluation path.
bool holds(const Condition& condition, const ScanEntry& e, std::int64_t instant = now) {
  // Looks at matched_rule because only a match sets it. With a single condition, match_all makes
  // no difference.
  return classify_entry(e, {rule("r", 0, {condition}, "x")}, instant).matched_rule.has_value();
}

TEST(ClassifyTest, UserRuleWithSmallerPriorityOverridesBuiltins) {
  std::vector<Rule> rules = builtin_rules();
  // Appended after the built-in rules, so it can only win through its smaller priority number, not
  // through its place in the list.
  rules.push_back(rule("user-pdf", 5, {ExtensionIs{{"pdf"}}}, "administratif"));
  const Classification result = classify_entry(entry("notice.pdf", "pdf"), rules, now);
  EXPECT_EQ(result, (Classification{"administratif", "user-pdf"}));
  EXPECT_EQ(classify_entry(entry("notice.pdf", "pdf"), builtin_rules(), now), (Classification{"pdf", "builtin-pdf"}));
}

TEST(ClassifyTest, EqualPrioritiesKeepListOrder) {
  const Rule to_work = rule("a", 10, {ExtensionIs{{"pdf"}}}, "travail");
  const Rule to_personal = rule("b", 10, {NameContains{{"notice"}}}, "personnel");
  // Has the smallest number and is tried first, but it wants a directory and the entry is a file.
  // Evaluation must go on to the tied rules a and b, where list order decides.
  const Rule later_but_first = rule("c", 1, {KindIs{EntryKind::Directory}}, "code");
  const ScanEntry pdf = entry("notice.pdf", "pdf");
  EXPECT_EQ(classify_entry(pdf, {later_but_first, to_work, to_personal}, now).matched_rule, "a");
  EXPECT_EQ(classify_entry(pdf, {to_personal, later_but_first, to_work}, now).matched_rule, "b");
}

TEST(ClassifyTest, ManyEqualPrioritiesKeepListOrder) {
  // Enough tied rules for a sort that is not stable to reorder them; after a rule with
  // a higher number, every rule matches and the earliest enabled one must win.
  std::vector<Rule> rules{rule("late", 9, {NameContains{{""}}}, "code")};
  for (int i = 0; i < 64; ++i) rules.push_back(rule("r" + std::to_string(i), 5, {NameContains{{""}}}, "travail"));
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(classify_entry(entry("x", std::nullopt), rules, now).matched_rule, "r" + std::to_string(i));
    // Index 0 holds "late", so r0 sits at index 1. Once r0 has won at i = 0 it is disabled here,
    // and r1 must win at i = 1.
    rules[i + 1].enabled = false;
  }
  // With all 64 tied rules disabled, the rule with the higher number finally gets its turn.
  EXPECT_EQ(classify_entry(entry("x", std::nullopt), rules, now).matched_rule, "late");
}

TEST(ClassifyTest, DisabledRulesAreNeverEvaluated) {
  std::vector<Rule> rules = builtin_rules();
  for (Rule& r : rules)
    if (r.id == "builtin-images") r.enabled = false;
  // When nothing matches, the category is the fallback "a-classer" and there is no rule id.
  EXPECT_EQ(classify_entry(entry("photo.jpg", "jpg"), rules, now), (Classification{"a-classer", std::nullopt}));
  // Only the images rule is off. The two entries differ in name alone, so this one is caught by
  // its name through another built-in rule.
  EXPECT_EQ(classify_entry(entry("Facture.jpg", "jpg"), rules, now).category, "administratif");
}

TEST(ClassifyTest, MatchAllNeedsEveryConditionOtherwiseOne) {
  // The threshold is 1024 * 1024 bytes: 2,000,000 is above it and 500,000 below. The four cases
  // cover each combination of the two conditions holding or not.
  const std::vector<Condition> pdf_over_1mb{ExtensionIs{{"pdf"}}, LargerThanBytes{1'048'576}};
  struct Case {
    const char* name;
    const char* extension;
    std::uint64_t size;
    bool with_all;
    bool with_any;
  };
  const Case cases[] = {
      {"big.pdf", "pdf", 2'000'000, true, true},
      {"small.pdf", "pdf", 500'000, false, true},
      {"big.zip", "zip", 2'000'000, false, true},
      {"small.zip", "zip", 500'000, false, false},
  };
  for (const Case& c : cases) {
    const ScanEntry e = entry(c.name, c.extension, c.size);
    EXPECT_EQ(classify_entry(e, {rule("all", 1, pdf_over_1mb, "travail", true)}, now).category,
              c.with_all ? "travail" : "a-classer")
        << c.name;
    EXPECT_EQ(classify_entry(e, {rule("any", 1, pdf_over_1mb, "travail", false)}, now).category,
              c.with_any ? "travail" : "a-classer")
        << c.name;
  }
}

TEST(ClassifyTest, RuleWithoutConditionsNeverMatches) {
  // "Every condition holds" is trivially true of an empty list, so a plain all-of test would make
  // this rule catch everything. It must match in neither mode and let the next rule decide.
  for (bool match_all : {true, false}) {
    const std::vector<Rule> rules{rule("empty", 1, {}, "travail", match_all),
                                  rule("next", 2, {NameContains{{"note"}}}, "personnel")};
    EXPECT_EQ(classify_entry(entry("note.txt", "txt"), rules, now), (Classification{"personnel", "next"}));
    EXPECT_EQ(classify_entry(entry("x.txt", "txt"), rules, now), (Classification{"a-classer", std::nullopt}));
  }
}

TEST(ClassifyTest, NoRulesGivesFallback) {
  EXPECT_EQ(classify_entry(entry("x.txt", "txt"), {}, now), (Classification{"a-classer", std::nullopt}));
}

TEST(ClassifyTest, PreparedSetIsReusableAcrossEntries) {
  const RuleSet rules(builtin_rules());
  EXPECT_EQ(rules.classify(entry("film.mkv", "mkv"), now).category, "videos");
  EXPECT_EQ(rules.classify(entry("Facture.pdf", "pdf"), now).category, "administratif");
  // Repeats the first entry after a different one, to show that classifying leaves nothing behind
  // in the set.
  EXPECT_EQ(rules.classify(entry("film.mkv", "mkv"), now).category, "videos");
}

// Both sides are UTF-32, so "?" stands for one code point: "?t?" matches "été" although each é
// takes two bytes in UTF-8. The pattern must cover the whole text, which is why "makefile" does
// not match "makefile.old". In "*ab" against "aab" the star has to take the first a, so settling
// for the shortest star would fail.
TEST(WildcardTest, WholeTextMatching) {
  struct Case {
    std::u32string pattern;
    std::u32string text;
    bool matches;
  };
  const Case cases[] = {
      {U"img_????.jpg", U"img_1234.jpg", true},
      {U"img_????.jpg", U"img_12345.jpg", false},
      {U"img_????.jpg", U"img_123.jpg", false},
      {U"*", U"", true},
      {U"*", U"anything at all", true},
      {U"", U"", true},
      {U"", U"a", false},
      {U"?", U"", false},
      {U"a*b*c", U"aXbYc", true},
      {U"a*b*c", U"aXbYcZ", false},
      {U"*ab", U"aab", true},  // needs the star to take one more character
      {U"*x*", U"abxc", true},
      {U"a*a*a", U"aa", false},
      {U"*.tar.gz", U"backup.tar.gz", true},
      {U"*a", U"*ba", true},  // a star in the text is an ordinary character
      {U"**", U"", true},
      {U"makefile", U"makefile.old", false},
      {U"?t?", U"\u00E9t\u00E9", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wildcard_matches(c.pattern, c.text), c.matches) << "case #" << (&c - cases);
  }
}

TEST(ConditionTest, NameMatchesFoldsCaseAndForm) {
  EXPECT_TRUE(holds(NameMatches{"IMG_????.JPG"}, entry("img_1234.jpg", "jpg")));
  EXPECT_FALSE(holds(NameMatches{"IMG_????.JPG"}, entry("img_12345.jpg", "jpg")));
  EXPECT_TRUE(holds(NameMatches{"*"}, entry("", std::nullopt)));
  // One "?" is one character once both sides are composed.
  EXPECT_TRUE(holds(NameMatches{"?t?.txt"}, entry("e\u0301te\u0301.txt", "txt")));
  // Needs both steps at once: the pattern has composed capitals, while the name has small letters
  // followed by a combining accent.
  EXPECT_TRUE(holds(NameMatches{"\u00C9T\u00C9.*"}, entry("e\u0301te\u0301.txt", "txt")));
}

TEST(ConditionTest, TextConditions) {
  struct Case {
    Condition condition;
    ScanEntry entry;
    bool expected;
  };
  // The helper leaves mime unset. That is why the empty prefix matches this entry but not the
  // plain photo.png below: a MIME condition needs a MIME type to be present.
  ScanEntry with_mime = entry("photo.png", "png");
  with_mime.mime = "image/png";
  // Leading dots in extension values are ignored, and a value left empty never matches, even for a
  // file without extension. For names and paths an empty needle matches everything, while an empty
  // list of needles matches nothing. Case and composed or decomposed accents are folded, but
  // accents are not removed and underscores are not read as spaces.
  const Case cases[] = {
      {ExtensionIs{{".PDF"}}, entry("a.pdf", "pdf"), true},
      {ExtensionIs{{"..pdf"}}, entry("a.pdf", "pdf"), true},
      {ExtensionIs{{"pdf"}}, entry("a.PDF", "PDF"), true},
      {ExtensionIs{{"pdf"}}, entry("a.pdfx", "pdfx"), false},
      {ExtensionIs{{"", "."}}, entry("README", std::nullopt), false},
      {ExtensionIs{{}}, entry("a.pdf", "pdf"), false},
      {MimeStartsWith{"IMAGE/"}, with_mime, true},
      {MimeStartsWith{"image/jpeg"}, with_mime, false},
      {MimeStartsWith{""}, with_mime, true},
      {MimeStartsWith{""}, entry("photo.png", "png"), false},
      {NameContains{{"RAPPORT"}}, entry("Le rapport.odt", "odt"), true},
      {NameContains{{".odt"}}, entry("Le rapport.odt", "odt"), true},  // extension is part of the name
      {NameContains{{""}}, entry("x", std::nullopt), true},
      {NameContains{{}}, entry("x", std::nullopt), false},
      {NameContains{{"\u00E9t\u00E9"}}, entry("Photos d'e\u0301te\u0301.zip", "zip"), true},
      {NameContains{{"e\u0301te\u0301"}}, entry("Photos d'\u00C9T\u00C9.zip", "zip"), true},
      {NameContains{{"ete"}}, entry("Photos d'\u00E9t\u00E9.zip", "zip"), false},
      {NameContains{{"capture d ecran"}}, entry("capture_d_ecran.png", "png"), false},
      {PathContains{{"/T\u00C9L\u00C9CHARGEMENTS/"}}, entry("x.txt", "txt"), true},
      {PathContains{{"home/ana"}}, entry("x.txt", "txt"), true},
      {PathContains{{"bureau"}}, entry("x.txt", "txt"), false},
      {PathContains{{""}}, entry("x.txt", "txt"), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(holds(c.condition, c.entry), c.expected)
        << to_json(c.condition).dump() << " on " << c.entry.name << " #" << (&c - cases);
}

TEST(ConditionTest, SizeAndKindConditions) {
  // Both bounds are strict, so an entry of exactly 100 bytes is neither larger nor smaller than
  // 100.
  EXPECT_FALSE(holds(LargerThanBytes{100}, entry("a", std::nullopt, 100)));
  EXPECT_TRUE(holds(LargerThanBytes{100}, entry("a", std::nullopt, 101)));
  EXPECT_FALSE(holds(SmallerThanBytes{100}, entry("a", std::nullopt, 100)));
  EXPECT_TRUE(holds(SmallerThanBytes{100}, entry("a", std::nullopt, 99)));
  // Sizes are unsigned, so nothing can be smaller than zero bytes.
  EXPECT_FALSE(holds(SmallerThanBytes{0}, entry("a", std::nullopt, 0)));
  // The largest 64-bit size must be compared as unsigned. Read as signed it would be -1 and fail
  // this check.
  EXPECT_TRUE(holds(LargerThanBytes{0}, entry("a", std::nullopt, std::numeric_limits<std::uint64_t>::max())));

  ScanEntry folder = entry("Projets", std::nullopt, 0);
  folder.kind = EntryKind::Directory;
  EXPECT_TRUE(holds(KindIs{EntryKind::Directory}, folder));
  EXPECT_FALSE(holds(KindIs{EntryKind::File}, folder));
  EXPECT_TRUE(holds(KindIs{EntryKind::File}, entry("a.txt", "txt")));
}

TEST(ConditionTest, DateConditionsAgainstTheScanInstant) {
  // Used as the scan instant in the last case: subtracting a modification date of 1,000 from it
  // would go below the 64-bit range.
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::uint32_t days;
    std::int64_t modified_ms;
    std::int64_t instant;
    bool older;
    bool newer;
  };
  // For a known date exactly one of the two conditions holds: older when the age exceeds the
  // limit, newer otherwise, including at equality. For a date of zero or less neither holds. The
  // largest day count gives about 3.7e17 ms, which fits in 64 bits. Cut to 32 bits it would be
  // about 49 days, and the file dated 1 would wrongly look older.
  const Case cases[] = {
      {30, now - 30 * day, now, false, true},  // exactly 30 days: not more than 30
      {30, now - 30 * day - 1, now, true, false},
      {30, now - 29 * day, now, false, true},
      {30, 0, now, false, false},   // unknown date
      {30, -5, now, false, false},  // negative counts as unknown too
      {30, 1, now, true, false},
      {0, now, now, false, true},
      {0, now - 1, now, true, false},
      {0, now + 1, now, false, true},  // a date in the future is newer, never older
      {4'294'967'295u, now + day, now, false, true},
      {4'294'967'295u, 1, now, false, true},  // the product does not overflow 32 bits
      {30, 1'000, min, false, true},          // the difference does not overflow 64 bits
  };
  for (const Case& c : cases) {
    ScanEntry e = entry("a.txt", "txt");
    e.modified_ms = c.modified_ms;
    EXPECT_EQ(holds(OlderThanDays{c.days}, e, c.instant), c.older) << "#" << (&c - cases);
    EXPECT_EQ(holds(NewerThanDays{c.days}, e, c.instant), c.newer) << "#" << (&c - cases);
  }
}

// Holds each condition type once, along with awkward values: a negative priority, an accented and
// an empty needle, and the largest 32-bit day count and 64-bit byte count. A new condition type
// should be added here and to the list of tags expected below, or the JSON tests will not cover
// it.
Rule every_condition_rule() {
  return Rule{"perso-1",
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

TEST(RuleJsonTest, WritesMembersInOrderAndConditionsTagged) {
  const Rule r =
      rule("u1", 5, {ExtensionIs{{"jpg", "png"}}, OlderThanDays{30}, KindIs{EntryKind::Directory}}, "images", true);
  EXPECT_EQ(to_json(r).dump(),
            R"({"id":"u1","name":"Règle u1","enabled":true,"priority":5,"match_all":true,)"
            R"("conditions":[{"type":"extension","values":["jpg","png"]},{"type":"older-than-days","days":30},)"
            R"({"type":"kind-is","kind":"directory"}],"category":"images","builtin":false})");

  const Json all = to_json(every_condition_rule())["conditions"];
  std::vector<std::string> types;
  for (const Json& c : all) types.push_back(c["type"].get<std::string>());
  EXPECT_EQ(types, (std::vector<std::string>{"extension", "mime-starts-with", "name-contains", "name-matches",
                                             "older-than-days", "newer-than-days", "larger-than-bytes",
                                             "smaller-than-bytes", "path-contains", "kind-is"}));
  EXPECT_EQ(all[1].dump(), R"({"type":"mime-starts-with","value":"image/"})");
  EXPECT_EQ(all[3].dump(), R"({"type":"name-matches","pattern":"IMG_*"})");
  // The largest 64-bit value must be written as an unsigned integer, since a double would lose its
  // last digits.
  EXPECT_EQ(all[6].dump(), R"({"type":"larger-than-bytes","bytes":18446744073709551615})");
  EXPECT_EQ(all[8].dump(), R"({"type":"path-contains","value":"/Bureau/"})");
  EXPECT_EQ(all[9].dump(), R"({"type":"kind-is","kind":"symlink"})");
}

TEST(RuleJsonTest, RoundTrip) {
  std::vector<Rule> rules = builtin_rules();
  rules.push_back(every_condition_rule());
  const auto text = to_json(rules).dump();
  // Goes through text instead of handing the Json value straight back, so number limits and
  // accents must survive the parser as well.
  auto parsed = json::parse(text);
  ASSERT_TRUE(parsed);
  auto back = rules_from_json(*parsed);
  ASSERT_TRUE(back) << back.error().detail;
  EXPECT_EQ(*back, rules);
}

TEST(RuleJsonTest, UnknownMembersAreIgnored) {
  Json json = to_json(every_condition_rule());
  json["commentaire"] = "ajouté par une autre version";
  // Extra members are tolerated inside a condition as well as on the rule itself.
  json["conditions"][0]["extra"] = 1;
  auto back = rule_from_json(json);
  ASSERT_TRUE(back) << back.error().detail;
  EXPECT_EQ(*back, every_condition_rule());
}

// Passes only if the rule is refused as Invalid and the message quotes the member. The guillemets
// and spaces are part of the search, so a message about « values » does not satisfy a check for «
// value ».
void expect_refused(const Json& json, std::string_view member) {
  auto result = rule_from_json(json);
  ASSERT_FALSE(result) << json.dump();
  EXPECT_EQ(result.error().kind, ErrorKind::Invalid);
  EXPECT_NE(result.error().detail.find("« " + std::string(member) + " »"), std::string::npos)
      << result.error().detail << " should name " << member;
}

TEST(RuleJsonTest, EveryRuleMemberIsRequired) {
  const Json valid = to_json(every_condition_rule());
  for (const char* member : {"id", "name", "enabled", "priority", "match_all", "conditions", "category", "builtin"}) {
    Json without = valid;
    without.erase(member);
    expect_refused(without, member);
    Json null_member = valid;
    // A null member is present but holds no value, and must be refused just like a missing one.
    null_member[member] = nullptr;
    expect_refused(null_member, member);
  }
}

TEST(RuleJsonTest, BadValuesAreRefusedNamingTheMember) {
  const Json valid = to_json(rule("u", 1, {ExtensionIs{{"pdf"}}}, "pdf"));
  struct Case {
    const char* json_pointer;
    Json value;
    const char* member;
  };
  // Several values sit just outside their range: 4,294,967,296 is one more than 32 unsigned bits
  // hold, and 2,147,483,648 one more than 32 signed bits hold. Numbers given as strings, and 1
  // given for a boolean, are not converted. A condition that is not an object has no member of its
  // own to blame, so the error names "conditions".
  const Case cases[] = {
      {"/conditions/0/type", "extension-is", "type"},
      {"/conditions/0/type", 3, "type"},
      {"/conditions/0", Json{{"type", "kind-is"}, {"kind", "folder"}}, "kind"},
      {"/conditions/0", Json{{"type", "kind-is"}}, "kind"},
      {"/conditions/0", Json{{"values", Json::array({"pdf"})}}, "type"},
      {"/conditions/0", Json{{"type", "extension"}, {"value", "pdf"}}, "values"},
      {"/conditions/0", Json{{"type", "name-contains"}, {"values", "pdf"}}, "values"},
      {"/conditions/0", Json{{"type", "older-than-days"}, {"days", -1}}, "days"},
      {"/conditions/0", Json{{"type", "newer-than-days"}, {"days", 4'294'967'296}}, "days"},
      {"/conditions/0", Json{{"type", "larger-than-bytes"}, {"bytes", "12"}}, "bytes"},
      {"/conditions/0", Json{{"type", "name-matches"}}, "pattern"},
      {"/conditions/0", "extension", "conditions"},
      {"/conditions", Json::object(), "conditions"},
      {"/priority", 2'147'483'648, "priority"},
      {"/priority", "5", "priority"},
      {"/enabled", 1, "enabled"},
  };
  for (const Case& c : cases) {
    Json json = valid;
    // Works on a fresh copy, so each case has a single fault. "/conditions/0" replaces the whole
    // condition, while "/conditions/0/type" changes only its tag.
    json[Json::json_pointer(c.json_pointer)] = c.value;
    expect_refused(json, c.member);
  }
}

TEST(RuleJsonTest, ArrayOfRulesIsAllOrNothing) {
  Json array = to_json(builtin_rules());
  // One incomplete rule among otherwise valid ones must refuse the whole array, not just drop that
  // rule.
  array[3].erase("category");
  EXPECT_FALSE(rules_from_json(array));
  // A valid rule on its own is refused as well, because the outer value must be an array.
  EXPECT_FALSE(rules_from_json(to_json(builtin_rules()[0])));
  EXPECT_FALSE(rules_from_json(Json::array({1})));
  // An empty array is a successful parse with no rules, which callers can tell apart from a
  // refusal.
  auto empty = rules_from_json(Json::array());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace clarova
