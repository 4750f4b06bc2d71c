// Links swapped while a tidying and its undo run. A category folder that is a link inside
// the tidied folder is allowed, so another process may switch it between the tidied
// folder itself and a sub-folder holding other files of the same names; whatever the
// timing, no other file is ever replaced, and every file ends up exactly once somewhere.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/execute/execute.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/undo/undo.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::make_dirs;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

constexpr int kFiles = 150;

// The number is padded to four digits: 7 gives "p0007.jpg".
std::string name_of(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "p%04d.jpg", i);
  return name;
}

// Every regular file below `folder` (links not followed): content → how many times.
void count_contents(const std::string& folder, std::map<std::string, int>& counts) {
  DIR* dir = ::opendir(folder.c_str());
  // A folder that cannot be opened adds nothing, so its files show up as a count of 0 where 1 is
  // expected.
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat st {};
    // With lstat a link is neither a folder nor a regular file here. Following "Images" while it
    // points to "." would enter the same folder again and count its files several times.
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) count_contents(path, counts);
    if (S_ISREG(st.st_mode)) ++counts[read_file(path)];
  }
  ::closedir(dir);
}

// Switches `link` between two targets until stopped, each switch one atomic rename.
class LinkSwapper {
 public:
  LinkSwapper(std::string link, std::string first, std::string second)
      : thread_([this, link = std::move(link), first = std::move(first), second = std::move(second)] {
          const std::string spare = link + ".swap";
          // Even turns use `second`, odd ones `first`: the link is created pointing to ".", so the
          // first swap already changes it to "Other".
          for (unsigned n = 0; !stop_; ++n) {
            ::unlink(spare.c_str());
            // symlink cannot replace an existing name, so the new link is made under the spare
            // name and renamed over the old one. The link's name is thus never missing between two
            // targets. The unlink before it clears a spare left by a failed rename, which would
            // make symlink fail.
            if (::symlink((n % 2 ? first : second).c_str(), spare.c_str()) == 0 &&
                ::rename(spare.c_str(), link.c_str()) == 0)
              swaps_.fetch_add(1);
          }
          ::unlink(spare.c_str());
        }) {}
  ~LinkSwapper() { stop(); }
  // Joins before it reads the counter, so the number is final and the link no longer moves. A
  // second call, as from the destructor after an explicit stop, finds nothing to join and returns
  // the same number.
  unsigned stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return swaps_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<unsigned> swaps_{0};
  // Declared last, so both atomics are initialised before the thread that uses them starts.
  std::thread thread_;
};

class LinkRaceTest : public ::testing::Test {
 protected:
  TempHome home_;
  std::string root_ = home_.dir("home/F");
  std::string journal_path_ = home_.data_home() + "/ZEV Clarova/clarova.sqlite";

  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  // Files are recognised by content and not by path, since a moved file may end up in either
  // folder and under another name. A lost file gives 0 and a duplicated one 2. Call it with the
  // swapper stopped, so that the tree stays still during the walk.
  void expect_every_file_once() const {
    std::map<std::string, int> counts;
    count_contents(root_, counts);
    for (int i = 0; i < kFiles; ++i) {
      EXPECT_EQ(counts["tidied " + std::to_string(i)], 1) << name_of(i);
      EXPECT_EQ(counts["other " + std::to_string(i) + " kept apart"], 1) << "Other/" << name_of(i);
    }
  }
};

TEST_F(LinkRaceTest, ACategoryLinkSwappedDuringTheRunAndTheUndoReplacesNothing) {
  make_dirs(at("Other"));
  Plan plan;
  plan.id = "op-race";
  plan.location_path = root_;
  plan.destination_root = root_;
  for (int i = 0; i < kFiles; ++i) {
    write_file(at(name_of(i)), "tidied " + std::to_string(i));
    // Same name as the file to tidy, so a move through "Images" meets an occupant with either
    // target: this file by way of "Other", or the source itself by way of ".".
    write_file(at("Other/" + name_of(i)), "other " + std::to_string(i) + " kept apart");
    PlanEntry entry;
    entry.id = entry.source = at(name_of(i));
    entry.destination = at("Images/" + name_of(i));
    entry.name = entry.final_name = name_of(i);
    entry.category = "images";
    const auto info = platform::read_info(entry.source, platform::Follow::No);
    ASSERT_TRUE(info);
    entry.size = info->size;
    entry.modified_ms = info->modified_ms;
    entry.selected = true;
    plan.entries.push_back(std::move(entry));
  }
  // A relative target is resolved from the folder holding the link, so "." means root_ and "Other"
  // means root_/Other.
  ASSERT_EQ(::symlink(".", at("Images").c_str()), 0);

  CancelFlag never{false};
  {
    LinkSwapper swapper(at("Images"), ".", "Other");
    const auto result = execute_plan(plan, journal_path_, never, {});
    const unsigned swaps = swapper.stop();
    // Checked after the swapper has stopped. An earlier failure would still join the thread,
    // through the destructor.
    ASSERT_TRUE(result) << result.error().display();
    // Without enough swaps the run would pass without having met the race.
    EXPECT_GT(swaps, 10u) << "the link hardly changed during the run";
    std::cout << "[race] " << swaps << " swaps during the run; " << result->succeeded << " moved, " << result->failed
              << " failed, " << result->skipped << " skipped" << std::endl;
  }
  expect_every_file_once();
  // The count above accepts a file anywhere below root_; this also requires the other files to be
  // under their own names.
  for (int i = 0; i < kFiles; ++i)
    EXPECT_EQ(read_file(at("Other/" + name_of(i))), "other " + std::to_string(i) + " kept apart");

  {
    // The undo runs against a moving link too, starting from whichever target the last swap left.
    LinkSwapper swapper(at("Images"), ".", "Other");
    const auto undone = undo_operation(plan.id, journal_path_, never, {});
    swapper.stop();
    ASSERT_TRUE(undone) << undone.error().display();
    EXPECT_EQ(undone->failed, 0u);
  }
  expect_every_file_once();
  // Now the places are fixed: tidied files are back directly in root_, whichever folder the link
  // led to when each was moved.
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_EQ(read_file(at(name_of(i))), "tidied " + std::to_string(i)) << "back at its place";
    EXPECT_EQ(read_file(at("Other/" + name_of(i))), "other " + std::to_string(i) + " kept apart");
  }
}

}  // namespace
}  // namespace clarova
