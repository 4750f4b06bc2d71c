// Duplicate finder benchmark on three corpora: "mixed" (about 20,000 files, 3 GB, groups
// of identical files, decoy pairs of the same size and first 64 KiB that differ in their
// last byte, unique files), "small" (200,000 small files) and "large" (six 1 GiB files:
// two identical pairs and a decoy pair). Our finder (the walk included: the engine's tree
// walk and one lstat per file, then the search) and, in the same rounds, jdupes, rmlint
// (default hash and SHA-256) and fdupes when installed each run as a child process, in
// turn, so the peak memory is each one's own and a load on the machine hits all alike.
// Prints the median time and peak memory of each tool, the median over the rounds of the
// ratio ours/theirs, and whether every tool found the same groups. Not a test: run by hand.
//
//   duplicates_bench [--dir D] [--corpus mixed|small|large|all] [--runs N] [--cold] [--keep] [--install]
//
// --cold drops the page cache before every timed run (root only); --keep leaves the
// corpora for the next run (a corpus is reused when its folder is complete); --install
// runs apt-get install for the missing tools (root). A tool still missing prints SKIP.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "corpus.hpp"
#include "engine/base/json.hpp"
#include "engine/duplicates/duplicates.hpp"
#include "engine/platform/walk.hpp"

extern char** environ;

namespace fs = std::filesystem;
using namespace clarova;

namespace {

using Groups = std::set<std::vector<std::string>>;

// --- Corpora -----------------------------------------------------------------------------

// Deterministic bytes for content number `id`, written in pieces of any length.
class ContentStream {
 public:
  explicit ContentStream(std::uint64_t id) : state_(id * 0x9E3779B97F4A7C15ull + 1) {}
  void fill(char* out, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      if (left_ == 0) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        std::memcpy(word_, &state_, 8);
        left_ = 8;
      }
      out[i] = word_[8 - left_--];
    }
  }

 private:
  std::uint64_t state_;
  char word_[8] = {};
  int left_ = 0;
};

// Writes `size` bytes of content `id` to `path`, the last byte flipped when asked.
void write_content(const fs::path& path, std::uint64_t size, std::uint64_t id, bool flip_last = false) {
  ContentStream content(id);
  std::ofstream out(path, std::ios::binary);
  std::vector<char> chunk(std::min<std::uint64_t>(size, 8u << 20));
  for (std::uint64_t done = 0; done < size;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - done));
    content.fill(chunk.data(), n);
    if (flip_last && done + n == size) chunk[n - 1] ^= 1;
    out.write(chunk.data(), static_cast<std::streamsize>(n));
    done += n;
  }
}

struct CorpusShape {
  std::uint64_t bytes = 0;
  std::size_t files = 0, groups = 0, decoy_pairs = 0;
};

// Fills `root` with about `files` files totalling about `target_bytes`, spread over two
// levels of folders: one group of 2 to 4 copies every ~9 files, one decoy pair every
// ~40, unique files otherwise. Sizes follow an exponential law around the mean, from
// 1 byte to 64 MiB.
CorpusShape make_mixed_corpus(const fs::path& root, std::uint64_t target_bytes, std::size_t files) {
  std::mt19937_64 random(2024);
  const double mean = static_cast<double>(target_bytes) / static_cast<double>(files);
  std::exponential_distribution<double> size_law(1.0 / mean);
  auto next_size = [&] {
    return std::clamp<std::uint64_t>(static_cast<std::uint64_t>(size_law(random)), 1, 64ull << 20);
  };
  CorpusShape shape;
  std::uint64_t content_id = 0;
  auto place = [&](std::uint64_t size, std::uint64_t id, bool flip_last) {
    const fs::path folder = root / ("d" + std::to_string(shape.files % 97)) / ("e" + std::to_string(shape.files % 7));
    fs::create_directories(folder);
    write_content(folder / ("f" + std::to_string(shape.files) + ".bin"), size, id, flip_last);
    shape.files += 1;
    shape.bytes += size;
  };
  while (shape.files < files) {
    const std::uint64_t size = next_size();
    const std::uint64_t id = ++content_id;
    const std::size_t turn = shape.files % 40;
    if (turn < 9 && shape.files + 4 <= files) {  // a group of 2 to 4 copies
      const std::size_t copies = 2 + random() % 3;
      for (std::size_t c = 0; c < copies; ++c) place(size, id, false);
      shape.groups += 1;
    } else if (turn == 39 && shape.files + 2 <= files) {  // decoys: same size, same start
      const std::uint64_t decoy_size = std::max<std::uint64_t>(size, 65536 + 4096);
      place(decoy_size, id, false);
      place(decoy_size, id, true);
      shape.decoy_pairs += 1;
    } else {
      place(size, id, false);
    }
  }
  return shape;
}

// Six files of 1 GiB, all one size: two identical pairs and a decoy pair.
CorpusShape make_large_corpus(const fs::path& root) {
  fs::create_directories(root);
  constexpr std::uint64_t kGiB = 1ull << 30;
  write_content(root / "a1.bin", kGiB, 1);
  write_content(root / "a2.bin", kGiB, 1);
  write_content(root / "b1.bin", kGiB, 2);
  write_content(root / "b2.bin", kGiB, 2);
  write_content(root / "c1.bin", kGiB, 3);
  write_content(root / "c2.bin", kGiB, 3, true);
  return {6 * kGiB, 6, 2, 1};
}

struct Corpus {
  std::string name;
  std::uint64_t size_mb = 0;
  std::size_t files = 0;
};

const std::vector<Corpus> kCorpora = {{"mixed", 3072, 20000}, {"small", 800, 200000}, {"large", 6144, 6}};

// The corpus's folder, made unless a complete one is there; answers its description.
std::string prepare(const Corpus& corpus, const fs::path& dir) {
  const fs::path marker = dir.string() + ".complete";  // beside the corpus, so no tool sees it
  if (fs::exists(marker)) {
    std::ifstream in(marker);
    std::string line;
    std::getline(in, line);
    return line + " (reused)";
  }
  fs::remove_all(dir);
  fs::remove(marker);
  const auto start = std::chrono::steady_clock::now();
  const CorpusShape shape =
      corpus.name == "large" ? make_large_corpus(dir) : make_mixed_corpus(dir, corpus.size_mb << 20, corpus.files);
  char line[200];
  std::snprintf(line, sizeof line, "%zu files, %.2f GB, %zu groups, %zu decoy pairs", shape.files, shape.bytes / 1e9,
                shape.groups, shape.decoy_pairs);
  std::ofstream(marker) << line << "\n";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return std::string(line) + " (written in " + std::to_string(static_cast<int>(seconds)) + " s)";
}

// --- Running children ---------------------------------------------------------------------

// This run's own folder for the children's outputs, so that runs side by side never share
// a file; removed at the end of main.
const std::string& scratch() {
  static const std::string folder = bench::make_temp_folder("clarova-duplicates-bench");
  return folder;
}

struct Run {
  bool ran = false;
  double seconds = 0;
  long peak_kb = 0;
  std::string output;
};

void drop_page_cache() {
  ::sync();
  std::ofstream("/proc/sys/vm/drop_caches") << "3\n";
}

// Runs argv with standard output to `out_file`, and answers its wall time and peak RSS.
// The peak is measured by /usr/bin/time when it is there: the maximum resident size the
// kernel reports for a child started from this process includes this process's own
// (spawning shares its memory until the exec), a small intermediary's does not.
Run run_child(std::vector<std::string> argv, const std::string& out_file) {
  const std::string peak_file = scratch() + "/peak";
  const bool timed = ::access("/usr/bin/time", X_OK) == 0;
  if (timed) argv.insert(argv.begin(), {"/usr/bin/time", "-q", "-f", "%M", "-o", peak_file});
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Run run;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) return run;
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_kb = usage.ru_maxrss;
  if (timed) std::ifstream(peak_file) >> run.peak_kb;
  run.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::ifstream in(out_file);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

bool installed(const std::string& tool) {
  return run_child({"sh", "-c", "command -v " + tool}, scratch() + "/which").output.size() > 1;
}

// --- Reading each tool's groups ------------------------------------------------------------

void add_group(Groups& groups, std::vector<std::string> group) {
  if (group.size() < 2) return;
  std::ranges::sort(group);
  groups.insert(std::move(group));
}

// One path per line, groups separated by an empty line (jdupes, fdupes and our child);
// lines before the first path that start with '#' are comments.
Groups blank_line_groups(const std::string& output) {
  Groups groups;
  std::vector<std::string> group;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      add_group(groups, std::move(group));
      group.clear();
    } else if (line[0] != '#') {
      group.push_back(fs::weakly_canonical(line).string());
    }
  }
  add_group(groups, std::move(group));
  return groups;
}

Groups rmlint_groups(const std::string& json_file) {
  std::ifstream in(json_file);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = json::parse(text.str());
  Groups groups;
  if (!parsed) return groups;
  std::map<std::string, std::vector<std::string>> by_digest;
  for (const Json& item : *parsed)
    if (item.is_object() && item.value("type", "") == "duplicate_file")
      by_digest[item.value("checksum", "")].push_back(fs::weakly_canonical(item.value("path", "")).string());
  for (auto& [digest, group] : by_digest) add_group(groups, std::move(group));
  return groups;
}

// --- Our finder, in a child process ------------------------------------------------------

// Every regular file below `dir` as a candidate, read as the product's walk reads them:
// the tree walk, links not followed, one lstat per file for its size and time.
std::vector<DuplicateCandidate> walk_candidates(const std::string& dir) {
  std::vector<DuplicateCandidate> files;
  auto walk = platform::TreeWalk::open(dir);
  if (!walk) return files;
  while (const platform::WalkEntry* entry = walk->next()) {
    if (entry->type == platform::FileType::Directory) {
      walk->enter();
      continue;
    }
    if (entry->type != platform::FileType::Regular) continue;
    auto info = walk->info();
    if (info && info->is_regular()) files.push_back({std::string(entry->path), info->size, info->modified_ms});
  }
  return files;
}

// The walk, then the search; prints the counters as a comment line, then each group's
// paths, one per line, groups separated by an empty line.
int finder_only(const std::string& dir) {
  std::vector<DuplicateCandidate> files = walk_candidates(dir);
  std::atomic<bool> cancel{false};
  const DuplicateReport report = find_duplicates(files, cancel, {});
  std::string out = "# files " + std::to_string(files.size()) + " compared " + std::to_string(report.files_compared) +
                    " bytes_hashed " + std::to_string(report.bytes_hashed) + "\n";
  for (const DuplicateGroup& group : report.groups) {
    for (const DuplicateFile& file : group.files) out.append(file.path).push_back('\n');
    out.push_back('\n');
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

// --- The rounds --------------------------------------------------------------------------

struct Tool {
  std::string label, program;
  std::vector<std::string> argv;
  bool json_file = false;
  std::vector<Run> runs = {};
  std::vector<double> ratios = {};  // ours / this tool's, round by round
  bool same = true;
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double median_seconds(const std::vector<Run>& runs) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(run.seconds);
  return median(values);
}

double median_peak_mb(const std::vector<Run>& runs) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(run.peak_kb / 1024.0);
  return median(values);
}

Groups groups_of(const Tool& tool, const Run& run, const std::string& rmlint_json) {
  return tool.json_file ? rmlint_groups(rmlint_json) : blank_line_groups(run.output);
}

// Runs every tool on `dir`, `rounds` times in turn; answers the number of tools whose
// groups differed from ours.
int compare_on(const std::string& label, const std::string& dir, int rounds, bool cold, const std::string& self) {
  const std::string out = scratch() + "/out";
  const std::string rmlint_json = scratch() + "/rmlint.json";
  std::vector<Tool> tools = {
      {"clarova (SHA-256)", self, {self, "--finder-only", dir}},
      {"jdupes", "jdupes", {"jdupes", "-r", "-q", dir}},
      {"rmlint (default)", "rmlint", {"rmlint", "--no-backup", "-o", "json:" + rmlint_json, "-T", "df", dir}, true},
      {"rmlint (sha256)",
       "rmlint",
       {"rmlint", "--no-backup", "-a", "sha256", "-o", "json:" + rmlint_json, "-T", "df", dir},
       true},
      {"fdupes", "fdupes", {"fdupes", "-r", "-q", dir}},
  };
  std::vector<bool> present;
  for (const Tool& tool : tools) present.push_back(&tool == &tools[0] || installed(tool.program));
  Groups expected;
  if (!cold)
    for (std::size_t t = 0; t < tools.size(); ++t)
      if (present[t]) run_child(tools[t].argv, out);  // warm the page cache
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t t = 0; t < tools.size(); ++t) {
      if (!present[t]) continue;
      if (cold) drop_page_cache();
      Run run = run_child(tools[t].argv, out);
      if (!run.ran) {
        std::printf("%s: %s failed\n", label.c_str(), tools[t].label.c_str());
        present[t] = false;
        continue;
      }
      const Groups found = groups_of(tools[t], run, rmlint_json);
      if (t == 0 && round == 0) expected = found;
      tools[t].same = tools[t].same && found == expected;
      if (t == 0 && round == 0 && run.output.rfind("# ", 0) == 0)
        std::printf("%s: %s", label.c_str(), run.output.substr(2, run.output.find('\n') - 1).c_str());
      run.output.clear();
      tools[t].runs.push_back(std::move(run));
      if (t > 0) tools[t].ratios.push_back(tools[0].runs.back().seconds / tools[t].runs.back().seconds);
    }
  }
  int mismatches = 0;
  for (std::size_t t = 0; t < tools.size(); ++t) {
    const Tool& tool = tools[t];
    if (tool.runs.empty()) {
      std::printf("%-6s %-18s SKIP (not installed or failed; apt-get install %s)\n", label.c_str(), tool.label.c_str(),
                  tool.program.c_str());
      continue;
    }
    mismatches += tool.same ? 0 : 1;
    std::printf("%-6s %-18s median %7.2f s  peak %6.0f MB  %zu groups %s", label.c_str(), tool.label.c_str(),
                median_seconds(tool.runs), median_peak_mb(tool.runs), expected.size(),
                tool.same ? "SAME" : "DIFFERENT");
    if (t > 0) std::printf("  ratio clarova/%s = %.2f", tool.label.c_str(), median(tool.ratios));
    std::printf("\n");
  }
  return mismatches;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = "/tmp/clarova-duplicates-corpora";
  std::string which = "all";
  int runs = 5;
  bool keep = false, install = false, cold = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (arg == "--finder-only") return finder_only(value());
    if (arg == "--dir") dir = value();
    else if (arg == "--corpus") which = value();
    else if (arg == "--runs") runs = std::max(1, std::stoi(value()));
    else if (arg == "--cold") cold = true;
    else if (arg == "--keep") keep = true;
    else if (arg == "--install") install = true;
    else {
      std::cerr << "usage: duplicates_bench [--dir D] [--corpus mixed|small|large|all] [--runs N] [--cold] [--keep] "
                   "[--install]\n";
      return 2;
    }
  }
  if (install) run_child({"apt-get", "install", "-y", "jdupes", "rmlint", "fdupes"}, scratch() + "/apt");
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::printf("%s cache, %d rounds, %ld cores\n", cold ? "cold" : "warm", runs, ::sysconf(_SC_NPROCESSORS_ONLN));
  int mismatches = 0;
  for (const Corpus& corpus : kCorpora) {
    if (which != "all" && which != corpus.name) continue;
    const std::string folder = (fs::path(dir) / corpus.name).string();
    std::printf("%s: %s\n", corpus.name.c_str(), prepare(corpus, folder).c_str());
    std::fflush(stdout);
    mismatches += compare_on(corpus.name, folder, runs, cold, self);
    std::fflush(stdout);
    if (!keep) {
      bench::remove_tree(folder);
      bench::remove_tree(folder + ".complete");
    }
  }
  bench::remove_tree(scratch());
  return mismatches == 0 ? 0 : 1;
}
