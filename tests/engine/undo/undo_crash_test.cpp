// An undo cut short is settled for real: a folder of files is tidied (a third of them, and
// the big ones, onto another file system at /dev/shm), then a child process
// (tests/support/exec_driver.cpp --undo) undoes it and is killed with SIGKILL — exactly on
// either side of the system calls that take a file back, while a copy back is half
// written, and at random points. Then recovery runs as at the next start: every file must
// be whole in exactly one place (where its row says), no hidden copy of the undo may be
// left, and the operation must say what happened, never "completed". A second undo must
// then bring every remaining file back, each exactly once.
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

#include "engine/execute/execute.hpp"
#include "engine/journal/history.hpp"
#include "engine/journal/recovery.hpp"
#include "engine/paths/temporary_names.hpp"
#include "engine/undo/undo.hpp"
#include "engine/undo/undo_move.hpp"
#include "support/cannot_run.hpp"
#include "support/crash_seed.hpp"
#include "support/driver_child.hpp"
#include "support/printers.hpp"
#include "support/scratch_volume.hpp"
#include "support/shm_folder.hpp"
#include "support/temp_home.hpp"

namespace clarova {

namespace {

using testing::Child;
using testing::path_exists;
using testing::read_file;
using testing::write_file;
namespace fs = std::filesystem;

constexpr std::size_t kFiles = 30;
constexpr std::size_t kKillWithin = 15;  // random kills land during one of the first moves back
constexpr int kRandomRuns = 5;

struct TidiedFile {
  std::string source;
  std::string destination;
  std::size_t hash = 0;
  std::uint64_t size = 0;
  std::int64_t move_id = 0;
};

struct Tidied {
  std::string journal;
  std::string id;
  std::string location;
  std::string far_folder;
  std::vector<TidiedFile> files;  // in plan order; the undo takes them back from the last
};

std::optional<std::size_t> content_hash(const std::string& path) {
  if (!path_exists(path)) return std::nullopt;
  return std::hash<std::string>{}(read_file(path));
}

// Every file below `folders`, and every name of the system's own temporary files.
struct Found {
  std::set<std::string> files;
  std::vector<std::string> hidden;
};
Found found_in(const std::vector<std::string>& folders) {
  Found out;
  for (const std::string& folder : folders) {
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
      if (paths::is_temporary_name(item.path().filename().string())) out.hidden.push_back(item.path().string());
      if (!item.is_directory()) out.files.insert(item.path().string());
    }
  }
  return out;
}

Msg undo_interrupted(const std::string& id, std::uint64_t n) {
  return Msg{"reprise.annulationInterrompue",
             {{"n", std::to_string(n)}},
             "Annulation de l'opération " + id + " interrompue (" + std::to_string(n) + " éléments remis en place)."};
}

class UndoCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cross_ = !shm_.path().empty() && testing::on_different_devices(shm_.path(), home_.root());
    seed_.emplace("undo crash", cross_ ? "" : ", /dev/shm unusable: every move stays on one file system");
  }

  std::uint64_t uniform(std::uint64_t low, std::uint64_t high) { return seed_->uniform(low, high); }

  // kFiles files tidied for real, the big ones (`big_size` bytes) at the 1-based
  // positions `big`: every third file and every big one to the far folder, the others
  // into category folders of the location.
  Tidied tidy(int number, const std::set<std::size_t>& big, std::size_t big_size) {
    Tidied run;
    const std::string base = home_.dir("run-" + std::to_string(number));
    run.journal = base + "/data/clarova.sqlite";
    run.id = "undo-crash-" + std::to_string(number);
    run.location = home_.dir("run-" + std::to_string(number) + "/Bureau");
    run.far_folder =
        cross_ ? shm_.path() + "/run-" + std::to_string(number) : home_.dir("run-" + std::to_string(number) + "/Loin");
    testing::make_dirs(run.far_folder);

    Plan plan;
    plan.id = run.id;
    plan.location_path = plan.destination_root = run.location;
    plan.extra_roots = {run.far_folder};
    std::string block(1 << 16, '\0');
    for (char& c : block) c = static_cast<char>(seed_->rng()());
    for (std::size_t i = 1; i <= kFiles; ++i) {
      const bool is_big = big.contains(i);
      const std::string name = "f" + std::to_string(i) + (is_big ? ".bin" : ".txt");
      std::string content;
      if (is_big) {
        while (content.size() < big_size) content += block;
        content.resize(big_size);
        content.replace(0, name.size(), name);
      } else {
        content.resize(uniform(1, 4096));
        for (char& c : content) c = static_cast<char>(seed_->rng()());
      }
      TidiedFile file;
      file.source = run.location + "/" + name;
      file.destination = (is_big || i % 3 == 0) ? run.far_folder + "/Archives/" + name
                                                : run.location + (i % 2 ? "/Documents/" : "/Images/Sous/") + name;
      file.size = content.size();
      file.hash = std::hash<std::string>{}(content);
      write_file(file.source, content);

      PlanEntry entry;
      entry.id = entry.source = file.source;
      entry.destination = file.destination;
      entry.name = entry.final_name = name;
      entry.category = "documents";
      entry.size = file.size;
      entry.selected = true;
      plan.entries.push_back(std::move(entry));
      run.files.push_back(std::move(file));
    }
    CancelFlag never{false};
    const auto result = execute_plan(plan, run.journal, never, {});
    EXPECT_TRUE(result) << result.error().display();
    EXPECT_EQ(result.value_or(ExecutionResult{}).succeeded, kFiles);
    auto journal = Journal::open(run.journal);
    EXPECT_TRUE(journal);
    if (journal) {
      const auto moves = journal->moves_of(run.id);
      EXPECT_TRUE(moves && moves->size() == kFiles);
      for (std::size_t i = 0; moves && i < moves->size() && i < kFiles; ++i) run.files[i].move_id = (*moves)[i].id;
    }
    return run;
  }

  // The file the k-th move of the undo (from 1) takes back: newest first.
  static const TidiedFile& taken_back_at(const Tidied& run, std::size_t k) { return run.files[run.files.size() - k]; }

  // Where the undo copies `file` back across file systems before it takes its real name.
  static std::string partial_copy_of(const TidiedFile& file) {
    const std::size_t slash = file.source.rfind('/');
    return file.source.substr(0, slash) + "/" +
           undo_partial_copy_names(file.source.substr(slash + 1), file.move_id).front();
  }

  static std::vector<std::string> undo_arguments(const Tidied& run) { return {"--undo", run.journal, run.id}; }

  // After recovery: nothing left under way, each file whole in the one place its row
  // names, no hidden copy, and the operation tells what its rows show. Returns the moves back.
  struct Recovered {
    std::uint64_t undone = 0;
  };
  Recovered check_recovered(const Tidied& run, Journal& journal, const std::vector<Msg>& notes) {
    Recovered out;
    const auto runs = journal.undo_runs();
    EXPECT_TRUE(runs && runs->empty()) << "an undo left recorded as under way";
    const auto moves = journal.moves_of(run.id);
    EXPECT_TRUE(moves);
    if (!moves) return out;
    for (const TidiedFile& file : run.files) {
      SCOPED_TRACE(file.source);
      const auto row =
          std::find_if(moves->begin(), moves->end(), [&](const MoveRecord& m) { return m.id == file.move_id; });
      EXPECT_NE(row, moves->end());
      if (row == moves->end()) continue;
      if (row->status == MoveStatus::Undone) {
        ++out.undone;
        EXPECT_EQ(content_hash(file.source), file.hash) << "back: whole at its source";
        EXPECT_FALSE(path_exists(file.destination)) << "back: not left at its tidied place as well";
      } else {
        EXPECT_EQ(row->status, MoveStatus::Done);
        EXPECT_EQ(content_hash(file.destination), file.hash) << "not back: whole where it was tidied";
        EXPECT_FALSE(path_exists(file.source)) << "not back: no copy at its source";
        EXPECT_EQ(row->error, std::nullopt) << *row->error;
      }
    }
    const Found found = found_in({run.location, run.far_folder});
    EXPECT_EQ(found.hidden, std::vector<std::string>{}) << "a temporary copy of the undo was left";

    // One note, for the operation: a kill never leaves two different copies.
    EXPECT_EQ(notes, std::vector<Msg>{undo_interrupted(run.id, out.undone)});
    const auto listed = history(journal, 10);
    EXPECT_TRUE(listed && listed->size() == 1u);
    if (listed && !listed->empty()) {
      const OperationStatus status = listed->front().status;
      EXPECT_NE(status, OperationStatus::Completed);
      const OperationStatus expected = out.undone == 0        ? OperationStatus::Interrupted
                                       : out.undone == kFiles ? OperationStatus::Undone
                                                              : OperationStatus::PartiallyUndone;
      EXPECT_EQ(status, expected);
    }
    return out;
  }

  // A second undo brings the rest back: every file once, at its source, and nothing else.
  void check_second_undo(const Tidied& run, Journal& journal, const Recovered& recovered) {
    CancelFlag never{false};
    const auto undone = undo_operation(run.id, journal, never, {});
    ASSERT_TRUE(undone) << undone.error().display();
    EXPECT_EQ(undone->failed, 0u);
    EXPECT_EQ(undone->skipped, 0u) << ::testing::PrintToString(*undone);
    if (recovered.undone < kFiles) {
      EXPECT_EQ(undone->restored, kFiles - recovered.undone);
    }
    std::set<std::string> expected;
    for (const TidiedFile& file : run.files) {
      EXPECT_EQ(content_hash(file.source), file.hash) << file.source;
      expected.insert(file.source);
    }
    const Found found = found_in({run.location, run.far_folder});
    EXPECT_EQ(found.files, expected);
    EXPECT_EQ(found.hidden, std::vector<std::string>{});
    const auto listed = history(journal, 10);
    ASSERT_TRUE(listed && listed->size() == 1u);
    EXPECT_EQ(listed->front().status, OperationStatus::Undone);
    EXPECT_FALSE(listed->front().undoable);
  }

  // Recovery, then a second undo, on a fresh connection, as the next start would.
  Recovered recover_and_finish(const Tidied& run) {
    auto journal = Journal::open(run.journal);
    EXPECT_TRUE(journal) << journal.error().display();
    if (!journal) return {};
    const std::vector<Msg> notes = recover_interrupted(*journal);
    Recovered recovered = check_recovered(run, *journal, notes);
    check_second_undo(run, *journal, recovered);
    return recovered;
  }

  testing::TempHome home_;
  testing::ShmFolder shm_;
  bool cross_ = false;
  std::optional<testing::CrashSeed> seed_;  // made once the fixture knows what it can test
};

// The windows on either side of the system calls that take one file back, hit exactly by
// tracing the driver's system calls: the rename on one file system; across file systems
// the first rename attempt (before any copy), and the removal of the tidied copy once the
// copy back has its real name.
TEST_F(UndoCrashTest, KilledOnEitherSideOfEachStepOfAMoveBack) {
  using Moment = Child::Moment;
  std::vector<long> rename_calls = {SYS_renameat, SYS_renameat2};
  std::vector<long> unlink_calls = {SYS_unlinkat};
#ifdef SYS_rename
  rename_calls.push_back(SYS_rename);
  unlink_calls.push_back(SYS_unlink);
#endif
  struct Window {
    const char* what;
    std::size_t k;  // the move of the undo: 2 stays on one file system, 4 comes back from the far folder
    std::vector<long> calls;
    Moment moment;
    bool needs_other_device;
    MoveStatus settled;
  };
  const std::vector<Window> windows = {
      {"intent written, rename back not yet made", 2, rename_calls, Moment::Before, false, MoveStatus::Done},
      {"renamed back, row not yet updated", 2, rename_calls, Moment::After, false, MoveStatus::Undone},
      {"intent written, copy back not yet begun", 4, rename_calls, Moment::Before, true, MoveStatus::Done},
      {"copied back whole, tidied copy not yet removed", 4, unlink_calls, Moment::Before, true, MoveStatus::Undone},
      {"tidied copy removed, row not yet updated", 4, unlink_calls, Moment::After, true, MoveStatus::Undone},
  };
  int number = 0;
  bool left_out = false;
  for (const Window& window : windows) {
    SCOPED_TRACE(window.what);
    if (window.needs_other_device && !cross_) {
      left_out = true;
      continue;
    }
    const Tidied run = tidy(number++, {}, 0);
    const TidiedFile& file = taken_back_at(run, window.k);
    ASSERT_EQ(file.destination.starts_with(run.far_folder), window.needs_other_device) << file.destination;
    {
      Child child(CLAROVA_EXEC_DRIVER_PATH, undo_arguments(run));
      ASSERT_TRUE(child.started());
      ASSERT_TRUE(child.next_entry());
      for (std::size_t k = 1; k < window.k; ++k) {
        child.go_on();
        ASSERT_TRUE(child.next_entry());
      }
      ASSERT_TRUE(child.go_on_and_kill_at(window.calls, window.moment)) << "the call was never made";
      ASSERT_TRUE(child.killed());
    }
    // What the kill left, before recovery: the row still "done" and the operation unsettled.
    {
      auto journal = Journal::open(run.journal);
      ASSERT_TRUE(journal);
      const auto runs = journal->undo_runs();
      ASSERT_TRUE(runs);
      ASSERT_EQ(runs->size(), 1u);
      EXPECT_EQ((*runs)[0].move_id, file.move_id);
    }
    const Recovered recovered = recover_and_finish(run);
    EXPECT_EQ(recovered.undone, window.k - (window.settled == MoveStatus::Undone ? 0 : 1));
    std::cout << "[undo crash] " << window.what << ": " << recovered.undone << " moves back after recovery"
              << std::endl;
    if (HasFatalFailure()) return;
  }
  if (left_out) CLAROVA_CANNOT_RUN("/dev/shm is not another file system here: the windows across file systems");
}

// On a volume that ignores letter case, undoing a case-only rename parks the item under a
// hidden name between two renames; killed right after the first, recovery finishes it.
TEST_F(UndoCrashTest, KilledBetweenTheTwoRenamesOfACaseOnlyUndo) {
  testing::ScratchVolume volume(testing::VolumeKind::Exfat, home_.root());
  if (!volume.ready()) CLAROVA_CANNOT_RUN(volume.why_not());
  const std::string folder = volume.root() + "/Photos";
  write_file(folder + "/Photo.JPG", "pixels");
  Plan plan;
  plan.id = "case-only";
  plan.location_path = plan.destination_root = folder;
  PlanEntry entry;
  entry.id = entry.source = folder + "/Photo.JPG";
  entry.destination = folder + "/photo.jpg";
  entry.name = "Photo.JPG";
  entry.final_name = "photo.jpg";
  entry.category = "renommage";
  entry.size = 6;
  entry.selected = true;
  plan.entries.push_back(entry);
  const std::string journal_path = home_.data_home() + "/case/clarova.sqlite";
  CancelFlag never{false};
  const auto renamed = execute_plan(plan, journal_path, never, {});
  ASSERT_TRUE(renamed) << renamed.error().display();
  ASSERT_EQ(renamed->succeeded, 1u);

  std::vector<long> rename_calls = {SYS_renameat, SYS_renameat2};
#ifdef SYS_rename
  rename_calls.push_back(SYS_rename);
#endif
  {
    Child child(CLAROVA_EXEC_DRIVER_PATH, std::vector<std::string>{"--undo", journal_path, plan.id});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.next_entry());
    ASSERT_TRUE(child.go_on_and_kill_at(rename_calls, Child::Moment::After)) << "no rename was made";
    ASSERT_TRUE(child.killed());
  }
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  ASSERT_EQ(names.size(), 1u);
  ASSERT_TRUE(paths::is_temporary_name(names[0])) << "killed with the item parked: " << names[0];

  // The next start finds the volume freshly mounted (FUSE would otherwise keep answering
  // for the spelling just renamed away for a second, from its cache).
  ASSERT_TRUE(volume.remount()) << volume.why_not();
  auto journal = Journal::open(journal_path);
  ASSERT_TRUE(journal);
  EXPECT_EQ(recover_interrupted(*journal), std::vector<Msg>{undo_interrupted(plan.id, 1)});
  names.clear();
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Photo.JPG"});
  EXPECT_EQ(read_file(folder + "/Photo.JPG"), "pixels");
  const auto moves = journal->moves_of(plan.id);
  ASSERT_TRUE(moves && moves->size() == 1u);
  EXPECT_EQ(moves->front().status, MoveStatus::Undone);
  const auto listed = history(*journal, 10);
  ASSERT_TRUE(listed && listed->size() == 1u);
  EXPECT_EQ(listed->front().status, OperationStatus::Undone);
}

TEST_F(UndoCrashTest, KilledWhileACopyBackIsHalfWritten) {
  if (!cross_) CLAROVA_CANNOT_RUN("/dev/shm is not another file system here");
  // Big files among the first moves back: the driver is frozen while one of them is
  // partly copied back, which is checked before the kill.
  const std::set<std::size_t> big = {kFiles - 3, kFiles - 6, kFiles - 9};  // moves 4, 7 and 10 of the undo
  const std::size_t big_size = 32u << 20;
  constexpr int kAttempts = 3;
  bool caught = false;
  for (int attempt = 0; attempt < kAttempts && !caught; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt) + ", seed " + std::to_string(seed_->seed()));
    const Tidied run = tidy(attempt, big, big_size);
    Child child(CLAROVA_EXEC_DRIVER_PATH, undo_arguments(run));
    ASSERT_TRUE(child.started());
    std::size_t last_big = 0;
    for (std::size_t k = 1; k <= kFiles; ++k)
      if (big.contains(kFiles - k + 1)) last_big = k;
    for (std::size_t k = 1; !caught && child.next_entry(); ++k) {
      child.go_on();
      const TidiedFile& file = taken_back_at(run, k);
      if (big.contains(kFiles - k + 1)) {
        const std::string partial = partial_copy_of(file);
        caught = child.kill_while_written(file.destination, file.size, [&] { return partial; });
      }
      if (!caught && k >= last_big) break;
    }
    if (!caught) {
      child.run_freely();
      EXPECT_TRUE(child.exited_cleanly());
      std::cout << "[undo crash] attempt " << attempt << ": every copy back finished before it could be caught"
                << std::endl;
      continue;
    }
    ASSERT_TRUE(child.killed());
    const Recovered recovered = recover_and_finish(run);
    std::cout << "[undo crash] killed while copying back; " << recovered.undone
              << " moves back after recovery, the partial copy removed" << std::endl;
  }
  EXPECT_TRUE(caught) << "no copy back could be caught in flight in " << kAttempts << " attempts";
}

TEST_F(UndoCrashTest, KilledAtRandomPointsEveryFileComesBackOnce) {
  for (int number = 0; number < kRandomRuns; ++number) {
    // Two files of a few MB among the moves the kill may land on (they come back across
    // file systems, being big).
    const std::size_t target = uniform(2, kKillWithin);
    std::set<std::size_t> big;
    // Half the time the target itself is one, so that kills often land in a copy back.
    if (uniform(0, 1) == 1) big.insert(kFiles + 1 - target);
    while (big.size() < 2) big.insert(kFiles + 1 - uniform(1, kKillWithin));
    // Where in the target move the kill lands: a fraction of the typical (median) move
    // seen so far, up to a little beyond it.
    const double fraction = static_cast<double>(uniform(0, 1250)) / 1000.0;
    SCOPED_TRACE("run " + std::to_string(number) + ", seed " + std::to_string(seed_->seed()) + ", move " +
                 std::to_string(target));

    const Tidied run = tidy(number, big, 4u << 20);
    std::chrono::microseconds delay{0};
    {
      Child child(CLAROVA_EXEC_DRIVER_PATH, undo_arguments(run));
      ASSERT_TRUE(child.started());
      const auto killed_after = child.kill_partway_into(target, fraction);
      ASSERT_TRUE(killed_after) << "the driver ended before move " << target;
      delay = *killed_after;
      ASSERT_TRUE(child.killed());
    }
    const TidiedFile& file = taken_back_at(run, target);
    const bool across = file.destination.starts_with(run.far_folder) && cross_;
    const bool half_copied = path_exists(partial_copy_of(file));
    const Recovered recovered = recover_and_finish(run);
    std::cout << "[undo crash] run " << number << ": killed " << delay.count() << " us into move " << target
              << (across ? " (a copy back" : " (a rename") << (half_copied ? ", caught half written)" : ")") << "; "
              << recovered.undone << " moves back after recovery" << std::endl;
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace clarova
