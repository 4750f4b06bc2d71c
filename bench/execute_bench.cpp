// Cost of executing a tidying plan of 2,000 small files, split into what it is made of:
// the whole execution per move, the journal statements alone (operation row, one move
// row written and settled per file, final update — each one committed and flushed, as
// execution does), and the renames alone. Everything happens in a temporary folder.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "corpus.hpp"
#include "engine/execute/execute.hpp"
#include "engine/journal/journal.hpp"
#include "engine/platform/file_ops.hpp"
#include "engine/platform/large_memory.hpp"

namespace {

using namespace clarova;
using Clock = std::chrono::steady_clock;

// Shared by the three measurements and used as the divisor of each per-move figure, so their
// results can be compared directly.
constexpr int kFiles = 2000;
constexpr const char* kCategories[] = {"Documents", "Images", "PDF", "Archives", "À classer"};

double elapsed_us(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Both the files on disk and the plan's paths take their names from here; the two must agree or
// the plan would point at missing sources.
std::string file_name(int i) { return "fichier " + std::to_string(i) + ".txt"; }

// `count` files of 100 bytes named "fichier N.txt" in `folder`.
void make_small_files(const std::string& folder, int count) {
  platform::make_directories(folder);
  const std::string content(100, 'x');
  for (int i = 0; i < count; ++i) {
    const std::string path = folder + "/" + file_name(i);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A short write counts as a failure too, so each file that passes has its full 100 bytes, the
    // size the plan states.
    if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      std::exit(1);
    }
    ::close(fd);
  }
}

// Builds the plan by hand, without a scan or the planner, so that bench_execution times execution
// alone. The files made by make_small_files in the same root are its sources.
Plan tidying_plan(const std::string& root) {
  Plan plan;
  plan.id = "bench-execution";
  plan.location_path = root;
  plan.destination_root = root;
  for (int i = 0; i < kFiles; ++i) {
    PlanEntry entry;
    entry.id = entry.source = root + "/" + file_name(i);
    entry.name = entry.final_name = file_name(i);
    entry.category = "documents";
    // Entries go round the five categories, 400 files each: entry 7 gives 7 % 5 = 2, the PDF
    // folder. The numbers in the names keep destinations distinct.
    entry.destination = root + "/" + kCategories[i % std::size(kCategories)] + "/" + file_name(i);
    entry.size = 100;
    entry.selected = true;
    plan.entries.push_back(std::move(entry));
  }
  return plan;
}

int bench_execution(const std::string& work) {
  const std::string root = work + "/Bureau";
  make_small_files(root, kFiles);
  const Plan plan = tidying_plan(root);
  CancelFlag cancel{false};

  // The files and the plan are ready before the clock starts, so their cost stays out of the
  // figure.
  const auto start = Clock::now();
  auto result = execute_plan(plan, work + "/journal/clarova.sqlite", cancel, {});
  const double total = elapsed_us(start);
  // A partial execution is refused as well, since dividing its time by kFiles would give a false
  // cost per move.
  if (!result || result->succeeded != kFiles) {
    std::fprintf(stderr, "execution failed: %s\n", result ? "entries not moved" : result.error().display().c_str());
    return 1;
  }
  std::printf("execution of %d moves: %.0f ms, %.1f us per move\n", kFiles, total / 1000, total / kFiles);
  return 0;
}

int bench_journal(const std::string& work) {
  auto journal = Journal::open(work + "/scratch/clarova.sqlite");
  if (!journal) {
    std::fprintf(stderr, "journal: %s\n", journal.error().display().c_str());
    return 1;
  }
  const auto start = Clock::now();
  // From here on ok chains the statements: the first failure ends the loop, skips the final update
  // and discards the timing.
  bool ok = bool(journal->insert_operation("bench-journal", "Rangement de Bureau", "/bench", 1, kFiles));
  for (int i = 0; ok && i < kFiles; ++i) {
    // These paths are just text for the journal rows; this function creates no such files.
    const std::string source = "/bench/" + file_name(i);
    const std::string destination = "/bench/Documents/" + file_name(i);
    // The row's id comes back from the insert and is needed to settle that same row on the next
    // line.
    auto id = journal->insert_move("bench-journal", source, destination, 100, 0, 1);
    ok = id && journal->update_move(*id, MoveStatus::Done, destination, std::nullopt);
  }
  ok = ok && journal->finish_operation("bench-journal", OperationStatus::Completed, 2, kFiles, 0, 0);
  const double total = elapsed_us(start);
  if (!ok) {
    std::fprintf(stderr, "journal statements failed\n");
    return 1;
  }
  // The statement count is two per file plus the operation row and its final update: 2 * 2000 + 2
  // = 4002.
  std::printf("journal statements alone (%d moves, %d statements): %.0f ms, %.1f us per move\n", kFiles,
              2 * kFiles + 2, total / 1000, total / kFiles);
  return 0;
}

int bench_renames(const std::string& work) {
  const std::string from = work + "/renames";
  const std::string to = work + "/renames/Documents";
  make_small_files(from, kFiles);
  // The target folder is made before the timing, and it lies inside the source folder, under the
  // same temporary root.
  platform::make_directories(to);
  const auto start = Clock::now();
  for (int i = 0; i < kFiles; ++i) {
    if (!platform::rename_no_replace(from + "/" + file_name(i), to + "/" + file_name(i))) {
      std::fprintf(stderr, "rename failed\n");
      return 1;
    }
  }
  const double total = elapsed_us(start);
  std::printf("renames alone (%d rename_no_replace): %.1f ms, %.2f us per rename\n", kFiles, total / 1000,
              total / kFiles);
  return 0;
}

}  // namespace

int main(int, char** argv) {
  // As the programs run: their heaps on huge pages (see large_memory.hpp).
  clarova::platform::restart_with_huge_page_heaps(argv);
  const std::string work = bench::make_temp_folder("clarova-execute-bench");
  int status = bench_execution(work);
  // Each step runs only if the one before succeeded, but the temporary folder is removed whichever
  // step returned an error.
  if (status == 0) status = bench_journal(work);
  if (status == 0) status = bench_renames(work);
  bench::remove_tree(work);
  return status;
}
