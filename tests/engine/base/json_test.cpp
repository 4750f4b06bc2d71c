// Reading JSON text: nesting is bounded before the recursive reader sees the text.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/json.hpp"

namespace clarova {
namespace {

using json::kMaxNesting;

// `levels` arrays inside one another around `core`: "[[core]]" for 2.
std::string nested_arrays(std::size_t levels, std::string_view core = "") {
  return std::string(levels, '[') + std::string(core) + std::string(levels, ']');
}

// `levels` objects inside one another: {"a":{"a":{}}} for 3.
std::string nested_objects(std::size_t levels) {
  std::string text;
  // Opens levels - 1 objects around the innermost {}. levels must be at least 1, since the
  // unsigned levels - 1 would wrap round at 0.
  for (std::size_t i = 1; i < levels; ++i) text += R"({"a":)";
  text += "{}";
  text += std::string(levels - 1, '}');
  return text;
}

TEST(JsonNestingTest, DepthIsBoundedAndStringsDoNotCount) {
  // Placed inside kMaxNesting arrays below, where counting even one of these brackets would put
  // the text past the limit.
  const std::string deep_string = R"(")" + std::string(600, '[') + std::string(600, '{') + R"(")";
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  // The refused mixtures are one level too deep: one object, kMaxNesting - 1 arrays and the inner
  // object make kMaxNesting + 1. After the escaped backslash the string has ended, so [0] adds a
  // real level to the kMaxNesting around it.
  const Case cases[] = {
      {"arrays at the limit", nested_arrays(kMaxNesting), true},
      {"arrays one past the limit", nested_arrays(kMaxNesting + 1), false},
      {"objects at the limit", nested_objects(kMaxNesting), true},
      {"objects one past the limit", nested_objects(kMaxNesting + 1), false},
      {"arrays and objects mixed past the limit",
       R"({"a":)" + nested_arrays(kMaxNesting - 1, nested_objects(1)) + R"(,"key":"x"})", false},
      {"a hundred thousand levels inside a member", R"({"a":)" + nested_arrays(100000) + R"(,"key":"x"})", false},
      {"brackets inside a string", nested_arrays(kMaxNesting, deep_string), true},
      {"brackets after an escaped quote", nested_arrays(kMaxNesting, R"("\"[[[[{{{{")"), true},
      {"brackets after an escaped backslash are outside the string", nested_arrays(kMaxNesting, R"("\\",[0])"), false},
      {"brackets after a unicode escape", nested_arrays(kMaxNesting, R"("\u005b\u007b[[{{")"), true},
      {"closing brackets in a string do not lower the depth",
       "[" + std::string(R"("]]]]]]]]]]]]]]]]",)") + nested_arrays(kMaxNesting) + "]", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(json::nesting_within_limit(c.text), c.accepted) << c.name;
    // The check and the parser must agree on each text, which shows that parse applies the bound
    // itself.
    const auto parsed = json::parse(c.text);
    EXPECT_EQ(parsed.has_value(), c.accepted) << c.name;
    if (!parsed) {
      EXPECT_EQ(parsed.error().kind, ErrorKind::Invalid) << c.name;
      // The message has to name the limit in figures, so a change of kMaxNesting must be carried
      // over to this line.
      EXPECT_NE(parsed.error().detail.find("512"), std::string::npos) << c.name << ": " << parsed.error().detail;
    }
  }
}

TEST(JsonNestingTest, ParsedValueAtTheLimitKeepsItsContent) {
  const auto parsed = json::parse(nested_arrays(kMaxNesting, R"("[{")"));
  ASSERT_TRUE(parsed);
  const Json* inner = &*parsed;
  // Starts at the outermost array, so kMaxNesting - 1 steps down reach the innermost one, whose
  // only element is the string.
  for (std::size_t i = 1; i < kMaxNesting; ++i) inner = &(*inner)[0];
  EXPECT_EQ((*inner)[0], "[{");
  // A syntax error is still told apart from excess depth.
  const auto broken = json::parse("[1,");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().detail, "JSON illisible");
}

}  // namespace
}  // namespace clarova
