// Search benchmark: a project tree of about 300,000 items (with .git and node_modules
// folders), searched for one word by the engine, by `find -iname` and, when it is
// installed, by `fdfind` (and, for a like-for-like walk, by `find` with the same
// folders pruned), each run three times after a warm-up; prints the medians and
// the ratios. Usage: search_bench [entries] [word]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "corpus.hpp"
#include "engine/platform/large_memory.hpp"
#include "engine/search/search.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds_of(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median_ms(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(milliseconds_of(work));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Runs a program found on PATH with its output thrown away; false when it cannot start
// or does not exit with status 0.
bool run_quietly(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool installed(const std::string& program) { return run_quietly({program, "--version"}); }

}  // namespace

int main(int argc, char** argv) {
  // As the programs run: their heaps on huge pages (see large_memory.hpp).
  clarova::platform::restart_with_huge_page_heaps(argv);
  const std::size_t entries = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 300'000;
  const std::string word = argc > 2 ? argv[2] : "rapport";
  constexpr int kRuns = 3;

  const std::string root = clarova::bench::make_temp_folder("clarova-search-bench");
  std::printf("building a tree of %zu items in %s...\n", entries, root.c_str());
  clarova::bench::make_tree_corpus(root, entries);

  clarova::SearchQuery query;
  query.text = word;
  query.roots = {root};
  query.max_results = 1'000'000;
  const std::atomic<bool> cancel{false};
  clarova::SearchResult result;
  const auto engine = [&] { result = clarova::search(query, cancel, [](const auto&, std::uint64_t) {}); };
  const std::vector<std::string> find_command = {"find", root, "-iname", "*" + word + "*"};
  // The same walk as the engine's: .git and node_modules not entered.
  const std::vector<std::string> pruned_find_command = {
      "find", root,     "(",  "-name",  ".git",           "-o",    "-name", "node_modules",
      ")",    "-prune", "-o", "-iname", "*" + word + "*", "-print"};
  const std::vector<std::string> fd_command = {"fdfind", word, root};
  const bool with_fd = installed("fdfind");

  // Warm the page cache and the directory caches for every contender.
  engine();
  run_quietly(find_command);
  run_quietly(pruned_find_command);
  if (with_fd) run_quietly(fd_command);

  const double engine_ms = median_ms(kRuns, engine);
  const double find_ms = median_ms(kRuns, [&] { run_quietly(find_command); });
  const double pruned_find_ms = median_ms(kRuns, [&] { run_quietly(pruned_find_command); });
  std::printf("engine search \"%s\": %.1f ms (median of %d), %zu hits, %llu items visited\n", word.c_str(), engine_ms,
              kRuns, result.hits.size(), static_cast<unsigned long long>(result.scanned));
  std::printf("find -iname '*%s*': %.1f ms (median of %d)  -> engine/find = %.2f\n", word.c_str(), find_ms, kRuns,
              engine_ms / find_ms);
  std::printf("find, .git and node_modules pruned: %.1f ms (median of %d)  -> engine/find = %.2f\n", pruned_find_ms,
              kRuns, engine_ms / pruned_find_ms);
  if (with_fd) {
    const double fd_ms = median_ms(kRuns, [&] { run_quietly(fd_command); });
    std::printf("fdfind %s: %.1f ms (median of %d)  -> engine/fd = %.2f\n", word.c_str(), fd_ms, kRuns,
                engine_ms / fd_ms);
  } else {
    std::printf("fdfind: not installed, skipped\n");
  }
  std::printf("peak RSS: %zu kB\n", clarova::bench::peak_rss_kb());

  clarova::bench::remove_tree(root);
  return 0;
}
