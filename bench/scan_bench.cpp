// Scan of a flat folder at the entry limit: 50 000 mixed items (files of many kinds,
// sub-folders, links, dotfiles). Prints the time of each run and the peak memory.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "corpus.hpp"
#include "engine/scan.hpp"

int main(int argc, char** argv) {
  using namespace clarova;
  const std::size_t items = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : default_entry_limit;
  const std::string folder = bench::make_temp_folder("clarova-scan-bench");
  bench::make_flat_corpus(folder + "/Bureau", items);

  int status = 0;
  for (int run = 1; run <= 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    auto result = scan_location(folder + "/Bureau", ScanOptions{}, {});
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (!result) {
      std::fprintf(stderr, "scan failed: %s\n", result.error().display().c_str());
      status = 1;
      break;
    }
    std::printf("run %d: %zu entries, %llu sortable, %lld ms\n", run, result->entries.size(),
                static_cast<unsigned long long>(result->summary.sortable), static_cast<long long>(ms));
  }
  std::printf("peak RSS: %zu kB\n", bench::peak_rss_kb());
  bench::remove_tree(folder);
  return status;
}
