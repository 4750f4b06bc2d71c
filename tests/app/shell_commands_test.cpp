// open_folder, reveal_path and open_link: their checks and what they ask the desktop for.
#include <gtest/gtest.h>

#include "app/shell/maker_links.hpp"
#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

using ShellCommands = AppTest;

// Language codes are matched with their case: "EN" and "de" both end at the French page of their
// key, as "fr" does, so French is what these cases get for a code that is not recognised. The call
// list is cleared on each round, which lets the size check expect exactly one call per case.
TEST_F(ShellCommands, OpenLinkPicksThePageByKeyAndExactLanguage) {
  struct Case {
    const char* lien;
    const char* langue;
    std::string_view page;
  };
  const Case cases[] = {
      {"site", "en", maker_links::kSite},
      {"produit", "en", maker_links::kProductEn},
      {"produit", "EN", maker_links::kProductFr},
      {"produit", "es", maker_links::kProductEs},
      {"produit", "fr", maker_links::kProductFr},
      {"logiciels", "es", maker_links::kSoftwareEs},
      {"logiciels", "de", maker_links::kSoftwareFr},
  };
  for (const Case& c : cases) {
    shell_calls->clear();
    EXPECT_EQ(value_of("open_link", Json{{"lien", c.lien}, {"langue", c.langue}}.dump()), Json(nullptr));
    ASSERT_EQ(shell_calls->size(), 1u);
    EXPECT_EQ(shell_calls->front(), std::make_pair(std::string("open_address"), std::string(c.page)))
        << c.lien << " " << c.langue;
  }
}

TEST_F(ShellCommands, OpenLinkRefusesAnUnknownKey) {
  const EngineError error = error_of("open_link", R"({"lien":"contact","langue":"fr"})");
  EXPECT_EQ(error, EngineError::invalid("lien inconnu : contact"));
  EXPECT_TRUE(shell_calls->empty());
}

TEST_F(ShellCommands, OpenFolderWantsAnExistingFolderAndOpensItsCanonicalPath) {
  const std::string folder = home.dir("Photos");
  // The extra "/./" must be gone from the path the shell receives: the check below compares with
  // the plain folder, not with the text that was sent.
  EXPECT_EQ(value_of("open_folder", Json{{"path", folder + "/./"}}.dump()), Json(nullptr));
  ASSERT_EQ(shell_calls->size(), 1u);
  EXPECT_EQ(shell_calls->front(), std::make_pair(std::string("open_folder"), folder));

  const std::string file = folder + "/a.jpg";
  clarova::testing::write_file(file, "x");
  // A regular file gets the same not_found as a missing path, and the error carries the path that
  // was sent.
  EXPECT_EQ(error_of("open_folder", Json{{"path", file}}.dump()), EngineError::not_found(file));
  EXPECT_EQ(error_of("open_folder", Json{{"path", folder + "/absent"}}.dump()),
            EngineError::not_found(folder + "/absent"));
  // Still the one call from the success above, so neither refusal reached the desktop.
  EXPECT_EQ(shell_calls->size(), 1u);
}

TEST_F(ShellCommands, RevealWantsAnExistingItem) {
  const std::string file = home.dir("Docs") + "/lettre.pdf";
  // Only the folder exists so far. The same request succeeds once the file is written, which ties
  // the refusal to the missing item.
  EXPECT_EQ(error_of("reveal_path", Json{{"path", file}}.dump()), EngineError::not_found(file));
  clarova::testing::write_file(file, "x");
  EXPECT_EQ(value_of("reveal_path", Json{{"path", file}}.dump()), Json(nullptr));
  ASSERT_EQ(shell_calls->size(), 1u);
  EXPECT_EQ(shell_calls->front(), std::make_pair(std::string("reveal"), file));
}

}  // namespace
}  // namespace clarova::app::testing
