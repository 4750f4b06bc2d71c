// The search's filters: normalised names, query words and extensions, pruning, bounds.
#include "engine/search/search_filters.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/base/text.hpp"

namespace clarova::search_filters {
namespace {

TEST(NormalizeNameTest, DashCharactersCaseAndCanonicalForm) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Rapport_Final.PDF", "rapport-final.pdf"},
      {"L’Été 2023.jpg", "l-été 2023.jpg"},
      {"l'été", "l-été"},
      {"a-b_c'd’e", "a-b-c-d-e"},
      {"e\xCC\x81t\xC3\xA9", "été"},     // decomposed é becomes the precomposed one
      {"\xC3\x89TE\xCC\x81", "été"},     // É + T + E + U+0301
      {"ΣΑΣ", "σασ"},                    // no final-sigma rule: each letter alone
      {"İstanbul", "i\xCC\x87stanbul"},  // full mapping, several code points
      {"STRASSE ẞ", "strasse ß"},
      {"ete", "ete"},  // accents are never added nor removed
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(normalize_name(name), expected) << name;
}

TEST(QueryWordsTest, SplitAtUnicodeWhiteSpaceAfterNormalising) {
  EXPECT_EQ(query_words("  Rapport\u00A0FINAL\u3000l’été\t"), (std::vector<std::string>{"rapport", "final", "l-été"}));
  EXPECT_TRUE(query_words("").empty());
  EXPECT_TRUE(query_words(" \u2003\n").empty());
}

TEST(QueryExtensionsTest, TrimmedUndottedLowerCasedAndEmptyDropped) {
  EXPECT_EQ(query_extensions({" .PDF ", "", ".", " ", "..tar.GZ", "\u2003Jpg\u00A0", "ÉPUB"}),
            (std::vector<std::string>{"pdf", "tar.gz", "jpg", "épub"}));
}

TEST(ExtensionMatchesTest, WholeOrLastPart) {
  struct Case {
    std::string name;
    std::vector<std::string> wanted;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"a.pdf", {"pdf"}, true},
      {"B.Pdf", {"pdf"}, true},
      {"c.txt", {"pdf"}, false},
      {"x.tar.gz", {"gz"}, true},
      {"x.tar.gz", {"tar.gz"}, true},
      {"y.gz", {"tar.gz"}, false},
      {"y.gz", {"gz"}, true},
      {"X.TAR.GZ", {"tar.gz"}, true},
      {"archive.tar.zst", {"zst"}, true},
      {"photo.2023.jpeg", {"2023.jpeg"}, false},  // only the multi-part endings count as one
      {".bashrc", {"bashrc"}, false},             // a leading dot alone is no extension
      {"README", {"readme"}, false},
      {"trailing.", {"pdf"}, false},
      {"Photo.JPG", {"png", "jpg"}, true},
      {"résumé.ÉPUB", {"épub"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(extension_matches(c.name, c.wanted), c.matches) << c.name;
}

TEST(PruningTest, SystemFolderNamesOnlyDirectlyUnderTheFileSystemRoot) {
  struct Case {
    std::string path;
    bool directly_under_root;
  };
  const std::vector<Case> cases = {
      {"/windows", true}, {"/proc", true}, {"//proc/", true},          {"/home/u/windows", false},
      {"/", false},       {"proc", false}, {"projets/windows", false}, {"/tmp/sys", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_directly_under_filesystem_root(c.path), c.directly_under_root) << c.path;

  EXPECT_TRUE(is_excluded_directory("Windows", "/Windows"));
  EXPECT_TRUE(is_excluded_directory("PROGRAM FILES (X86)", "/PROGRAM FILES (X86)"));
  EXPECT_TRUE(is_excluded_directory("dev", "/dev"));
  EXPECT_FALSE(is_excluded_directory("windows", "/data/projets/windows"));
  EXPECT_FALSE(is_excluded_directory("proc", "/data/proc"));
  EXPECT_FALSE(is_excluded_directory("windowsx", "/windowsx"));
}

TEST(PruningTest, AlwaysExcludedNamesAtAnyDepth) {
  for (const std::string name :
       {"node_modules", "Node_Modules", "__pycache__", "lost+found", "$Recycle.Bin", "System Volume Information"}) {
    EXPECT_TRUE(is_excluded_directory(name, "/a/b/c/" + name)) << name;
    EXPECT_TRUE(is_excluded_directory(name, "/" + name)) << name;
  }
  EXPECT_FALSE(is_excluded_directory("node-modules", "/a/node-modules"));  // dashes are not folded here
  EXPECT_FALSE(is_excluded_directory("node_modules2", "/a/node_modules2"));
}

TEST(BoundsTest, InclusiveOnBothEnds) {
  SearchQuery query;
  EXPECT_TRUE(within_bounds(query, 0, 0));
  query.min_size = 10;
  query.max_size = 20;
  query.modified_after_ms = -5;
  query.modified_before_ms = 100;
  EXPECT_TRUE(within_bounds(query, 10, -5));
  EXPECT_TRUE(within_bounds(query, 20, 100));
  EXPECT_FALSE(within_bounds(query, 9, 50));
  EXPECT_FALSE(within_bounds(query, 21, 50));
  EXPECT_FALSE(within_bounds(query, 15, -6));
  EXPECT_FALSE(within_bounds(query, 15, 101));
}

// The reference the matcher must agree with: every word in the normalised name.
bool reference_match(const std::vector<std::string>& words, const std::string& name) {
  const std::string normalized = normalize_name(name);
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& w) { return normalized.find(w) != std::string::npos; });
}

TEST(WordMatcherTest, AgreesWithFullNormalisationOnTrickyNames) {
  // Pieces chosen to compose, decompose, change length or turn into ASCII.
  const std::array<std::string, 24> pieces = {"a",
                                              "E",
                                              "e",
                                              "t",
                                              "K",
                                              "k",
                                              "i",
                                              "I",
                                              "_",
                                              "-",
                                              "'",
                                              "’",
                                              " ",
                                              "\xCC\x81" /* U+0301 */,
                                              "\xCC\x87" /* U+0307 */,
                                              "é",
                                              "É",
                                              "İ",
                                              "\xE2\x84\xAA" /* Kelvin */,
                                              "ß",
                                              "ẞ",
                                              "Σ",
                                              ";",
                                              "\xCD\xBE" /* Greek question mark */};
  std::mt19937 rng(1234);
  const auto random_text = [&](std::size_t max_pieces) {
    std::string out;
    const std::size_t count = 1 + rng() % max_pieces;
    for (std::size_t i = 0; i < count; ++i) out += pieces[rng() % pieces.size()];
    return out;
  };
  int matched = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::vector<std::string> words = query_words(random_text(3) + " " + random_text(2));
    if (words.empty()) continue;
    WordMatcher matcher(words);
    for (int n = 0; n < 10; ++n) {
      const std::string name = random_text(12);
      const bool expected = reference_match(words, name);
      EXPECT_EQ(matcher.matches(name), expected) << "name " << name << " first word " << words.front();
      matched += expected ? 1 : 0;
    }
  }
  EXPECT_GT(matched, 100);  // the comparison covered matches, not only misses
}

TEST(WordMatcherTest, KnownCases) {
  WordMatcher rapport_final(query_words("rapport final"));
  EXPECT_TRUE(rapport_final.matches("Rapport_Final.PDF"));
  EXPECT_TRUE(rapport_final.matches("final-rapport.docx"));
  EXPECT_FALSE(rapport_final.matches("rapport.docx"));

  WordMatcher ete(query_words("l'été"));
  EXPECT_TRUE(ete.matches("L’Été 2023.jpg"));
  EXPECT_TRUE(ete.matches("l_été.txt"));
  EXPECT_TRUE(ete.matches("l_e\xCC\x81te\xCC\x81.txt"));  // stored decomposed
  EXPECT_FALSE(ete.matches("l-ete.txt"));

  WordMatcher kelvin(query_words("kilo"));
  EXPECT_TRUE(kelvin.matches("\xE2\x84\xAAILO.txt"));  // Kelvin sign folds to k
  WordMatcher dotted(query_words("istanbul"));
  EXPECT_FALSE(dotted.matches("İstanbul"));  // İ lower-cases to i + U+0307
  EXPECT_TRUE(WordMatcher(query_words("i\xCC\x87stanbul")).matches("İSTANBUL"));
  EXPECT_TRUE(WordMatcher(query_words("rapport")).matches("RAPPORT-\xFF.txt"));  // invalid bytes
}

// The matcher rejects names from their ASCII sketch. That is sound only if every
// character whose normalised form contains ASCII is known to the sketch: for each such
// character, each ASCII stretch of its normalised form must be found in it alone.
TEST(WordMatcherTest, SketchKnowsEveryCharacterThatNormalisesToAscii) {
  int found = 0;
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string utf8 = text::from_code_points(std::u32string(1, c));
    const std::string normalized = normalize_name(utf8);
    if (std::none_of(normalized.begin(), normalized.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
      continue;
    ++found;
    EXPECT_TRUE(WordMatcher({normalized}).matches(utf8)) << "U+" << std::hex << static_cast<std::uint32_t>(c);
  }
  EXPECT_GE(found, 5);  // at least the typographic apostrophe, Kelvin sign, dotted I, U+037E, U+1FEF
}

}  // namespace
}  // namespace clarova::search_filters
