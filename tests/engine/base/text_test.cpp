// The Unicode rules: broken UTF-8, case mappings alone, NFC folding, white space, code points.
#include "engine/base/text.hpp"

#include <gtest/gtest.h>

namespace clarova::text {
namespace {

// The narrow literal holds the bytes EF BF BD only if the compiler encodes such literals as UTF-8.
const std::string replacement = "\uFFFD";

TEST(LossyUtf8Test, InvalidSequencesBecomeOneReplacementEach) {
  struct Case {
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"plain ascii", "plain ascii"},
      {"\u00E9t\u00E9 \U0001F600", "\u00E9t\u00E9 \U0001F600"},
      {"a\xFF"
       "b",
       "a" + replacement + "b"},
      {"\xE2\x82", replacement},                                                    // truncated three-byte sequence
      {"x\xC3", "x" + replacement},                                                 // truncated at the end
      {"\xC0\xAF", replacement + replacement},                                      // overlong form
      {"\xED\xA0\x80", replacement + replacement + replacement},                    // encoded surrogate
      {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},  // above U+10FFFF
      {"\xE2\x82"
       "A",
       replacement + "A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lossy_utf8(c.bytes), c.expected) << c.bytes;
    EXPECT_TRUE(is_valid_utf8(lossy_utf8(c.bytes)));
    EXPECT_EQ(is_valid_utf8(c.bytes), c.bytes == c.expected) << c.bytes;
  }
  // A real U+FFFD in the input is valid text.
  EXPECT_TRUE(is_valid_utf8(replacement));
}

TEST(CaseMappingTest, FullMappingOfEachCodePointAlone) {
  EXPECT_EQ(to_lower("RAPPORT Final.PDF"), "rapport final.pdf");
  EXPECT_EQ(to_lower("\u00C9T\u00C9"), "\u00E9t\u00E9");
  // Capital I with dot above lowers to two code points: i and a combining dot above.
  EXPECT_EQ(to_lower("\u0130"), "i\u0307");
  // No final-sigma context: every capital sigma becomes the medial form.
  EXPECT_EQ(to_lower("\u039F\u03A3\u039F\u03A3"), "\u03BF\u03C3\u03BF\u03C3");
  // Root locale, not Turkish: I lowers to a dotted i.
  EXPECT_EQ(to_lower("I"), "i");
  EXPECT_EQ(to_lower("stra\u00DFe"), "stra\u00DFe");
  // Upper case can have more code points than its source: sharp s gives SS, and the single
  // ligature U+FB01 gives F and I.
  EXPECT_EQ(to_upper("stra\u00DFe"), "STRASSE");
  EXPECT_EQ(to_upper("\uFB01n"), "FIN");
  EXPECT_EQ(to_upper("\u00E9t\u00E9"), "\u00C9T\u00C9");
  EXPECT_EQ(to_lower("A\xFF"), "a" + replacement);
}

TEST(NormalisationTest, DecomposedAndPrecomposedFoldAlike) {
  const std::string precomposed = "\u00E9t\u00E9";
  const std::string decomposed = "e\u0301te\u0301";
  ASSERT_NE(precomposed, decomposed);
  EXPECT_EQ(to_nfc(decomposed), precomposed);
  EXPECT_EQ(to_nfc(precomposed), precomposed);
  // Folding must compose as well as lower: capital E followed by a separate acute accent becomes
  // the one code point U+00E9.
  EXPECT_EQ(fold_for_compare("E\u0301TE\u0301.txt"), "\u00E9t\u00E9.txt");
  EXPECT_EQ(fold_for_compare(decomposed), fold_for_compare("\u00C9T\u00C9"));
  // Accents stay significant.
  EXPECT_NE(fold_for_compare(precomposed), fold_for_compare("ete"));
  EXPECT_EQ(to_nfc("a\xFF"), "a" + replacement);
}

TEST(WhiteSpaceTest, SplitAndTrimUseUnicodeWhiteSpace) {
  EXPECT_TRUE(is_white_space(U' '));
  EXPECT_TRUE(is_white_space(U'\u00A0'));
  EXPECT_TRUE(is_white_space(U'\u3000'));
  EXPECT_TRUE(is_white_space(U'\n'));
  EXPECT_FALSE(is_white_space(U'\u200B'));  // zero width space is not white space
  EXPECT_FALSE(is_white_space(U'x'));

  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  // A run of mixed white space is one separator, and white space at either end gives no empty
  // piece. U+200B stays inside its piece.
  const Case cases[] = {
      {"", {}},
      {" \u00A0\u3000\t", {}},
      {"facture", {"facture"}},
      {"  facture\u00A0EDF\u3000mars \n2024 ", {"facture", "EDF", "mars", "2024"}},
      {"\u00E9t\u00E9\u2003\u00E0\u200Bla", {"\u00E9t\u00E9", "\u00E0\u200Bla"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_white_space(c.text), c.pieces) << c.text;

  EXPECT_EQ(trim_white_space("\u3000 note \u00A0de\u00A0frais\u00A0\n"), "note \u00A0de\u00A0frais");
  EXPECT_EQ(trim_white_space_end("\u3000 note \u00A0"), "\u3000 note");
  EXPECT_EQ(trim_white_space(" \u00A0 "), "");
  EXPECT_EQ(trim_white_space_end("\u3000"), "");
  // The repaired byte is not white space, so trimming removes the space and keeps the U+FFFD.
  EXPECT_EQ(trim_white_space("\xFF "), replacement);
}

TEST(CodePointsTest, RoundTripAndReplacement) {
  // One code point for each UTF-8 length, from one byte to four.
  const std::string text = "a\u00E9\u20AC\U0001F600";
  const std::u32string points = to_code_points(text);
  EXPECT_EQ(points, (std::u32string{U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}));
  EXPECT_EQ(from_code_points(points), text);
  EXPECT_EQ(to_code_points("a\xFF"), (std::u32string{U'a', U'\uFFFD'}));
  // D800 is a surrogate and 110000 is one past the last code point. UTF-8 can encode neither, so
  // each is replaced.
  EXPECT_EQ(from_code_points(std::u32string{U'a', char32_t{0xD800}, char32_t{0x110000}}),
            "a" + replacement + replacement);
}

}  // namespace
}  // namespace clarova::text
