// One answer to "what kind of entry is this item": the scan, the rename preview and the
// send to a favourite describe a file, a folder, a link and a FIFO alike, from
// entry_kind_for. A FIFO is "other" everywhere (never opened, never moved). The search,
// whose hits are only folders or files, lists it as a file (its own tests say so).
#include "engine/records/entry_kind.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/favourites/send_plan.hpp"
#include "engine/rename/rename_preview.hpp"
#include "engine/scan/scan.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

TEST(EntryKindTest, EachFileTypeHasOneKind) {
  EXPECT_EQ(entry_kind_for(platform::FileType::Regular), EntryKind::File);
  EXPECT_EQ(entry_kind_for(platform::FileType::Directory), EntryKind::Directory);
  EXPECT_EQ(entry_kind_for(platform::FileType::Symlink), EntryKind::Symlink);
  EXPECT_EQ(entry_kind_for(platform::FileType::Other), EntryKind::Other);
}

TEST(EntryKindTest, ScanRenamePreviewAndSendPlanAgree) {
  testing::TempHome home;
  const std::string folder = std::filesystem::canonical(home.dir("home/Bureau")).string();
  const std::string favourite = std::filesystem::canonical(home.dir("home/Favoris")).string();
  testing::write_file(folder + "/note.txt", "n");
  testing::make_dirs(folder + "/Projet");
  ASSERT_EQ(::symlink("note.txt", (folder + "/lien").c_str()), 0);
  ASSERT_EQ(::mkfifo((folder + "/tube").c_str(), 0600), 0);

  struct Case {
    std::string name;
    EntryKind kind;
  };
  const std::vector<Case> cases = {
      {"note.txt", EntryKind::File},
      {"Projet", EntryKind::Directory},
      {"lien", EntryKind::Symlink},
      {"tube", EntryKind::Other},
  };

  CancelFlag never{false};
  const auto scanned = scan_location(folder, ScanOptions{}, never, ProgressSink{});
  ASSERT_TRUE(scanned) << scanned.error().detail;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name;
    const auto in_scan = std::ranges::find(scanned->entries, c.name, &ScanEntry::name);
    ASSERT_NE(in_scan, scanned->entries.end());
    EXPECT_EQ(in_scan->kind, c.kind);

    const auto previewed = rename::rename_explicit_preview({{path, "autre"}});
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(previewed[0].kind, c.kind);

    const auto sent = send_to_favorite_plan({path}, favourite, {favourite});
    ASSERT_TRUE(sent) << sent.error().detail;
    std::vector<EntryKind> planned;
    for (const auto* list : {&sent->entries, &sent->blocked})
      for (const PlanEntry& entry : *list) planned.push_back(entry.kind);
    // A FIFO is left out of the plan altogether.
    const std::vector<EntryKind> expected =
        c.kind == EntryKind::Other ? std::vector<EntryKind>{} : std::vector<EntryKind>{c.kind};
    EXPECT_EQ(planned, expected);
  }
}

}  // namespace
}  // namespace clarova
