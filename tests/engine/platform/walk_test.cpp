// The tree walk: depth first, links reported but never entered, unreadable roots, deep trees.
#include "engine/platform/walk.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/temp_home.hpp"

namespace clarova::platform {
namespace {

using testing::TempHome;

// A walk entry's path, name and parent are copied into owned strings here, so a result can be
// sorted and searched after the walk that produced it is gone.
struct Seen {
  std::string path;
  std::string name;
  std::string parent;
  FileType type;
};

// Walks below `root`, entering every folder for which `enter` says so.
template <class Enter>
std::vector<Seen> walk_all(const std::string& root, Enter enter) {
  // A failed open is reported with EXPECT because gtest's ASSERT macros need a function returning
  // void; the caller then gets an empty list.
  auto walk = TreeWalk::open(root);
  EXPECT_TRUE(walk) << root;
  std::vector<Seen> seen;
  if (!walk) return seen;
  while (const WalkEntry* entry = walk->next()) {
    seen.push_back({std::string(entry->path), std::string(entry->name), std::string(entry->parent), entry->type});
    // enter() takes no argument: it applies to the entry last returned, so it has to be called
    // before the following next().
    if (enter(*entry)) walk->enter();
  }
  return seen;
}

std::vector<Seen> walk_all(const std::string& root) {
  return walk_all(root, [](const WalkEntry&) { return true; });
}

// Sorted because a directory lists its items in no guaranteed order; only the set of paths can be
// compared.
std::vector<std::string> paths_of(std::vector<Seen> seen) {
  std::vector<std::string> out;
  for (const Seen& s : seen) out.push_back(s.path);
  std::sort(out.begin(), out.end());
  return out;
}

// Index of `path` in walk order, for checks on what came before what. A path that was not walked
// fails the test and gives seen.size().
std::size_t position(const std::vector<Seen>& seen, const std::string& path) {
  for (std::size_t i = 0; i < seen.size(); ++i)
    if (seen[i].path == path) return i;
  ADD_FAILURE() << path << " not walked";
  return seen.size();
}

class TreeWalkTest : public ::testing::Test {
 protected:
  TempHome home_;
  // Initialised from home_, so it must stay declared after it: members are built in declaration
  // order.
  std::string root_ = home_.dir("arbre");
  std::string at(const std::string& relative) const { return root_ + "/" + relative; }
};

TEST_F(TreeWalkTest, WalksDepthFirstWithEachFolderBeforeItsContents) {
  testing::write_file(at("a/one.txt"), "1");
  testing::write_file(at("a/b/two.txt"), "22");
  testing::write_file(at("a/b/c/three.txt"), "333");
  testing::write_file(at("top.txt"), "");
  testing::make_dirs(at("empty"));

  const auto seen = walk_all(root_);
  EXPECT_EQ(paths_of(seen), (std::vector<std::string>{at("a"), at("a/b"), at("a/b/c"), at("a/b/c/three.txt"),
                                                      at("a/b/two.txt"), at("a/one.txt"), at("empty"), at("top.txt")}));
  for (const Seen& s : seen) {
    EXPECT_EQ(s.path, s.parent + "/" + s.name);
    // The root itself is not among the entries, so its direct children have no parent position to
    // compare with.
    if (s.parent != root_) {
      EXPECT_LT(position(seen, s.parent), position(seen, s.path)) << s.path;
    }
  }
  // Depth first: once a folder's contents start, nothing outside it comes until they end.
  const std::size_t b = position(seen, at("a/b"));
  // rfind from position 0 can only match at the start, which makes it a prefix test. a/b has
  // contents, so an entry b + 1 exists, and its parent must be a/b or something below it.
  EXPECT_EQ(seen[b + 1].parent.rfind(at("a/b"), 0), 0u);
  for (const Seen& s : seen) {
    const bool is_dir = s.name == "a" || s.name == "b" || s.name == "c" || s.name == "empty";
    EXPECT_EQ(s.type, is_dir ? FileType::Directory : FileType::Regular) << s.path;
  }
}

TEST_F(TreeWalkTest, EntersOnlyTheFoldersItIsAskedTo) {
  testing::write_file(at("in/x.txt"), "");
  testing::write_file(at("out/y.txt"), "");
  // "out" is still listed, since an entry is reported before the decision to enter it; only
  // out/y.txt is absent.
  const auto seen = walk_all(root_, [](const WalkEntry& e) { return e.name == "in"; });
  EXPECT_EQ(paths_of(seen), (std::vector<std::string>{at("in"), at("in/x.txt"), at("out")}));
}

TEST_F(TreeWalkTest, LinksBelowTheRootAreReportedButNeverEntered) {
  testing::write_file(at("real/inside.txt"), "");
  ASSERT_EQ(symlink(at("real").c_str(), at("link").c_str()), 0);
  // The target does not exist, so a type read through the link could not be had; the entry must
  // still come out as a symlink.
  ASSERT_EQ(symlink("/nowhere", at("dangling").c_str()), 0);
  const auto seen = walk_all(root_);  // asks to enter everything, links included
  // inside.txt appears once, under real; entering the link would have added link/inside.txt.
  EXPECT_EQ(paths_of(seen), (std::vector<std::string>{at("dangling"), at("link"), at("real"), at("real/inside.txt")}));
  EXPECT_EQ(seen[position(seen, at("link"))].type, FileType::Symlink);
  EXPECT_EQ(seen[position(seen, at("dangling"))].type, FileType::Symlink);
}

TEST_F(TreeWalkTest, ARootThatIsALinkIsFollowedAndKeepsItsOwnPath) {
  testing::write_file(at("real/inside.txt"), "");
  const std::string link = home_.root() + "/lien";
  ASSERT_EQ(symlink(at("real").c_str(), link.c_str()), 0);
  // The trailing slashes must not show up in the paths: the entry is lien/inside.txt, neither
  // lien///inside.txt nor a path through the link's target.
  const auto seen = walk_all(link + "//");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, link + "/inside.txt");
  EXPECT_EQ(seen[0].parent, link);
}

TEST_F(TreeWalkTest, UnreadableRootsAreErrors) {
  testing::write_file(at("file.txt"), "");
  // The last root has a NUL byte inside its length; cut at that byte it would name file.txt. It is
  // built with std::string(1, '\0') because appending the literal "\0" would add nothing.
  for (const std::string& root : {at("absent"), at("file.txt"), std::string(), at("file.txt") + std::string(1, '\0')}) {
    const auto walk = TreeWalk::open(root);
    ASSERT_FALSE(walk) << root;
    EXPECT_EQ(walk.error().kind, ErrorKind::NotFound) << root;
  }
}

TEST_F(TreeWalkTest, InfoReadsTheCurrentItemWithoutFollowingALink) {
  testing::write_file(at("five.txt"), "12345");
  // The 123 at the end shows that the milliseconds survive, not just whole seconds.
  testing::set_mtime_ms(at("five.txt"), 1'700'000'000'123);
  ASSERT_EQ(symlink(at("five.txt").c_str(), at("link").c_str()), 0);
  auto walk = TreeWalk::open(root_);
  ASSERT_TRUE(walk);
  std::map<std::string, FileInfo> infos;
  while (const WalkEntry* entry = walk->next()) {
    // Like enter(), info() works on the current entry, so it is read before the loop moves on.
    auto info = walk->info();
    ASSERT_TRUE(info) << entry->path;
    infos[std::string(entry->name)] = *info;
  }
  EXPECT_EQ(infos["five.txt"].size, 5u);
  EXPECT_EQ(infos["five.txt"].modified_ms, 1'700'000'000'123);
  EXPECT_TRUE(infos["link"].is_symlink());
}

// Deeper than the descriptors the walk holds open: far ancestors are closed and must be
// reopened by path when the walk climbs back, for listing, entering and metadata.
TEST_F(TreeWalkTest, VeryDeepTreesAreWalkedWhole) {
  constexpr int kDepth = 150;
  std::string folder = root_;
  for (int level = 0; level < kDepth; ++level) {
    folder += "/d";
    testing::make_dirs(folder);
    // The file's size repeats the number in its name: f0 is empty, f149 holds 149 bytes. Metadata
    // read from the wrong folder would therefore give a wrong size.
    testing::write_file(folder + "/f" + std::to_string(level), std::string(static_cast<std::size_t>(level), 'x'));
    testing::make_dirs(folder + "/side");  // entered after climbing back from the deep branch
    testing::write_file(folder + "/side/s", "ss");
  }
  auto walk = TreeWalk::open(root_);
  ASSERT_TRUE(walk);
  int files = 0;
  int side_files = 0;
  while (const WalkEntry* entry = walk->next()) {
    if (entry->type == FileType::Directory) {
      walk->enter();
      continue;
    }
    auto info = walk->info();
    ASSERT_TRUE(info) << entry->path;
    if (entry->name == "s") {
      ++side_files;
      EXPECT_EQ(info->size, 2u);
    } else {
      // Dropping the leading "f" leaves the expected size, so "f37" must have 37 bytes.
      EXPECT_EQ(info->size, std::stoul(std::string(entry->name.substr(1)))) << entry->path;
      ++files;
    }
  }
  // One numbered file and one side file per level: a lower count means that a branch was lost on
  // the way back up, a higher one that something was walked twice.
  EXPECT_EQ(files, kDepth);
  EXPECT_EQ(side_files, kDepth);
}

}  // namespace
}  // namespace clarova::platform
