// What one move costs in look-ups on the disk, counted system call by system call in a real
// child process (tests/support/exec_driver.cpp) traced with ptrace: once a run has met its
// folders, each further move makes every check the safety rules ask for exactly once and
// nothing more. Counted, not timed, so the figures hold on any machine.
//
// The look-ups of one move into a folder met before, and why each is there:
//   the source read through its path (is it still the item the analysis saw?)   1
//   the source read in its folder held open (is the held folder the path's?)    1
//   the target folder opened from "/" without links (inside the root, no link)  1 + its identity 1
//   the destination's name in that folder (the item itself? the name free?)     1
//   the source read again just before the rename (still the item checked?)      1
//   the destination read after it (whole? and its identity, for undo)           1
// Resolving a folder (realpath: one readlink per component) happens once per folder and run,
// and the source is not looked for after a rename that took it away.
#include <gtest/gtest.h>

#include <sys/syscall.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/records/records.hpp"
#include "support/cannot_run.hpp"
#include "support/driver_child.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::path_exists;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

constexpr std::size_t kFiles = 24;
constexpr const char* kFolders[] = {"Documents", "Images", "Musique"};
constexpr std::size_t kLookupsPerMove = 7;

// The calls that look an item up by name, in a folder or from a path.
const std::vector<long>& lookup_calls() {
  static const std::vector<long> calls = {
      SYS_newfstatat, SYS_statx, SYS_readlinkat, SYS_openat, SYS_openat2, SYS_faccessat, SYS_faccessat2,
#ifdef SYS_stat
      SYS_stat,       SYS_lstat, SYS_readlink,   SYS_open,   SYS_access,
#endif
  };
  return calls;
}

std::size_t count_of(const std::map<long, std::size_t>& counts, const std::vector<long>& calls) {
  std::size_t total = 0;
  for (const long call : calls) {
    if (const auto found = counts.find(call); found != counts.end()) total += found->second;
  }
  return total;
}

TEST(MoveCostTest, EachMoveIntoAKnownFolderMakesEachCheckOnce) {
  TempHome home;
  const std::string location = home.dir("home/Bureau");
  const std::string journal = home.data_home() + "/ZEV Clarova/clarova.sqlite";
  Plan plan;
  plan.id = "op-cout";
  plan.location_path = plan.destination_root = location;
  for (std::size_t i = 0; i < kFiles; ++i) {
    const std::string name = "fichier " + std::to_string(i) + ".txt";
    write_file(location + "/" + name, "contenu " + std::to_string(i));
    PlanEntry entry;
    entry.id = entry.source = location + "/" + name;
    entry.destination = location + "/" + kFolders[i % std::size(kFolders)] + "/" + name;
    entry.name = entry.final_name = name;
    entry.category = "documents";
    entry.size = read_file(entry.source).size();
    entry.selected = true;
    plan.entries.push_back(std::move(entry));
  }
  const std::string plan_file = home.root() + "/plan.json";
  write_file(plan_file, json::dump(to_json(plan)));

  testing::Child child(CLAROVA_EXEC_DRIVER_PATH, journal, plan_file);
  ASSERT_TRUE(child.started());
  for (std::size_t entry = 1; entry <= kFiles; ++entry) {
    ASSERT_TRUE(child.next_entry()) << "the driver ended before entry " << entry;
    // The first entry of each folder creates and resolves it, and the last one's count
    // would run on to the end of the run: those are not counted.
    if (entry <= std::size(kFolders) || entry == kFiles) {
      child.go_on();
      continue;
    }
    const auto counts = child.go_on_counting_calls();
    if (!counts) CLAROVA_CANNOT_RUN("this process may not trace its child (ptrace refused)");
    SCOPED_TRACE("entry " + std::to_string(entry));
    EXPECT_EQ(count_of(*counts, {SYS_renameat2}), 1u) << "the move itself";
    EXPECT_EQ(count_of(*counts, lookup_calls()), kLookupsPerMove);
#ifdef SYS_readlink
    EXPECT_EQ(count_of(*counts, {SYS_readlink, SYS_readlinkat}), 0u) << "a folder met before is not resolved again";
#endif
    EXPECT_EQ(count_of(*counts, {SYS_openat, SYS_openat2}), 1u) << "only the target folder is opened again";
  }
  child.run_freely();
  EXPECT_TRUE(child.exited_cleanly());
  for (std::size_t i = 0; i < kFiles; ++i) {
    const std::string name = "fichier " + std::to_string(i) + ".txt";
    EXPECT_EQ(read_file(location + "/" + kFolders[i % std::size(kFolders)] + "/" + name),
              "contenu " + std::to_string(i));
    EXPECT_FALSE(path_exists(location + "/" + name));
  }
}

}  // namespace
}  // namespace clarova
