// Crash safety shown for real: a child process (tests/support/exec_driver.cpp) tidies a
// prepared folder of 150 files, some of them moved across file systems (to /dev/shm) and
// a few of several MB so that a copy is in flight for a while, and is killed with
// SIGKILL: at random points, in the middle of a copy, and exactly on either side of the
// system call that moves a file. Then recovery settles the journal and every file must
// be found whole at its source or at its destination — a copy left beside an intact
// source is allowed only when recovery reports it — and undo must bring every moved file
// back.
//
// The kill points are drawn from a seed printed with each run; set CLAROVA_CRASH_SEED to
// replay one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/journal/history.hpp"
#include "engine/journal/recovery.hpp"
#include "engine/records/records.hpp"
#include "engine/undo/undo.hpp"
#include "support/cannot_run.hpp"
#include "support/crash_seed.hpp"
#include "support/driver_child.hpp"
#include "support/printers.hpp"
#include "support/shm_folder.hpp"
#include "support/temp_home.hpp"

namespace clarova {

namespace {

using testing::Child;
using testing::path_exists;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

constexpr std::size_t kFiles = 150;
constexpr std::size_t kKillWithin = 25;  // random kills land during one of the first entries
constexpr int kRandomRuns = 5;

struct PreparedFile {
  std::string source;
  std::string destination;
  std::size_t hash = 0;
  std::uint64_t size = 0;
};

struct Tidying {
  std::string journal;
  std::string location;
  std::string far_folder;  // the extra root, on another file system when /dev/shm allows
  std::vector<PreparedFile> files;
  Plan plan;
  std::string plan_path;
};

std::optional<std::size_t> content_hash(const std::string& path) {
  if (!path_exists(path)) return std::nullopt;
  return std::hash<std::string>{}(read_file(path));
}

std::uint64_t size_of(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

Msg to_check(const std::string& source) {
  return Msg{"reprise.aVerifier", {{"chemin", source}}, "À vérifier manuellement : " + source};
}
Msg marked(const std::string& id, std::uint64_t n) {
  return Msg{"reprise.marquee",
             {{"n", std::to_string(n)}, {"operation", id}},
             "Opération " + id + " marquée comme interrompue (" + std::to_string(n) + " déplacements confirmés)."};
}

class CrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cross_ = !shm_.path().empty() && testing::on_different_devices(shm_.path(), home_.root());
    seed_.emplace("crash", cross_ ? "" : ", /dev/shm unusable: every move stays on one file system");
  }

  std::uint64_t uniform(std::uint64_t low, std::uint64_t high) { return seed_->uniform(low, high); }

  std::string random_bytes(std::size_t size) {
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(seed_->rng()());
    return out;
  }

  // A fresh folder of kFiles files, big ones (`big_size` bytes) at the 1-based positions
  // `big`, and the plan that tidies it: every third file and every big one goes to the
  // far folder, the others into category folders of the location.
  Tidying prepare(int number, const std::set<std::size_t>& big, std::size_t big_size) {
    Tidying run;
    const std::string base = home_.dir("run-" + std::to_string(number));
    run.journal = base + "/data/clarova.sqlite";
    run.location = home_.dir("run-" + std::to_string(number) + "/Bureau");
    run.far_folder =
        cross_ ? shm_.path() + "/run-" + std::to_string(number) : home_.dir("run-" + std::to_string(number) + "/Loin");
    testing::make_dirs(run.far_folder);

    const std::string block = random_bytes(1 << 16);
    run.plan.id = "crash-" + std::to_string(number);
    run.plan.location_path = run.location;
    run.plan.destination_root = run.location;
    run.plan.extra_roots = {run.far_folder};
    for (std::size_t i = 1; i <= kFiles; ++i) {
      const bool is_big = big.contains(i);
      const std::string name = "f" + std::to_string(i) + (is_big ? ".bin" : ".txt");
      std::string content;
      if (is_big) {
        content.reserve(big_size);
        while (content.size() < big_size) content += block;
        content.resize(big_size);
        content.replace(0, name.size(), name);  // each big file its own
      } else {
        content = random_bytes(uniform(1, 4096));
      }
      PreparedFile file;
      file.source = run.location + "/" + name;
      if (is_big || i % 3 == 0) {
        file.destination = run.far_folder + "/Archives/" + name;
      } else {
        file.destination = run.location + (i % 3 == 1 ? "/Documents/" : "/Images/Sous/") + name;
      }
      file.size = content.size();
      file.hash = std::hash<std::string>{}(content);
      write_file(file.source, content);

      PlanEntry entry;
      entry.id = file.source;
      entry.source = file.source;
      entry.destination = file.destination;
      entry.name = name;
      entry.final_name = name;
      entry.category = "documents";
      entry.size = file.size;
      entry.selected = true;
      run.plan.entries.push_back(std::move(entry));
      run.files.push_back(std::move(file));
    }
    run.plan_path = base + "/plan.json";
    write_file(run.plan_path, json::dump(to_json(run.plan)));
    return run;
  }

  // After recovery: nothing "running" or "pending", and each file whole at its source
  // or at its destination, a copy beside an intact source only when reported. Returns
  // the number of moves confirmed done and the leftover copies.
  struct Recovered {
    std::uint64_t done = 0;
    std::vector<const PreparedFile*> leftovers;
    std::string window;  // where the kill landed, as recovery saw it
  };
  Recovered check_recovered(const Tidying& run, Journal& journal, const std::vector<Msg>& notes) {
    Recovered out;
    const auto listed = history(journal, 10);
    EXPECT_TRUE(listed);
    if (!listed) return out;
    EXPECT_EQ(listed->size(), 1u);
    for (const auto& op : *listed) EXPECT_EQ(op.status, OperationStatus::Interrupted) << op.id;

    const auto moves = journal.moves_of(run.plan.id);
    EXPECT_TRUE(moves);
    if (!moves) return out;
    for (const MoveRecord& move : *moves) {
      EXPECT_NE(move.status, MoveStatus::Pending) << move.source;
      EXPECT_NE(move.status, MoveStatus::Undone) << move.source;
    }

    for (const PreparedFile& file : run.files) {
      SCOPED_TRACE(file.source);
      const auto row = std::find_if(moves->begin(), moves->end(),
                                    [&](const MoveRecord& move) { return move.source == file.source; });
      const auto at_source = content_hash(file.source);
      const auto at_destination = content_hash(file.destination);
      if (row != moves->end() && row->status == MoveStatus::Skipped) out.window = "row written, file not yet moved";
      if (row == moves->end() || row->status == MoveStatus::Skipped) {
        EXPECT_EQ(at_source, file.hash) << "not moved: whole at its source";
        EXPECT_FALSE(path_exists(file.destination));
      } else if (row->status == MoveStatus::Done) {
        ++out.done;
        EXPECT_EQ(row->destination, file.destination);
        EXPECT_EQ(at_destination, file.hash) << "moved: whole at its destination";
        EXPECT_FALSE(path_exists(file.source));
      } else {
        // Cut short between copying and removing the source: the source is whole, the
        // copy beside it (partial or not) is left for the user, who is told.
        EXPECT_EQ(row->status, MoveStatus::Failed);
        EXPECT_EQ(at_source, file.hash) << "failed: whole at its source";
        EXPECT_TRUE(path_exists(file.destination));
        EXPECT_NE(std::find(notes.begin(), notes.end(), to_check(file.source)), notes.end());
        out.leftovers.push_back(&file);
      }
    }

    // One move at most was under way: at most one note besides the operation's own.
    EXPECT_LE(notes.size(), 2u);
    EXPECT_FALSE(notes.empty());
    if (!notes.empty()) {
      EXPECT_EQ(notes.back(), marked(run.plan.id, out.done));
    }
    if (out.window.empty()) {
      out.window = notes.size() < 2                           ? "no move under way"
                   : notes.front().code == "reprise.confirme" ? "file moved, row not yet settled"
                                                              : "file copied in part or whole, source not removed";
    }
    for (const Msg& note : notes)
      EXPECT_TRUE(note.code == "reprise.confirme" || note.code == "reprise.aVerifier" || note.code == "reprise.marquee")
          << note.text;
    return out;
  }

  // Undo brings every moved file back; leftovers stay where recovery found them.
  void check_undo(const Tidying& run, Journal& journal, const Recovered& recovered) {
    const auto dirs_before = journal.created_dirs_of(run.plan.id);
    ASSERT_TRUE(dirs_before);
    CancelFlag never{false};
    const auto undone = undo_operation(run.plan.id, journal, never, {});
    ASSERT_TRUE(undone) << undone.error().display();
    const auto dirs_after = journal.created_dirs_of(run.plan.id);
    ASSERT_TRUE(dirs_after);

    EXPECT_EQ(undone->failed, 0u);
    if (recovered.done > 0) {
      EXPECT_EQ(undone->restored, recovered.done);
      EXPECT_EQ(undone->skipped, 0u);
      EXPECT_TRUE(undone->details.empty());
    } else {
      // Nothing moved: the created folders are the operation's only items.
      EXPECT_EQ(undone->restored, dirs_before->size() - dirs_after->size());
      EXPECT_EQ(undone->skipped, dirs_after->size());
    }
    // Only folders that hold a leftover copy stay.
    for (const CreatedItem& dir : *dirs_after) EXPECT_FALSE(std::filesystem::is_empty(dir.path)) << dir.path;

    std::set<std::string> expected;
    for (const PreparedFile& file : run.files) {
      SCOPED_TRACE(file.source);
      EXPECT_EQ(content_hash(file.source), file.hash) << "back at its source";
      expected.insert(file.source);
    }
    for (const PreparedFile* leftover : recovered.leftovers) expected.insert(leftover->destination);
    std::set<std::string> found;
    for (const std::string& folder : {run.location, run.far_folder}) {
      for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        if (!item.is_directory()) found.insert(item.path().string());
    }
    EXPECT_EQ(found, expected);

    const auto listed = history(journal, 10);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    const OperationStatus status = (*listed)[0].status;
    if (undone->restored == 0) {
      EXPECT_EQ(status, OperationStatus::Completed);
    } else {
      EXPECT_EQ(status, undone->skipped == 0 ? OperationStatus::Undone : OperationStatus::PartiallyUndone);
    }
  }

  // Recovery then undo on a fresh connection, as the next start of the program would.
  Recovered recover_and_undo(const Tidying& run) {
    auto journal = Journal::open(run.journal);
    EXPECT_TRUE(journal) << journal.error().display();
    if (!journal) return {};
    const std::vector<Msg> notes = recover_interrupted(*journal);
    Recovered recovered = check_recovered(run, *journal, notes);
    check_undo(run, *journal, recovered);
    return recovered;
  }

  TempHome home_;
  testing::ShmFolder shm_;
  bool cross_ = false;
  std::optional<testing::CrashSeed> seed_;  // made once the fixture knows what it can test
};

TEST_F(CrashTest, KilledInTheMiddleOfACopyAcrossFileSystems) {
  if (!cross_) CLAROVA_CANNOT_RUN("/dev/shm is not another file system here");
  // Three big files early in the plan: the driver is frozen while one of them is partly
  // copied, which is checked before the kill, so the case is met on every run.
  const std::set<std::size_t> big = {2, 5, 8};
  const std::size_t big_size = 16u << 20;
  constexpr int kAttempts = 3;
  bool caught = false;
  for (int attempt = 0; attempt < kAttempts && !caught; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt) + ", seed " + std::to_string(seed_->seed()));
    const Tidying run = prepare(attempt, big, big_size);
    Child child(CLAROVA_EXEC_DRIVER_PATH, run.journal, run.plan_path);
    ASSERT_TRUE(child.started());
    for (std::size_t entry = 1; !caught && child.next_entry(); ++entry) {
      child.go_on();
      if (big.contains(entry))
        caught = child.kill_during_copy(run.files[entry - 1].source, run.files[entry - 1].destination,
                                        run.files[entry - 1].size);
      if (!caught && entry >= *big.rbegin()) break;
    }
    if (!caught) {
      child.run_freely();
      EXPECT_TRUE(child.exited_cleanly());
      std::cout << "[crash] attempt " << attempt << ": every copy finished before it could be caught" << std::endl;
      continue;
    }
    ASSERT_TRUE(child.killed());

    // The half-written copy never had the real name, and recovery removed it since the
    // source is whole: the row says the file never moved.
    const Recovered recovered = recover_and_undo(run);
    EXPECT_TRUE(recovered.leftovers.empty());
    for (const PreparedFile& file : run.files) {
      EXPECT_EQ(Child::partial_copy_of(file.destination), "") << file.destination;
      EXPECT_EQ(content_hash(file.source), file.hash) << "whole at its source after the undo";
    }
    std::cout << "[crash] killed while copying; the partial copy was removed by recovery; " << recovered.done
              << " moves confirmed and undone" << std::endl;
  }
  EXPECT_TRUE(caught) << "no copy could be caught in flight in " << kAttempts << " attempts";
}

// The narrow windows on either side of the system call that moves a file, hit exactly by
// tracing the driver's system calls.
TEST_F(CrashTest, KilledOnEitherSideOfTheMoveItself) {
  using Moment = Child::Moment;
  struct Window {
    const char* what;
    std::size_t entry;  // 1 and 2 stay on the file system, 3 goes to the far folder
    std::vector<long> calls;
    Moment moment;
    bool needs_other_device;
    MoveStatus settled;
    const char* note;  // "" for none
  };
  std::vector<long> rename_calls = {SYS_renameat, SYS_renameat2};
  std::vector<long> unlink_calls = {SYS_unlinkat};
#ifdef SYS_rename
  rename_calls.push_back(SYS_rename);
  unlink_calls.push_back(SYS_unlink);
#endif
  const std::vector<Window> windows = {
      {"row written, rename not yet made", 2, rename_calls, Moment::Before, false, MoveStatus::Skipped, ""},
      {"renamed, row not yet settled", 2, rename_calls, Moment::After, false, MoveStatus::Done, "reprise.confirme"},
      {"copied, source not yet removed", 3, unlink_calls, Moment::Before, true, MoveStatus::Failed,
       "reprise.aVerifier"},
      {"copied and source removed, row not yet settled", 3, unlink_calls, Moment::After, true, MoveStatus::Done,
       "reprise.confirme"},
  };
  int number = 0;
  for (const Window& window : windows) {
    SCOPED_TRACE(window.what);
    if (window.needs_other_device && !cross_) continue;
    const Tidying run = prepare(number++, {}, 0);
    {
      Child child(CLAROVA_EXEC_DRIVER_PATH, run.journal, run.plan_path);
      ASSERT_TRUE(child.started());
      ASSERT_TRUE(child.next_entry());
      for (std::size_t entry = 1; entry < window.entry; ++entry) {
        child.go_on();
        ASSERT_TRUE(child.next_entry());
      }
      ASSERT_TRUE(child.go_on_and_kill_at(window.calls, window.moment)) << "the call was never made";
      ASSERT_TRUE(child.killed());
    }
    const PreparedFile& file = run.files[window.entry - 1];
    const Recovered recovered = recover_and_undo(run);
    EXPECT_EQ(recovered.done, window.entry - (window.settled == MoveStatus::Done ? 0 : 1));
    auto journal = Journal::open(run.journal);
    ASSERT_TRUE(journal);
    const auto moves = journal->moves_of(run.plan.id);
    ASSERT_TRUE(moves);
    ASSERT_EQ(moves->size(), window.entry);
    EXPECT_EQ(moves->back().source, file.source);
    // Undo has run since: a move recovery confirmed is "undone" now.
    EXPECT_EQ(moves->back().status, window.settled == MoveStatus::Done ? MoveStatus::Undone : window.settled);
    std::cout << "[crash] " << window.what << ": " << recovered.window << std::endl;
    if (std::string(window.note).empty()) {
      EXPECT_EQ(recovered.window, "row written, file not yet moved");
    } else if (std::string(window.note) == "reprise.confirme") {
      EXPECT_EQ(recovered.window, "file moved, row not yet settled");
    } else {
      EXPECT_EQ(recovered.window, "file copied in part or whole, source not removed");
      ASSERT_EQ(recovered.leftovers.size(), 1u);
      EXPECT_EQ(size_of(file.destination), file.size) << "a whole copy beside the whole source";
    }
  }
}

TEST_F(CrashTest, KilledAtRandomPointsNothingIsLost) {
  for (int number = 0; number < kRandomRuns; ++number) {
    // Two files of a few MB among the entries the kill may land on.
    std::set<std::size_t> big;
    while (big.size() < 2) big.insert(uniform(1, kKillWithin));
    const std::size_t target = uniform(3, kKillWithin);
    // Where in the target entry the kill lands: a fraction of the typical (median) entry
    // seen so far, up to a little beyond it (then the driver waits before the next entry).
    const double fraction = static_cast<double>(uniform(0, 1250)) / 1000.0;
    SCOPED_TRACE("run " + std::to_string(number) + ", seed " + std::to_string(seed_->seed()) + ", entry " +
                 std::to_string(target));

    const Tidying run = prepare(number, big, 4u << 20);
    std::chrono::microseconds delay{0};
    {
      Child child(CLAROVA_EXEC_DRIVER_PATH, run.journal, run.plan_path);
      ASSERT_TRUE(child.started());
      const auto killed_after = child.kill_partway_into(target, fraction);
      ASSERT_TRUE(killed_after) << "the driver ended before entry " << target;
      delay = *killed_after;
      ASSERT_TRUE(child.killed());
    }
    const Recovered recovered = recover_and_undo(run);
    std::cout << "[crash] run " << number << ": killed " << delay.count() << " us into entry " << target << " ("
              << recovered.window << "); " << recovered.done << " moves confirmed, " << recovered.leftovers.size()
              << " copy left beside its source" << std::endl;
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace clarova
