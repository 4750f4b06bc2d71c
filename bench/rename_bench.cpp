// Rename preview benchmark: a flat folder of 10,000 mixed items (files, folders, links),
// previewed with three recipes — a numbering, a find/replace ignoring case with title
// case, and a template with the local date — and once with explicit names of which many
// collide, each run five times after a warm-up; prints the median times.
// Usage: rename_bench [items]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "corpus.hpp"
#include "engine/platform/large_memory.hpp"
#include "engine/rename/rename_preview.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double median_ms(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // As the programs run: their heaps on huge pages (see large_memory.hpp).
  clarova::platform::restart_with_huge_page_heaps(argv);
  using namespace clarova;
  const std::size_t items = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000;
  const std::string folder = bench::make_temp_folder("rename-bench");
  bench::make_flat_corpus(folder, items);

  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());

  rename::RenameRecipe numbering;
  numbering.numbering = true;
  numbering.digits = 5;
  numbering.number_at_start = true;
  rename::RenameRecipe replace_title;
  replace_title.find = "e";
  replace_title.replace = "é";
  replace_title.find_ignore_case = true;
  replace_title.letter_case = rename::LetterCase::Title;
  rename::RenameRecipe dated;
  dated.template_text = "{date} {nom} {n}";
  dated.new_extension = "txt";

  // Every fourth item aims at the name of the one before: many duplicates and taken names.
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i & ~std::size_t{3}];
    pairs.emplace_back(paths[i], std::filesystem::path(path).filename().string() + (i % 4 == 0 ? "" : " copie"));
  }

  std::size_t ok = 0;
  const auto count_ok = [&ok](const std::vector<rename::RenamePreview>& lines) {
    ok = std::count_if(lines.begin(), lines.end(),
                       [](const auto& l) { return l.status.type == rename::RenameStatusType::Ok; });
  };
  count_ok(rename::rename_preview(numbering, paths));  // warm-up: the folder in the cache

  std::printf("rename preview of %zu items (median of 5)\n", paths.size());
  const double t_numbering = median_ms(5, [&] { count_ok(rename::rename_preview(numbering, paths)); });
  std::printf("  numbering:                     %8.1f ms (%zu ok)\n", t_numbering, ok);
  const double t_replace = median_ms(5, [&] { count_ok(rename::rename_preview(replace_title, paths)); });
  std::printf("  find/replace + title case:     %8.1f ms (%zu ok)\n", t_replace, ok);
  const double t_dated = median_ms(5, [&] { count_ok(rename::rename_preview(dated, paths)); });
  std::printf("  template with local date:      %8.1f ms (%zu ok)\n", t_dated, ok);
  const double t_explicit = median_ms(5, [&] { count_ok(rename::rename_explicit_preview(pairs)); });
  std::printf("  explicit names, many clashes:  %8.1f ms (%zu ok)\n", t_explicit, ok);

  bench::remove_tree(folder);
  return 0;
}
