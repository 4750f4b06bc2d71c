// The MIME table: usual types, unknown extensions, every built-in rule's extension known.
#include "engine/rules/mime_types.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <variant>

#include "engine/rules/categories.hpp"

namespace clarova {
namespace {

TEST(MimeTypesTest, CommonExtensionsGetTheirUsualType) {
  // Asking for the first and last rows checks that a search reaches both ends of the table.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"pdf", "application/pdf"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {"mp3", "audio/mpeg"},
      {"mp4", "video/mp4"},
      {"zip", "application/zip"},
      {"txt", "text/plain"},
      {"3g2", "video/3gpp2"},       // first row of the table
      {"zst", "application/zstd"},  // last row
  };
  for (const auto& [extension, type] : cases) EXPECT_EQ(mime_type_for(extension), type) << extension;
}

TEST(MimeTypesTest, UnknownOrNotLowerCaseExtensionsHaveNoType) {
  // The lookup compares the extension as given, so lowering the case and dropping the dot are left
  // to the caller. "0" sorts before the first row, "3g2", and "zzz" after the last, "zst".
  for (std::string_view extension : {"", "PDF", "Png", ".pdf", "pdf ", "xyzzy", "0", "zzz", "é"})
    EXPECT_EQ(mime_type_for(extension), std::nullopt) << extension;
}

TEST(MimeTypesTest, EveryExtensionOfTheBuiltInRulesIsKnown) {
  for (const Rule& rule : builtin_rules()) {
    for (const Condition& condition : rule.conditions) {
      // get_if gives null for a condition of another kind, such as a file name pattern, which has
      // no extension to look up. An extension added to a built-in rule needs a row in the MIME
      // table too.
      const auto* extensions = std::get_if<ExtensionIs>(&condition);
      if (extensions == nullptr) continue;
      for (const std::string& extension : extensions->values)
        EXPECT_TRUE(mime_type_for(extension).has_value()) << rule.id << ": " << extension;
    }
  }
}

}  // namespace
}  // namespace clarova
