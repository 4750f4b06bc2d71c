// New names from a recipe: every field, the letter-case styles with ICU mappings, the
// numbering widths, the local date, the template, the extension; and the reading of a
// recipe sent as JSON. Pure functions: nothing here touches the disk.
#include "engine/rename/rename_recipe.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/json.hpp"
#include "engine/platform/local_date.hpp"
#include "engine/rename/name_text.hpp"
#include "support/scoped_env.hpp"

namespace clarova::rename {
namespace {

RenameRecipe recipe_from(const char* text) {
  auto recipe = rename_recipe_from_json(Json::parse(text));
  // A function that returns a value cannot use ASSERT, so a bad recipe is recorded as a failure
  // and the defaults let the test go on. The message reads error() only when the check has failed.
  EXPECT_TRUE(recipe) << text << ": " << recipe.error().detail;
  return recipe.value_or(RenameRecipe{});
}

struct NameCase {
  const char* recipe;
  const char* name;
  // Folders have no extension: "dossier.v2" takes a suffix after ".v2" and ignores new_extension.
  bool directory;
  // Counted from zero and added to start_at, so position 9 with the default start of 1 gives 10.
  // The sum stops at the largest 32-bit value: 4294967295 at position 5 stays 4294967295 and does
  // not wrap to a small number.
  std::size_t position;
  // The day comes in ready-made, which keeps new_name independent of clock and time zone. With no
  // day, prepend_date adds nothing, not even the space.
  const char* date;
  const char* expected;
};

TEST(RenameRecipe, EveryFieldShapesTheName) {
  // Extensions such as .tar.gz stay whole, and the leading dot of .bashrc does not start one.
  // Replacement runs from left to right without overlap: "aaa" with "aa" to "b" gives "ba". Title
  // case uses the upper-case mapping, so "ß" opens a word as "SS". The width is a minimum, capped
  // at six digits. When number and date both go in front, the number is outermost, and the date is
  // followed by a space whatever the separator.
  const NameCase cases[] = {
      // Defaults leave the name as it is.
      {R"({})", "IMG_001.jpg", false, 0, "", "IMG_001.jpg"},
      {R"({"prefix":"2024 ","suffix":"-old"})", "photo.jpg", false, 0, "", "2024 photo-old.jpg"},
      {R"({"suffix":"-old"})", "archive.tar.gz", false, 0, "", "archive-old.tar.gz"},
      {R"({"suffix":"-old"})", "Backup.TAR.ZST", false, 0, "", "Backup-old.TAR.ZST"},
      {R"({"suffix":"-old"})", ".bashrc", false, 0, "", ".bashrc-old"},
      {R"({"suffix":"-old"})", "dossier.v2", true, 0, "", "dossier.v2-old"},
      // Find and replace only touches the stem.
      {R"({"find":"jpg","replace":"x"})", "jpg.jpg", false, 0, "", "x.jpg"},
      {R"({"find":"IMG","replace":"Photo"})", "img_002.JPG", false, 0, "", "img_002.JPG"},
      {R"({"find":"IMG","replace":"Photo","find_ignore_case":true})", "IMG_001.jpg", false, 0, "", "Photo_001.jpg"},
      {R"({"find":"IMG","replace":"Photo","find_ignore_case":true})", "img_002.JPG", false, 0, "", "Photo_002.JPG"},
      {R"({"find":"aa","replace":"b"})", "aaa.txt", false, 0, "", "ba.txt"},
      {R"({"find":"É","replace":"e","find_ignore_case":true})", "Été été.txt", false, 0, "", "ete ete.txt"},
      // "İ" lower-cases to two code points: positions no longer match, so the
      // case-sensitive replacement is used.
      {R"({"find":"a","replace":"o","find_ignore_case":true})", "İA a.txt", false, 0, "", "İA o.txt"},
      // Letter case, ICU full mappings.
      {R"({"case":"lower"})", "ÉTÉ Photo.JPG", false, 0, "", "été photo.JPG"},
      {R"({"case":"upper"})", "straße.txt", false, 0, "", "STRASSE.txt"},
      {R"({"case":"title"})", "3d model.stl", false, 0, "", "3D Model.stl"},
      {R"({"case":"title"})", "ßtraße-élan_x.txt", false, 0, "", "SStraße-Élan_X.txt"},
      {R"({"case":"title"})", "mIXED cASE", true, 0, "", "Mixed Case"},
      {R"({"case":"title"})", "½half ²x", false, 0, "", "½Half ²X"},
      // Numbering.
      {R"({"numbering":true,"start_at":1,"digits":3,"separator":" - ","number_at_start":true})", "a.txt", false, 0, "",
       "001 - a.txt"},
      {R"({"numbering":true,"start_at":1,"digits":3,"separator":" - ","number_at_start":true})", "b.txt", false, 1, "",
       "002 - b.txt"},
      {R"({"numbering":true})", "a.txt", false, 9, "", "a 10.txt"},
      {R"({"numbering":true,"digits":0})", "a.txt", false, 4, "", "a 5.txt"},
      {R"({"numbering":true,"digits":9,"separator":"_"})", "a.txt", false, 0, "", "a_000001.txt"},
      {R"({"numbering":true,"start_at":4294967295,"separator":"_"})", "a.txt", false, 5, "", "a_4294967295.txt"},
      // Date.
      {R"({"prepend_date":true})", "a.txt", false, 0, "2024-03-09", "2024-03-09 a.txt"},
      {R"({"prepend_date":true})", "a.txt", false, 0, "", "a.txt"},
      {R"({"prepend_date":true,"numbering":true,"number_at_start":true,"separator":"-"})", "a.txt", false, 0,
       "2024-03-09", "01-2024-03-09 a.txt"},
      // Template: the name after find/replace and case; numbering and date no longer apply.
      {R"({"template":"{date} {nom} ({n}) {name}","case":"upper","numbering":false,"prepend_date":true})", "a.txt",
       false, 2, "2024-03-09", "2024-03-09 A (03) A.txt"},
      {R"({"template":"scan-{n}","prefix":"p-","suffix":"-s"})", "x.pdf", false, 0, "", "p-scan-01-s.pdf"},
      {R"({"template":"   ","numbering":true})", "a.txt", false, 0, "", "a 01.txt"},
      {R"({"template":"{nom}{date}"})", "a.txt", false, 0, "", "a.txt"},
      // New extension.
      {R"({"new_extension":".JPEG"})", "photo.jpg", false, 0, "", "photo.JPEG"},
      {R"({"new_extension":"  ..png "})", "photo.jpg", false, 0, "", "photo.png"},
      {R"({"new_extension":""})", "photo.jpg", false, 0, "", "photo"},
      {R"({"new_extension":"..."})", "archive.tar.gz", false, 0, "", "archive"},
      {R"({"new_extension":"txt"})", "README", false, 0, "", "README.txt"},
      {R"({"new_extension":"txt"})", "dossier.v2", true, 0, "", "dossier.v2"},
      {R"({"new_extension":null})", "photo.jpg", false, 0, "", "photo.jpg"},
  };
  // In the template cases a blank template counts as none, so numbering applies again, while
  // prefix and suffix still surround the result of a real one. A new extension loses its outer
  // spaces and leading dots, so "..." ends up empty and removes the extension, as "" does; null
  // leaves it alone.
  for (const auto& c : cases) {
    const NameSource item{c.name, c.directory};
    EXPECT_EQ(new_name(recipe_from(c.recipe), item, c.position, c.date), c.expected)
        << c.recipe << " on " << c.name << " at " << c.position;
  }
}

TEST(RenameRecipe, TheDateIsReadOnlyWhenTheRecipeCanShowIt) {
  EXPECT_FALSE(uses_date(recipe_from(R"({"numbering":true,"prefix":"x"})")));
  // A template of spaces counts as no template, the same rule new_name follows.
  EXPECT_FALSE(uses_date(recipe_from(R"({"template":"  "})")));
  EXPECT_TRUE(uses_date(recipe_from(R"({"prepend_date":true})")));
  EXPECT_TRUE(uses_date(recipe_from(R"({"template":"{nom} {date}"})")));
}

TEST(RenameRecipe, DatesAreLocalWithTheZoneRulesOfTheirYear) {
  // 2021-07-01T22:30:00Z and 2021-01-01T22:30:00Z. Paris is UTC+2 in summer, UTC+1 in
  // winter; New York UTC-4 in summer.
  const std::int64_t summer = 1625178600000;
  // Thirty minutes past 22:00 in both seasons: Paris reaches 00:30 on the next day in summer but
  // only 23:30 on the same day in winter.
  const std::int64_t winter = 1609540200000;
  struct DateCase {
    const char* zone;
    std::int64_t ms;
    const char* expected;
  };
  // One millisecond before 1970 must fall on 1969-12-31; a division rounding towards zero would
  // put it on 1970-01-01.
  const DateCase cases[] = {
      {"UTC", summer, "2021-07-01"},
      {"Europe/Paris", summer, "2021-07-02"},
      {"America/New_York", summer, "2021-07-01"},
      {"Europe/Paris", winter, "2021-01-01"},
      {"Asia/Tokyo", winter, "2021-01-02"},
      {"UTC", 999, "1970-01-01"},
      {"UTC", -1, "1969-12-31"},
      // Moscow kept UTC+4 all year from 2011 to 2014 and has used UTC+3 since: the same
      // 20:30 UTC falls on the next day in 2012 only.
      {"Europe/Moscow", 1341088200000, "2012-07-01"},
      {"Europe/Moscow", 1593549000000, "2020-06-30"},
  };
  for (const auto& c : cases) {
    testing::ScopedEnv zone("TZ", c.zone);
    // Has to come after the variable is set and before the date is computed, or the conversion may
    // still use the zone of the previous case.
    platform::refresh_time_zone();
    EXPECT_EQ(platform::local_date(c.ms), c.expected) << c.zone << " " << c.ms;
  }
}

TEST(RenameRecipe, ReadingRefusesWrongTypesAndValues) {
  struct BadCase {
    const char* recipe;
    // Searched for inside the message, so an entry may be the full sentence or just the member
    // that must be named.
    const char* expected_detail;
  };
  // 4294967296 and 256 are the first values past the ranges of start_at and digits; the largest
  // accepted ones, 4294967295 and 255, are used in other tests.
  const BadCase cases[] = {
      {R"({"prefix":3})", "JSON invalide : le membre « prefix » doit être un texte"},
      {R"({"numbering":"yes"})", "numbering"},
      {R"({"start_at":-1})", "start_at"},
      {R"({"start_at":4294967296})", "start_at"},
      {R"({"digits":256})", "digits"},
      {R"({"case":"camel"})", "JSON invalide : valeur « camel » inconnue pour « case »"},
      {R"({"case":1})", "case"},
      {R"({"new_extension":false})", "new_extension"},
      {R"({"template":[]})", "template"},
      {R"([1])", "recipe"},
  };
  for (const auto& c : cases) {
    auto recipe = rename_recipe_from_json(Json::parse(c.recipe));
    // Stops the test here on failure, because the next lines read error().
    ASSERT_FALSE(recipe) << c.recipe;
    EXPECT_EQ(recipe.error().kind, ErrorKind::Invalid) << c.recipe;
    EXPECT_NE(recipe.error().detail.find(c.expected_detail), std::string::npos) << recipe.error().detail;
  }
}

TEST(RenameRecipe, AbsentNullAndUnknownMembersKeepTheDefaults) {
  const RenameRecipe defaults;
  // Null counts as absent, and a member the reader does not know is ignored rather than refused.
  EXPECT_EQ(recipe_from(R"({"prefix":null,"digits":null,"case":null,"colour":"blue"})"), defaults);
  EXPECT_EQ(defaults.separator, " ");
  EXPECT_EQ(defaults.start_at, 1u);
  EXPECT_EQ(defaults.digits, 2u);
  // Each member is given a value other than its default, so one that was not read would show up
  // below.
  const RenameRecipe full = recipe_from(
      R"({"prefix":"p","suffix":"s","find":"f","replace":"r","find_ignore_case":true,"numbering":true,"start_at":7,
          "digits":255,"number_at_start":true,"separator":"_","case":"title","prepend_date":true,"template":"{n}",
          "new_extension":"md"})");
  EXPECT_EQ(full.prefix, "p");
  EXPECT_EQ(full.suffix, "s");
  EXPECT_EQ(full.find, "f");
  EXPECT_EQ(full.replace, "r");
  EXPECT_TRUE(full.find_ignore_case);
  EXPECT_TRUE(full.numbering);
  EXPECT_EQ(full.start_at, 7u);
  EXPECT_EQ(full.digits, 255u);
  EXPECT_TRUE(full.number_at_start);
  EXPECT_EQ(full.separator, "_");
  EXPECT_EQ(full.letter_case, LetterCase::Title);
  EXPECT_TRUE(full.prepend_date);
  EXPECT_EQ(full.template_text, "{n}");
  EXPECT_EQ(full.new_extension, "md");
  // Reading keeps the width of 255 as sent; the cap of six digits is applied only when the number
  // is written. Start 7 at position 0 gives 7, padded to six.
  EXPECT_EQ(sequence_number(full, 0), "000007");
}

TEST(RenameRecipe, TextHelpersOnTheirEdges) {
  // An empty search text would match at every position, so it is taken as nothing to replace.
  EXPECT_EQ(replace_all("abc", "", "x"), "abc");
  EXPECT_EQ(replace_all("xxxx", "xx", "y"), "yy");
  EXPECT_EQ(replace_ignoring_case("ABab", "aB", "-"), "--");
  // Both capitals match "σ". Lower-casing by context would turn the second, at the end of its
  // word, into "ς" and miss it. The Latin "S" is another letter and stays.
  EXPECT_EQ(replace_ignoring_case("Sigma ΣΣ", "σ", "s"), "Sigma ss");
  EXPECT_EQ(title_case(""), "");
  // A letter opens a word after an apostrophe, a space or a digit, and the letters after it are
  // lowered: "ÉTAIT" becomes "Était".
  EXPECT_EQ(title_case("l'été ÉTAIT 2x"), "L'Été Était 2X");
}

}  // namespace
}  // namespace clarova::rename
