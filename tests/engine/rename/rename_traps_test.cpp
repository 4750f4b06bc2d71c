// The ways batch renamers lose files, each carried out for real: preview, plan,
// execute_plan, undo_operation. After the run and after the undo every file is present
// exactly once with its content (compared by hash): a swap or a cycle in one batch, two
// items aiming at one name, an item renamed onto an existing file, a case-only rename
// (here and on a case-insensitive exFAT volume), the same batch applied twice, and a
// file replaced by a link between the preview and the run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/execute/execute.hpp"
#include "engine/paths/paths.hpp"
#include "engine/platform/random.hpp"
#include "engine/rename/rename_plan.hpp"
#include "engine/rename/rename_preview.hpp"
#include "engine/undo/undo.hpp"
#include "support/cannot_run.hpp"
#include "support/scratch_volume.hpp"
#include "support/temp_home.hpp"

namespace clarova::rename {
namespace {

using testing::TempHome;
using testing::write_file;
namespace fs = std::filesystem;

// Relative path → hash of the content for every file below `root` (links as "→ target").
using Tree = std::map<std::string, std::size_t>;

Tree tree_of(const std::string& root) {
  Tree tree;
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(item.path(), root).string();
    if (item.is_symlink()) {
      tree[relative] = std::hash<std::string>{}("→ " + fs::read_symlink(item.path()).string());
    } else if (item.is_regular_file()) {
      tree[relative] = std::hash<std::string>{}(testing::read_file(item.path().string()));
    }
  }
  return tree;
}

// The names in `folder` as its listing gives them (the spelling on disk, whatever the
// file system's view of letter case).
std::vector<std::string> listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RenameTrapsTest : public ::testing::Test {
 protected:
  TempHome home_;
  std::string root_ = home_.dir("home/Images");
  CancelFlag never_{false};

  std::string at(const std::string& relative) const { return at_in(root_, relative); }
  static std::string at_in(const std::string& folder, const std::string& relative) { return folder + "/" + relative; }

  std::string journal() const {
    auto path = paths::journal_path();
    EXPECT_TRUE(path);
    return path.value_or("");
  }

  std::vector<RenamePreview> preview(const std::string& folder,
                                     const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<std::pair<std::string, std::string>> full;
    for (const auto& [source, name] : pairs) full.emplace_back(at_in(folder, source), name);
    return rename_explicit_preview(full);
  }

  Plan plan_of(const std::vector<RenamePreview>& lines) {
    auto plan = build_rename_plan(lines);
    EXPECT_TRUE(plan) << plan.error().detail;
    return plan.value_or(Plan{});
  }

  ExecutionResult run(const Plan& plan) {
    auto result = execute_plan(plan, journal(), never_, {});
    EXPECT_TRUE(result) << result.error().detail;
    return result.value_or(ExecutionResult{});
  }

  UndoResult undo(const std::string& id) {
    auto result = undo_operation(id, journal(), never_, {});
    EXPECT_TRUE(result) << result.error().detail;
    return result.value_or(UndoResult{});
  }

  // report.pdf → Report.pdf, run and undone, in `folder`.
  void case_only_round_trip(const std::string& folder, const std::string& from = "report.pdf",
                            const std::string& to = "Report.pdf") {
    write_file(folder + "/" + from, "le rapport");
    write_file(folder + "/autre.pdf", "un autre");
    const Tree before = tree_of(folder);

    const auto lines = preview(folder, {{from, to}});
    ASSERT_EQ(lines[0].status.type, RenameStatusType::Ok);
    EXPECT_TRUE(lines[0].case_only);
    auto plan = build_rename_plan(lines);
    ASSERT_TRUE(plan) << plan.error().detail;
    ASSERT_EQ(plan->entries.size(), 1u);

    const ExecutionResult result = run(*plan);
    EXPECT_EQ(result.succeeded, 1u) << (result.errors.empty() ? "" : result.errors[0].text);
    const auto sorted = [](std::vector<std::string> names) {
      std::sort(names.begin(), names.end());
      return names;
    };
    EXPECT_EQ(listing(folder), sorted({to, "autre.pdf"}));
    Tree renamed = before;
    renamed[to] = renamed[from];
    renamed.erase(from);
    EXPECT_EQ(tree_of(folder), renamed);

    const UndoResult undone = undo(result.operation_id);
    EXPECT_EQ(undone.restored, 1u) << (undone.details.empty() ? "" : undone.details[0].text);
    EXPECT_EQ(listing(folder), sorted({"autre.pdf", from}));
    EXPECT_EQ(tree_of(folder), before);
  }
};

TEST_F(RenameTrapsTest, ASwapOrACycleInOneBatchRenamesNothing) {
  const std::vector<std::vector<std::pair<std::string, std::string>>> batches = {
      {{"a.txt", "b.txt"}, {"b.txt", "a.txt"}},
      {{"a.txt", "b.txt"}, {"b.txt", "c.txt"}, {"c.txt", "a.txt"}},
  };
  write_file(at("a.txt"), "contenu a");
  write_file(at("b.txt"), "contenu b");
  write_file(at("c.txt"), "contenu c");
  const Tree before = tree_of(root_);
  for (const auto& batch : batches) {
    const Plan plan = plan_of(preview(root_, batch));
    EXPECT_TRUE(plan.entries.empty()) << batch.size() << " items";
    EXPECT_EQ(tree_of(root_), before);
  }
  // Even a plan made by hand, as if each name had been free, replaces nothing: the first
  // move finds its name taken.
  Plan forced = plan_of(preview(root_, {{"a.txt", "x.txt"}, {"b.txt", "y.txt"}}));
  ASSERT_EQ(forced.entries.size(), 2u);
  forced.entries[0].destination = at("b.txt");
  forced.entries[0].final_name = "b.txt";
  forced.entries[1].destination = at("a.txt");
  forced.entries[1].final_name = "a.txt";
  const ExecutionResult result = run(forced);
  EXPECT_EQ(result.succeeded, 0u);
  EXPECT_EQ(result.skipped + result.failed, 2u);
  EXPECT_EQ(tree_of(root_), before);
  undo(result.operation_id);
  EXPECT_EQ(tree_of(root_), before);
}

TEST_F(RenameTrapsTest, TwoItemsToOneNameOrOntoAnExistingFileLoseNothing) {
  write_file(at("one.txt"), "1");
  write_file(at("two.txt"), "2");
  write_file(at("three.txt"), "3");
  write_file(at("existing.txt"), "déjà là");
  const Tree before = tree_of(root_);

  const auto lines = preview(root_, {{"one.txt", "Same.txt"}, {"two.txt", "same.txt"}, {"three.txt", "existing.txt"}});
  EXPECT_EQ(lines[0].status.type, RenameStatusType::DuplicateInBatch);
  EXPECT_EQ(lines[1].status.type, RenameStatusType::DuplicateInBatch);
  EXPECT_EQ(lines[2].status.type, RenameStatusType::ExistsOnDisk);
  EXPECT_TRUE(plan_of(lines).entries.empty());

  // The name was free at the preview and is taken before the run.
  const Plan plan = plan_of(preview(root_, {{"three.txt", "later.txt"}, {"two.txt", "deux.txt"}}));
  ASSERT_EQ(plan.entries.size(), 2u);
  write_file(at("later.txt"), "arrivé entre-temps");
  Tree expected = tree_of(root_);
  const ExecutionResult result = run(plan);
  EXPECT_EQ(result.succeeded, 1u);
  EXPECT_EQ(result.skipped, 1u);
  expected["deux.txt"] = expected["two.txt"];
  expected.erase("two.txt");
  EXPECT_EQ(tree_of(root_), expected);

  undo(result.operation_id);
  Tree restored = before;
  restored["later.txt"] = std::hash<std::string>{}("arrivé entre-temps");
  EXPECT_EQ(tree_of(root_), restored);
}

TEST_F(RenameTrapsTest, ACaseOnlyRenameOnThisFileSystem) {
  case_only_round_trip(root_);
  testing::make_dirs(at("long"));
  case_only_round_trip(at("long"), std::string(251, 'l') + ".txt", std::string(251, 'L') + ".TXT");
}

// exfat-fuse gives each spelling of a name its own inode number: the case-only rename
// must be recognised by the folder's listing, not by identities.
TEST_F(RenameTrapsTest, ACaseOnlyRenameOnACaseInsensitiveVolume) {
  // A small exFAT volume (it ignores letter case), taken down again at the end.
  testing::ScratchVolume volume(testing::VolumeKind::Exfat, home_.root());
  if (!volume.ready()) CLAROVA_CANNOT_RUN(volume.why_not());
  // The volume really ignores letter case: the same file answers to both spellings.
  write_file(volume.root() + "/probe.txt", "p");
  ASSERT_TRUE(testing::path_exists(volume.root() + "/PROBE.TXT"));
  ASSERT_EQ(::unlink((volume.root() + "/probe.txt").c_str()), 0);

  // A name taken by another file still counts, in whatever case it is written.
  write_file(volume.root() + "/pris.txt", "pris");
  write_file(volume.root() + "/libre.txt", "libre");
  const auto taken = preview(volume.root(), {{"libre.txt", "PRIS.TXT"}});
  EXPECT_EQ(taken[0].status.type, RenameStatusType::ExistsOnDisk);
  ASSERT_EQ(::unlink((volume.root() + "/pris.txt").c_str()), 0);
  ASSERT_EQ(::unlink((volume.root() + "/libre.txt").c_str()), 0);

  case_only_round_trip(volume.root());
  // A name of the longest length the volume allows goes through the same temporary name.
  testing::make_dirs(volume.root() + "/long");
  case_only_round_trip(volume.root() + "/long", std::string(251, 'l') + ".txt", std::string(251, 'L') + ".TXT");
}

TEST_F(RenameTrapsTest, TheSameBatchAppliedTwiceRenamesNothingTheSecondTime) {
  write_file(at("IMG_001.jpg"), "photo 1");
  write_file(at("IMG_002.jpg"), "photo 2");
  write_file(at("IMG_003.jpg"), "photo 3");
  const Tree before = tree_of(root_);

  RenameRecipe recipe;
  recipe.find = "IMG_";
  recipe.replace = "Vacances ";
  const auto lines = rename_preview(recipe, {at("IMG_001.jpg"), at("IMG_002.jpg"), at("IMG_003.jpg")});
  const Plan plan = plan_of(lines);
  ASSERT_EQ(plan.entries.size(), 3u);
  const ExecutionResult first = run(plan);
  EXPECT_EQ(first.succeeded, 3u);
  const Tree renamed = tree_of(root_);
  EXPECT_EQ(renamed.size(), 3u);
  EXPECT_EQ(renamed.at("Vacances 002.jpg"), before.at("IMG_002.jpg"));

  // The same lines again make an empty plan; the same plan sent again is refused (its
  // operation exists in the journal); a copy of it under a new id skips every entry.
  EXPECT_TRUE(plan_of(lines).entries.empty());
  const auto again = execute_plan(plan, journal(), never_, {});
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().kind, ErrorKind::Db);
  EXPECT_EQ(tree_of(root_), renamed);
  Plan copy = plan;
  copy.id = platform::uuid_v4();
  const ExecutionResult second = run(copy);
  EXPECT_EQ(second.succeeded, 0u);
  EXPECT_EQ(second.skipped, 3u);
  EXPECT_EQ(tree_of(root_), renamed);

  EXPECT_EQ(undo(second.operation_id).restored, 0u);
  EXPECT_EQ(tree_of(root_), renamed);
  EXPECT_EQ(undo(first.operation_id).restored, 3u);
  EXPECT_EQ(tree_of(root_), before);
}

TEST_F(RenameTrapsTest, AFileReplacedByALinkBetweenPreviewAndRunIsNotRenamed) {
  const std::string elsewhere = home_.dir("ailleurs");
  write_file(elsewhere + "/secret.txt", "ne pas toucher");
  write_file(at("a.txt"), "a");
  write_file(at("b.txt"), "b");
  write_file(at("c.txt"), "c");
  const auto lines = preview(root_, {{"a.txt", "a2.txt"}, {"b.txt", "b2.txt"}, {"c.txt", "c2.txt"}});
  const Plan plan = plan_of(lines);
  ASSERT_EQ(plan.entries.size(), 3u);

  // a.txt before the plan is made, b.txt after: both are now links to the same secret.
  const auto to_link = [&](const std::string& name) {
    ASSERT_EQ(::unlink(at(name).c_str()), 0);
    ASSERT_EQ(::symlink((elsewhere + "/secret.txt").c_str(), at(name).c_str()), 0);
  };
  to_link("a.txt");
  const Plan replanned = plan_of(lines);
  ASSERT_EQ(replanned.entries.size(), 2u);
  EXPECT_EQ(replanned.entries[0].source, at("b.txt"));
  to_link("b.txt");
  const Tree before_run = tree_of(root_);
  const Tree outside = tree_of(elsewhere);

  const ExecutionResult result = run(replanned);
  EXPECT_EQ(result.succeeded, 1u);
  EXPECT_EQ(result.skipped, 1u);
  Tree expected = before_run;
  expected["c2.txt"] = expected["c.txt"];
  expected.erase("c.txt");
  EXPECT_EQ(tree_of(root_), expected);
  EXPECT_EQ(tree_of(elsewhere), outside);

  undo(result.operation_id);
  EXPECT_EQ(tree_of(root_), before_run);
  EXPECT_EQ(tree_of(elsewhere), outside);
}

}  // namespace
}  // namespace clarova::rename
