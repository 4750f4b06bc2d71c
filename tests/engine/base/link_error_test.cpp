// The refusal because of a link is one error, whichever layer meets the link: the
// folders opened without links (platform) and the scope check (paths).
#include "engine/base/link_error.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/paths/scope_check.hpp"
#include "engine/platform/folder_handle.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

TEST(LinkErrorTest, OutsideScopeNamingThePathAndTheLink) {
  const EngineError error = through_link_error("/home/ana/Bureau/Images");
  EXPECT_EQ(error, EngineError::outside_scope("/home/ana/Bureau/Images (lien symbolique)"));
  EXPECT_EQ(error.display(),
            "Ce chemin sort du périmètre autorisé et a été refusé : /home/ana/Bureau/Images (lien symbolique)");
}

TEST(LinkErrorTest, EveryLayerRefusesALinkWithTheSameError) {
  testing::TempHome home;
  const std::string root = std::filesystem::canonical(home.dir("racine")).string();
  const std::string elsewhere = std::filesystem::canonical(home.dir("ailleurs")).string();
  ASSERT_EQ(::symlink(elsewhere.c_str(), (root + "/lien").c_str()), 0);
  const std::string through = root + "/lien";

  // The platform layer, opening a folder without following links.
  const auto opened = platform::FolderHandle::open_no_links(through);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error(), through_link_error(through));

  // The scope check, for a target folder that a link leads out of the root.
  const auto inside = require_resolved_inside(through + "/Images", {root});
  ASSERT_FALSE(inside);
  EXPECT_EQ(inside.error(), through_link_error(through + "/Images"));
}

}  // namespace
}  // namespace clarova
