// The folder a person chose, resolved once with the links on its way (theirs), and the
// items below it, reached without following any link (not theirs).
#include "engine/paths/chosen_folder.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::make_dirs;
using testing::write_file;

// Builds one tree in which the same folder has two names, then runs the three path functions over
// it. system_/home is a link to var/home, so named_ goes through a link and real_ does not.
// resolve_chosen_folder returns both forms, given and resolved, and item_below starts from that
// result; in_own_folder works from a path alone. Expected values are Results, so the tables check
// the exact error as well as the path.
class ChosenFolderTest : public ::testing::Test {
 protected:
  // var/home/u/Bureau for real, reached as home/u/Bureau through home → var/home.
  ChosenFolderTest() {
    // The path members are already initialised when the constructor body runs. The directories
    // come first, as the links below are created inside them.
    make_dirs(real_ + "/sous");
    write_file(real_ + "/sous/a.txt", "a");
    write_file(home_.root() + "/dehors/b.txt", "b");
    // Points out of the chosen folder, so following it from below would leave what the person
    // chose.
    link(home_.root() + "/dehors", real_ + "/raccourci");
    // A relative target is read from the link's own directory, so this leads to sous/a.txt.
    link("a.txt", real_ + "/sous/lien.txt");
    link("absent", real_ + "/sous/pendant");
    link("var/home", system_ + "/home");
  }
  // The target comes first, then the place of the link, as in symlink. It is a separate void
  // function because ASSERT macros cannot be used directly in a constructor.
  static void link(const std::string& target, const std::string& at) {
    ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
  }

  testing::TempHome home_;
  // Each of these paths is built from the one above, so their order must stay.
  std::string system_ = home_.root() + "/systeme";
  std::string real_ = system_ + "/var/home/u/Bureau";
  std::string named_ = system_ + "/home/u/Bureau";
};

// Trailing "//./" is trimmed from the given form, but links in it are kept. A path with ".." is
// refused even though this one would lead back to the same folder, and a plain file is reported as
// not found.
TEST_F(ChosenFolderTest, TheFolderIsResolvedOnceLinksOnItsWayIncluded) {
  struct Case {
    std::string folder;
    Result<ChosenFolder> expected;
  };
  const Case cases[] = {
      {named_, ChosenFolder{named_, real_}},
      {named_ + "//./", ChosenFolder{named_, real_}},
      {real_, ChosenFolder{real_, real_}},
      // The chosen folder may itself be a link: it is the person's.
      {real_ + "/raccourci", ChosenFolder{real_ + "/raccourci", home_.root() + "/dehors"}},
      {named_ + "/absent", fail(EngineError::not_found(named_ + "/absent"))},
      {real_ + "/sous/pendant", fail(EngineError::not_found(real_ + "/sous/pendant"))},
      {real_ + "/sous/a.txt", fail(EngineError::not_found(real_ + "/sous/a.txt"))},
      {named_ + "/../Bureau", fail(EngineError::outside_scope(named_ + "/../Bureau"))},
      {"home/u/Bureau", fail(EngineError::invalid("Chemin non absolu refusé : home/u/Bureau"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const auto chosen = resolve_chosen_folder(c.folder);
    // Presence is compared first, so neither the value nor the error is read from a Result that
    // lacks it.
    ASSERT_EQ(chosen.has_value(), c.expected.has_value()) << (chosen ? chosen->resolved : chosen.error().detail);
    if (!chosen) {
      EXPECT_EQ(chosen.error(), c.expected.error());
      continue;
    }
    EXPECT_EQ(chosen->given, c.expected->given);
    EXPECT_EQ(chosen->resolved, c.expected->resolved);
  }
}

// The parent is resolved and the last name put back untouched. So raccourci alone keeps its name
// under real_, while raccourci/b.txt has the link as its parent and becomes dehors/b.txt. A
// missing parent is the path named in the error, and "/" comes back as itself.
TEST_F(ChosenFolderTest, AnItemPickedIsNamedFromItsOwnFolderResolvedButNotFollowedItself) {
  const std::pair<std::string, Result<std::string>> cases[] = {
      {named_ + "/sous/a.txt", real_ + "/sous/a.txt"},
      {named_ + "/sous/lien.txt", real_ + "/sous/lien.txt"},
      {named_ + "/raccourci", real_ + "/raccourci"},
      {named_ + "/raccourci/b.txt", home_.root() + "/dehors/b.txt"},
      {named_ + "/absent/x.txt", fail(EngineError::not_found(named_ + "/absent"))},
      {"/", std::string("/")},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(in_own_folder(path), expected) << path;
}

TEST_F(ChosenFolderTest, ItemsBelowAreReachedFromTheResolvedFolderWithoutAnyLink) {
  const auto chosen = resolve_chosen_folder(named_);
  ASSERT_TRUE(chosen);
  // Added to the error when a link is the cause, which tells it apart from a path that simply lies
  // outside the folder.
  const std::string through_link = " (lien symbolique)";
  struct Case {
    std::string path;
    Result<std::string> expected;
  };
  // The error names the link that stopped the walk, not the whole path: for raccourci/b.txt it
  // stops at raccourci. A dangling link gives the same error as a live one, since its target is
  // not consulted.
  const Case cases[] = {
      // Either form of the folder leads to the item named from the resolved one.
      {named_ + "/sous/a.txt", real_ + "/sous/a.txt"},
      {real_ + "/sous/a.txt", real_ + "/sous/a.txt"},
      {named_ + "//sous/./a.txt", real_ + "/sous/a.txt"},
      {named_, real_},
      // Links below the folder, the item itself included, named as the path was given.
      {named_ + "/raccourci/b.txt", fail(EngineError::outside_scope(named_ + "/raccourci" + through_link))},
      {real_ + "/raccourci/b.txt", fail(EngineError::outside_scope(real_ + "/raccourci" + through_link))},
      {named_ + "/raccourci", fail(EngineError::outside_scope(named_ + "/raccourci" + through_link))},
      {named_ + "/sous/lien.txt", fail(EngineError::outside_scope(named_ + "/sous/lien.txt" + through_link))},
      {named_ + "/sous/pendant", fail(EngineError::outside_scope(named_ + "/sous/pendant" + through_link))},
      // Outside the folder, climbing, absent, relative, a NUL.
      {home_.root() + "/dehors/b.txt", fail(EngineError::outside_scope(home_.root() + "/dehors/b.txt"))},
      {named_ + "/sous/../sous/a.txt", fail(EngineError::outside_scope(named_ + "/sous/../sous/a.txt"))},
      {named_ + "/sous/absent.txt", fail(EngineError::not_found(named_ + "/sous/absent.txt"))},
      {named_ + std::string(1, '\0'),
       fail(EngineError::invalid("Chemin refusé : il contient un caractère nul (" + named_ + "\\0)"))},
  };
  for (const Case& c : cases) {
    // PrintToString escapes the NUL byte in the last case, so the trace stays readable.
    SCOPED_TRACE(::testing::PrintToString(c.path));
    const auto item = item_below(*chosen, c.path);
    ASSERT_EQ(item.has_value(), c.expected.has_value()) << (item ? item->path : item.error().detail);
    if (!item) {
      EXPECT_EQ(item.error(), c.expected.error());
      continue;
    }
    EXPECT_EQ(item->path, *c.expected);
    ASSERT_TRUE(item->info);
    // A found item comes with its attributes, and they must describe the item itself, not a link
    // to it.
    EXPECT_FALSE(item->info->is_symlink());
  }
}

}  // namespace
}  // namespace clarova
