// The rename plan: the check every source passes (no "..", no link on the way), the
// lines kept (only those still "ok" when examined again), the common folder, and the
// members of the plan and of its entries.
#include "engine/rename/rename_plan.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/clock.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova::rename {
namespace {

using testing::make_dirs;
using testing::TempHome;
using testing::write_file;

// Each test runs on a fresh fixture object, so the files and links one test makes under its own
// home_ play no part in the next.
class RenamePlanTest : public ::testing::Test {
 protected:
  TempHome home_;
  // Members are initialised in the order they are declared, so home_ has to stay above root_,
  // whose initialiser calls it.
  std::string root_ = home_.dir("home/Bureau");

  // Plain joining, with no cleaning: at("docs/../docs/a.txt") keeps its "..", which the refusal
  // cases depend on.
  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  // The lines a preview gives for these pairs (relative to the root).
  std::vector<RenamePreview> previewed(const std::vector<std::pair<std::string, std::string>>& relative) const {
    std::vector<std::pair<std::string, std::string>> pairs;
    // Only the source is made absolute. The second text is a bare new name and goes through
    // untouched.
    for (const auto& [source, name] : relative) pairs.emplace_back(at(source), name);
    return rename_explicit_preview(pairs);
  }
};

TEST_F(RenamePlanTest, SourcesAreNamedFromTheirResolvedFolderAndRefusedAsLinksOrClimbs) {
  write_file(at("docs/a.txt"), "a");
  write_file(home_.root() + "/ailleurs/b.txt", "b");
  // This link is a folder on the way to an item, while the next two are items themselves: one
  // points at a real file, the other at nothing.
  ASSERT_EQ(::symlink((home_.root() + "/ailleurs").c_str(), at("raccourci").c_str()), 0);
  ASSERT_EQ(::symlink("a.txt", at("docs/lien.txt").c_str()), 0);
  ASSERT_EQ(::symlink("absent", at("docs/pendant").c_str()), 0);

  struct Case {
    std::string path;
    // Holds either the cleaned path or the error, so one comparison serves for both outcomes.
    Result<std::string> expected;
  };
  // Doubled slashes and "." are dropped, but ".." is refused even where it leads back to an
  // existing file, as docs/../docs/a.txt does. The last case carries a real zero byte, which the
  // message spells as a backslash and a 0.
  const Case cases[] = {
      {at("docs/a.txt"), at("docs/a.txt")},
      {root_ + "//docs/./a.txt", at("docs/a.txt")},
      {at("docs/absent.txt"), fail(EngineError::not_found(at("docs/absent.txt")))},
      {at("docs/../docs/a.txt"), fail(EngineError::outside_scope(at("docs/../docs/a.txt")))},
      // The folder an item is renamed in is the person's, links on its way included.
      {at("raccourci/b.txt"), home_.root() + "/ailleurs/b.txt"},
      {at("raccourci//./b.txt"), home_.root() + "/ailleurs/b.txt"},
      // The item itself is never followed.
      {at("docs/lien.txt"), fail(EngineError::outside_scope(at("docs/lien.txt") + " (lien symbolique)"))},
      {at("docs/pendant"), fail(EngineError::outside_scope(at("docs/pendant") + " (lien symbolique)"))},
      {at("docs/a.txt") + std::string(1, '\0'),
       fail(EngineError::invalid("Chemin refusé : il contient un caractère nul (" + at("docs/a.txt") + "\\0)"))},
  };
  for (const auto& c : cases) EXPECT_EQ(check_source_path(c.path), c.expected) << c.path;
}

TEST_F(RenamePlanTest, OnlyLinesStillOkBecomeEntriesInTheirOrder) {
  write_file(at("a.txt"), "aaa");
  write_file(at("b.txt"), "bb");
  write_file(at("c.txt"), "c");
  write_file(at("d.txt"), "d");
  // The last pair keeps its own name, so its line is not "ok" even at preview time; the check
  // below stops at the first three for that reason.
  auto lines = previewed({{"a.txt", "un.txt"}, {"b.txt", "deux.txt"}, {"c.txt", "trois.txt"}, {"d.txt", "d.txt"}});
  for (std::size_t i = 0; i < 3; ++i) ASSERT_EQ(lines[i].status.type, RenameStatusType::Ok) << i;
  // Since the preview: a file took the third name; the unchanged line was sent anyway.
  write_file(at("trois.txt"), "new");

  // Read before the plan is built, which gives created_ms a lower bound without fixing the clock.
  const std::int64_t before = platform::now_ms();
  auto plan = build_rename_plan(lines);
  ASSERT_TRUE(plan) << plan.error().detail;
  ASSERT_EQ(plan->entries.size(), 2u);
  // The id has the text form of a version 4 UUID: 36 characters with hyphens, the version digit
  // opening the third group at index 14 (8 + 1 + 4 + 1).
  EXPECT_EQ(plan->id.size(), 36u);
  EXPECT_EQ(plan->id[14], '4');
  EXPECT_EQ(plan->location_path, root_);
  EXPECT_EQ(plan->destination_root, root_);
  EXPECT_TRUE(plan->blocked.empty());
  EXPECT_EQ(plan->collisions, 0u);
  // 3 bytes for a.txt and 2 for b.txt. The two dropped lines would have made it 7.
  EXPECT_EQ(plan->total_size, 5u);
  EXPECT_GE(plan->created_ms, before);
  EXPECT_FALSE(plan->limited_to);
  EXPECT_TRUE(plan->extra_roots.empty());

  const PlanEntry& first = plan->entries[0];
  EXPECT_EQ(first.id, at("a.txt"));
  EXPECT_EQ(first.source, at("a.txt"));
  EXPECT_EQ(first.destination, at("un.txt"));
  EXPECT_EQ(first.name, "a.txt");
  EXPECT_EQ(first.final_name, "un.txt");
  EXPECT_EQ(first.category, "renommage");
  EXPECT_EQ(first.size, 3u);
  EXPECT_EQ(first.modified_ms, lines[0].modified_ms);
  EXPECT_EQ(first.kind, EntryKind::File);
  EXPECT_TRUE(first.selected);
  EXPECT_FALSE(first.collision);
  EXPECT_EQ(first.policy, CollisionPolicy::Skip);
  EXPECT_FALSE(first.matched_rule);
  EXPECT_TRUE(first.warnings.empty());
  EXPECT_FALSE(first.blocked);
  EXPECT_EQ(plan->entries[1].destination, at("deux.txt"));
}

TEST_F(RenamePlanTest, WhatTheUserSawTravelsAndTheSourceIsWrittenCleanly) {
  write_file(at("a.txt"), "aaa");
  auto lines = previewed({{"a.txt", "b.txt"}});
  // The line is altered after the preview to tell apart what the plan copies from it (id, size,
  // time) and what it works out again from the path (source, name).
  lines[0].source = root_ + "//./a.txt";
  lines[0].size = 99;  // the executor compares this with the file when it runs
  lines[0].modified_ms = 42;
  // A wrong old name on purpose: the entry's "a.txt" can then only come from the source path.
  lines[0].old_name = "ignored.txt";
  auto plan = build_rename_plan(lines);
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->entries.size(), 1u);
  EXPECT_EQ(plan->entries[0].id, root_ + "//./a.txt");
  EXPECT_EQ(plan->entries[0].source, at("a.txt"));
  EXPECT_EQ(plan->entries[0].name, "a.txt");
  EXPECT_EQ(plan->entries[0].size, 99u);
  EXPECT_EQ(plan->entries[0].modified_ms, 42);
  // The total adds the sizes carried by the lines, hence 99 and not the 3 bytes on disk.
  EXPECT_EQ(plan->total_size, 99u);
}

TEST_F(RenamePlanTest, TheLocationIsTheDeepestFolderHoldingEveryEntry) {
  write_file(at("A/x.txt"), "x");
  write_file(at("A/B/y.txt"), "y");
  write_file(at("Ab/z.txt"), "z");
  struct Case {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string expected;
  };
  // For a folder entry it is the parent that counts: renaming A/B gives A, not A/B. The last two
  // cases leave no entry, one from an empty list, the other from an unchanged line and a missing
  // one; the plan still succeeds, with an empty location.
  const Case cases[] = {
      {{{"A/x.txt", "x2.txt"}, {"A/B/y.txt", "y2.txt"}}, at("A")},
      {{{"A/B/y.txt", "y2.txt"}}, at("A/B")},
      {{{"A/B/y.txt", "y2.txt"}, {"Ab/z.txt", "z2.txt"}}, root_},  // components, not text prefixes
      {{{"A/B", "C"}}, at("A")},
      {{}, ""},
      {{{"A/x.txt", "x.txt"}, {"gone.txt", "g.txt"}}, ""},
  };
  for (const auto& c : cases) {
    auto plan = build_rename_plan(previewed(c.pairs));
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->location_path, c.expected);
    EXPECT_EQ(plan->destination_root, c.expected);
    // An empty expected path doubles as the mark of the cases without entries.
    if (c.expected.empty()) {
      EXPECT_TRUE(plan->entries.empty());
      EXPECT_EQ(plan->total_size, 0u);
    }
  }
}

TEST_F(RenamePlanTest, ASourceInALinkedFolderIsRenamedInTheResolvedFolder) {
  write_file(at("vrai/a.txt"), "a");
  write_file(at("b.txt"), "b");
  ASSERT_EQ(::symlink(at("vrai").c_str(), at("lien").c_str()), 0);
  ASSERT_EQ(::symlink("b.txt", at("lien-b.txt").c_str()), 0);
  // The preview reads the item itself, which is a file: the line is "ok". A link item
  // is never "ok", and stays out of the plan even when a line claims it is.
  auto lines = previewed({{"b.txt", "b2.txt"}, {"lien/a.txt", "a2.txt"}, {"lien-b.txt", "c.txt"}});
  ASSERT_EQ(lines[1].status.type, RenameStatusType::Ok);
  ASSERT_EQ(lines[2].status.type, RenameStatusType::Symlink);
  // Without this forged status the line would drop out for what it says, and nothing would show
  // that the disk is examined again.
  lines[2].status.type = RenameStatusType::Ok;
  auto plan = build_rename_plan(lines);
  ASSERT_TRUE(plan) << plan.error().detail;
  ASSERT_EQ(plan->entries.size(), 2u);
  // The id keeps the path as it was sent, through the link, so the caller can match it to its
  // line; source and destination both use the resolved folder.
  EXPECT_EQ(plan->entries[1].id, at("lien/a.txt"));
  EXPECT_EQ(plan->entries[1].source, at("vrai/a.txt"));
  EXPECT_EQ(plan->entries[1].destination, at("vrai/a2.txt"));
  EXPECT_EQ(plan->location_path, root_);
}

TEST_F(RenamePlanTest, AnItemWithoutAParentFolderFails) {
  const std::string here = home_.dir("ici");
  // The working directory belongs to the whole process, so it is kept here to be put back.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(here);
  write_file(here + "/seul.txt", "s");
  // The relative name is found in the working directory, so the item exists; the plan fails
  // because the path has no folder part.
  auto plan = build_rename_plan(rename_explicit_preview({{"seul.txt", "autre.txt"}}));
  // Restored before the assertions, since a failing ASSERT leaves the test at once.
  std::filesystem::current_path(previous);
  ASSERT_FALSE(plan);
  EXPECT_EQ(plan.error(), EngineError::invalid("élément sans dossier parent"));
}

TEST_F(RenamePlanTest, ACaseOnlyRenameDiffersFromItsSourceByCaseAlone) {
  write_file(at("report.pdf"), "r");
  // The preview accepts this line although the names match once case is folded, and the plan must
  // keep the two spellings distinct.
  auto plan = build_rename_plan(previewed({{"report.pdf", "Report.pdf"}}));
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->entries.size(), 1u);
  EXPECT_EQ(plan->entries[0].source, at("report.pdf"));
  EXPECT_EQ(plan->entries[0].destination, at("Report.pdf"));
}

}  // namespace
}  // namespace clarova::rename
