// ASCII-only JSON: every character beyond ASCII escaped, the same value, the writer alike.
#include "engine/base/json_ascii.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/json.hpp"
#include "engine/base/json_writer.hpp"

namespace clarova {
namespace {

// Compares two ways to ASCII-only JSON, rewriting finished text with ascii_only and letting the
// Writer escape as it goes, and expects the same bytes from both. This scan for bytes of 0x80 and
// above measures the results independently of the code under test. Parsing the escaped text back
// shows that the value survives.
bool all_ascii(const std::string& text) {
  // The cast matters where char is signed: 0xC3 would be negative there and pass as ASCII.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

TEST(JsonAsciiTest, WritesEveryCharacterBeyondAsciiAsEscapes) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // The pair for U+1F4C1 comes from 0x1F4C1 - 0x10000 = 0xF4C1: its upper ten bits, 0x3D, give
  // d83d and its lower ten, 0xC1, give dcc1. The literal is split after \xFF because the hex
  // escape would otherwise take the b as one more digit.
  const Case cases[] = {
      {R"({"name":"plain.txt","size":3})", R"({"name":"plain.txt","size":3})"},
      {"\"R\xC3\xA9sum\xC3\xA9\"", R"("R\u00e9sum\u00e9")"},  // two bytes
      {"\"\xE2\x80\x99\xE6\x97\xA5\"", R"("\u2019\u65e5")"},  // three bytes
      {"\"\xF0\x9F\x93\x81\"", R"("\ud83d\udcc1")"},          // four bytes: a pair
      {"\"a\xFF"
       "b\"",
       R"("a\ufffdb")"},                                                             // not UTF-8
      {"\"\xE6\x97\"", R"("\ufffd")"},                                               // cut short
      {R"("line\nbreak \"quoted\" \u00e9")", R"("line\nbreak \"quoted\" \u00e9")"},  // escapes kept
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(json::ascii_only(c.text), c.expected) << c.text;
}

TEST(JsonAsciiTest, KeepsTheSameValue) {
  Json value = Json::object();
  value["entries"] = Json::array();
  for (const char* name :
       {"\xC3\x89t\xC3\xA9 2024.jpg", "\xE6\x97\xA5\xE6\x9C\xAC.pdf", "\xF0\x9F\x93\x81 dossier", "ok"})
    value["entries"].push_back(Json{{"name", name}, {"size", 12}});
  const std::string text = json::dump(value);
  const std::string ascii = json::ascii_only(text);
  EXPECT_TRUE(all_ascii(ascii));
  // Shows that the plain dump did hold characters beyond ASCII; without them the round trip would
  // prove nothing.
  EXPECT_NE(ascii, text);
  const auto read = json::parse(ascii);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, value);
}

// A writer asked for escapes writes what ascii_only makes of its plain text, keys included,
// without a second pass over the text.
TEST(JsonAsciiTest, WriterEscapesAsAsciiOnlyDoes) {
  const std::string raw[] = {"plain.txt",
                             "R\xC3\xA9sum\xC3\xA9",
                             "\xE2\x80\x99\xE6\x97\xA5",
                             "\xF0\x9F\x93\x81",
                             "a\xFF"
                             "b",
                             "\xE6\x97",
                             "line\n\"q\" \\ \x01",
                             ""};
  for (const std::string& text : raw) {
    std::string kept;
    std::string escaped;
    for (auto [out, mode] : {std::pair{&kept, json::NonAscii::Kept}, std::pair{&escaped, json::NonAscii::Escaped}}) {
      json::Writer writer(*out, -1, mode);
      writer.begin_object();
      writer.key(text);
      writer.string(text);
      writer.end_object();
    }
    EXPECT_EQ(escaped, json::ascii_only(kept)) << text;
    EXPECT_TRUE(all_ascii(escaped)) << escaped;
    // is_ascii is held against the scan on the raw bytes, before quoting adds anything.
    EXPECT_EQ(json::is_ascii(text), all_ascii(text)) << text;
  }
}

}  // namespace
}  // namespace clarova
