// Cost of executing a tidying plan of 2,000 small files against the bare loop it rests on:
// the same journal statements (operation row, one move row written and settled per file,
// final update — each one committed and flushed, as execution does) with a plain
// no-replace rename between the two statements of each file. Then, to show what the loop
// is made of, the statements alone and the renames alone. Everything happens in a
// temporary folder; the execution and the bare loop run in turn, three times each, and the
// ratio is that of their medians (the disk's flush time wanders from run to run).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

double median_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Microseconds per move of one journalled execution, or a negative value on failure.
double bench_execution(const std::string& work, int round) {
  const std::string root = work + "/Bureau-" + std::to_string(round);
  make_small_files(root, kFiles);
  const Plan plan = tidying_plan(root);
  CancelFlag cancel{false};

  const auto start = Clock::now();
  auto result = execute_plan(plan, work + "/journal-" + std::to_string(round) + "/clarova.sqlite", cancel, {});
  const double total = elapsed_us(start);
  if (!result || result->succeeded != kFiles) {
    std::fprintf(stderr, "execution failed: %s\n", result ? "entries not moved" : result.error().display().c_str());
    return -1;
  }
  return total / kFiles;
}

// Microseconds per move of the bare loop: for each file, its move row written, the file
// renamed without replace into its category folder, the row settled.
double bench_bare_loop(const std::string& work, int round) {
  const std::string tag = std::to_string(round);
  const std::string from = work + "/loop-" + tag;
  make_small_files(from, kFiles);
  for (const char* category : kCategories) platform::make_directories(from + "/" + category);
  auto journal = Journal::open(work + "/loop-journal-" + tag + "/clarova.sqlite");
  if (!journal) {
    std::fprintf(stderr, "journal: %s\n", journal.error().display().c_str());
    return -1;
  }
  const std::string operation = "bench-loop-" + tag;
  const auto start = Clock::now();
  bool ok = bool(journal->insert_operation(operation, "Rangement de Bureau", from, 1, kFiles));
  for (int i = 0; ok && i < kFiles; ++i) {
    const std::string source = from + "/" + file_name(i);
    const std::string destination = from + "/" + kCategories[i % std::size(kCategories)] + "/" + file_name(i);
    auto id = journal->insert_move(operation, source, destination, 100, 0, 1);
    ok = id && platform::rename_no_replace(source, destination) &&
         journal->update_move(*id, MoveStatus::Done, destination, std::nullopt);
  }
  ok = ok && journal->finish_operation(operation, OperationStatus::Completed, 2, kFiles, 0, 0);
  const double total = elapsed_us(start);
  if (!ok) {
    std::fprintf(stderr, "bare loop failed\n");
    return -1;
  }
  return total / kFiles;
}

int bench_against_loop(const std::string& work) {
  constexpr int kRounds = 3;
  std::vector<double> execution, loop;
  for (int round = 0; round < kRounds; ++round) {
    execution.push_back(bench_execution(work, round));
    loop.push_back(bench_bare_loop(work, round));
    if (execution.back() < 0 || loop.back() < 0) return 1;
  }
  auto list = [](const std::vector<double>& values) {
    std::string out;
    for (double v : values) out += (out.empty() ? "" : ", ") + std::to_string(static_cast<int>(v + 0.5));
    return out;
  };
  const double ours = median_of(execution);
  const double bare = median_of(loop);
  std::printf("execution of %d moves: %.1f us per move (median of %d: %s)\n", kFiles, ours, kRounds,
              list(execution).c_str());
  std::printf("bare SQLite insert/rename/update loop: %.1f us per move (median of %d: %s)\n", bare, kRounds,
              list(loop).c_str());
  std::printf("ratio execution/bare loop = %.2f\n", ours / bare);
  return 0;
}

int bench_journal(const std::string& work) {
  auto journal = Journal::open(work + "/scratch/clarova.sqlite");
  if (!journal) {
    std::fprintf(stderr, "journal: %s\n", journal.error().display().c_str());
    return 1;
  }
  const auto start = Clock::now();
  bool ok = bool(journal->insert_operation("bench-journal", "Rangement de Bureau", "/bench", 1, kFiles));
  for (int i = 0; ok && i < kFiles; ++i) {
    const std::string source = "/bench/" + file_name(i);
    const std::string destination = "/bench/Documents/" + file_name(i);
    auto id = journal->insert_move("bench-journal", source, destination, 100, 0, 1);
    ok = id && journal->update_move(*id, MoveStatus::Done, destination, std::nullopt);
  }
  ok = ok && journal->finish_operation("bench-journal", OperationStatus::Completed, 2, kFiles, 0, 0);
  const double total = elapsed_us(start);
  if (!ok) {
    std::fprintf(stderr, "journal statements failed\n");
    return 1;
  }
  std::printf("journal statements alone (%d moves, %d statements): %.0f ms, %.1f us per move\n", kFiles, 2 * kFiles + 2,
              total / 1000, total / kFiles);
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
  int status = bench_against_loop(work);
  if (status == 0) status = bench_journal(work);
  if (status == 0) status = bench_renames(work);
  bench::remove_tree(work);
  return status;
}
