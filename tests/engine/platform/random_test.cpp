// The ids and tokens made of the system's random bytes: a UUID of version 4 in its
// hyphenated lower-case form, hex tokens of twice the bytes asked for, and no two draws
// alike (a generator that gave nothing would give the same text every time).
#include "engine/platform/random.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace clarova::platform {
namespace {

bool lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

TEST(RandomTest, UuidIsVersionFourInItsHyphenatedForm) {
  std::set<std::string> seen;
  for (int draw = 0; draw < 100; ++draw) {
    const std::string id = uuid_v4();
    ASSERT_EQ(id.size(), 36u) << id;
    for (std::size_t at = 0; at < id.size(); ++at) {
      if (at == 8 || at == 13 || at == 18 || at == 23) {
        EXPECT_EQ(id[at], '-') << id;
      } else {
        EXPECT_TRUE(lower_hex(id[at])) << id;
      }
    }
    EXPECT_EQ(id[14], '4') << id;
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(RandomTest, HexTokensHaveTwoDigitsPerByteAndDiffer) {
  for (std::size_t bytes : {0, 1, 16, 32, 1000}) {
    const std::string token = random_hex(bytes);
    ASSERT_EQ(token.size(), 2 * bytes);
    for (char c : token) EXPECT_TRUE(lower_hex(c)) << token;
  }
  EXPECT_NE(random_hex(32), random_hex(32));
}

}  // namespace
}  // namespace clarova::platform
