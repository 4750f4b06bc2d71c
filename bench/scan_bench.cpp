// Analysis of a flat folder at the entry limit: 50 000 mixed items (files of many kinds,
// sub-folders, links, dotfiles). Times scan_location + build_plan and, in the same run,
// a minimal reference that only lstat()s every item and lists each sub-folder once —
// the system calls no analysis can avoid. Prints the medians, their ratio and the peak
// memory of the process.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "corpus.hpp"
#include "engine/plan/plan.hpp"
#include "engine/platform/large_memory.hpp"
#include "engine/scan/scan.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// lstat every item; list every sub-folder once to count its items.
std::size_t reference_pass(const std::string& folder) {
  std::size_t seen = 0;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) continue;
    ++seen;
    if (S_ISDIR(st.st_mode)) {
      if (DIR* sub = opendir(path.c_str())) {
        while (const dirent* child = readdir(sub)) seen += child->d_name[0] != '.';
        closedir(sub);
      }
    }
  }
  closedir(dir);
  return seen;
}

}  // namespace

int main(int argc, char** argv) {
  // As the programs run: their heaps on huge pages (see large_memory.hpp).
  clarova::platform::restart_with_huge_page_heaps(argv);
  using namespace clarova;
  const std::size_t items = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : default_entry_limit;
  const std::string root = bench::make_temp_folder("clarova-scan-bench");
  const std::string folder = root + "/Bureau";
  bench::make_flat_corpus(folder, items);
  reference_pass(folder);  // warm the caches for both sides

  std::vector<double> reference, scan_times, plan_times;
  int status = 0;
  const CancelFlag never_cancelled{false};
  for (int run = 1; run <= 5 && status == 0; ++run) {
    auto start = Clock::now();
    const std::size_t seen = reference_pass(folder);
    reference.push_back(ms_since(start));

    start = Clock::now();
    auto scan = scan_location(folder, ScanOptions{}, never_cancelled, {});
    scan_times.push_back(ms_since(start));
    if (!scan) {
      std::fprintf(stderr, "scan failed: %s\n", scan.error().display().c_str());
      status = 1;
      break;
    }
    start = Clock::now();
    auto plan = build_plan(*scan, PlanOptions{}, std::vector<std::string>{});
    plan_times.push_back(ms_since(start));
    if (!plan) {
      std::fprintf(stderr, "plan failed: %s\n", plan.error().display().c_str());
      status = 1;
      break;
    }
    std::printf("run %d: reference %.0f ms (%zu items) | scan %.0f ms (%zu entries) + plan %.0f ms (%zu planned)\n",
                run, reference.back(), seen, scan_times.back(), scan->entries.size(), plan_times.back(),
                plan->entries.size() + plan->blocked.size());
  }
  if (status == 0) {
    const double ref = median(reference), scan_ms = median(scan_times), plan_ms = median(plan_times);
    std::printf("median: reference %.0f ms, scan %.0f ms, plan %.0f ms, scan+plan %.0f ms = %.2fx the reference\n", ref,
                scan_ms, plan_ms, scan_ms + plan_ms, (scan_ms + plan_ms) / ref);
  }
  std::printf("peak RSS: %zu kB\n", bench::peak_rss_kb());
  bench::remove_tree(root);
  return status;
}
