// The JSON writer's strings: the same text as json::dump wherever a byte that needs more than
// copying falls, at the start, inside or at the end of a run of plain bytes of any length.
#include "engine/base/json_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/json.hpp"

namespace clarova {
namespace {

std::string written(const std::string& text) {
  std::string out;
  json::Writer writer(out);
  writer.string(text);
  return out;
}

TEST(JsonWriterTest, StringsAreWrittenAsDumpWritesThemWhereverTheSpecialBytesFall) {
  const std::string pieces[] = {
      "\x01",
      "\x1f",
      "\"",
      "\\",
      "\n",
      "\x7f",
      " ",
      "~",
      "\xC3\xA9",          // é
      "\xE2\x80\x99",      // ’
      "\xF0\x9F\x93\x81",  // four bytes
      "\xFF",              // not UTF-8
      "\xE6\x97",          // cut short
      "\xC3",              // cut short at the very end when last
  };
  const std::string plain = "abcdefghijklmnopqrstuvwxyz0123";
  for (const std::string& piece : pieces) {
    for (std::size_t length = 0; length <= 20; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::string text = plain.substr(0, length);
        text.insert(at, piece);
        EXPECT_EQ(written(text), json::dump(Json(text)))
            << "piece of " << piece.size() << " bytes at " << at << " in " << length;
        // Two of them, one word apart.
        text.insert(std::min(text.size(), at + 8), piece);
        EXPECT_EQ(written(text), json::dump(Json(text))) << "two pieces from " << at << " in " << length;
      }
    }
  }
}

}  // namespace
}  // namespace clarova
