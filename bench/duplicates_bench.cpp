// Duplicate finder benchmark. Generates (or reuses) a corpus of duplicates — groups of
// identical files, decoy pairs of the same size and the same first 64 KiB that differ
// in their last byte, and unique files — then times our finder and, in the same run,
// jdupes, rmlint (default hash and SHA-256) and fdupes when they are installed, prints
// the ratios, the peak memory of each, and checks that every tool found the same groups.
// Each tool runs as a child process (best of --runs, warm cache), so the peak memory is
// its own. Not a test: run by hand.
//
//   duplicates_bench [--dir D] [--size-mb N] [--files N] [--runs N] [--keep] [--install]
//
// --install runs apt-get install for the missing tools (needs root); a tool still
// missing prints SKIP.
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
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "corpus.hpp"
#include "engine/base/json.hpp"
#include "engine/duplicates/duplicates.hpp"

extern char** environ;

namespace fs = std::filesystem;
using namespace clarova;

namespace {

using Groups = std::set<std::vector<std::string>>;

// --- Corpus -----------------------------------------------------------------------------

// Deterministic bytes for content number `id`.
void fill_content(std::vector<char>& buffer, std::size_t size, std::uint64_t id) {
  buffer.resize(size);
  std::uint64_t x = id * 0x9E3779B97F4A7C15ull + 1;
  for (std::size_t i = 0; i < size; i += 8) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    std::memcpy(buffer.data() + i, &x, std::min<std::size_t>(8, size - i));
  }
}

void write_bytes(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct CorpusShape {
  std::uint64_t bytes = 0;
  std::size_t files = 0, groups = 0, decoy_pairs = 0;
};

// Fills `root` with about `files` files totalling about `target_bytes`: one group of 2
// to 4 copies every ~9 files, one decoy pair every ~40, unique files otherwise. Sizes
// follow an exponential law around the mean, from 1 byte to 64 MiB.
CorpusShape make_duplicates_corpus(const fs::path& root, std::uint64_t target_bytes, std::size_t files) {
  std::mt19937_64 random(2024);
  const double mean = static_cast<double>(target_bytes) / static_cast<double>(files);
  std::exponential_distribution<double> size_law(1.0 / mean);
  auto next_size = [&] {
    return std::clamp<std::uint64_t>(static_cast<std::uint64_t>(size_law(random)), 1, 64ull << 20);
  };
  CorpusShape shape;
  std::vector<char> buffer;
  std::uint64_t content_id = 0;
  auto place = [&](const std::vector<char>& bytes) {
    const fs::path folder = root / ("d" + std::to_string(shape.files % 97));
    fs::create_directories(folder);
    write_bytes(folder / ("f" + std::to_string(shape.files) + ".bin"), bytes);
    shape.files += 1;
    shape.bytes += bytes.size();
  };
  while (shape.files < files) {
    const std::uint64_t size = next_size();
    fill_content(buffer, size, ++content_id);
    const std::size_t turn = shape.files % 40;
    if (turn < 9 && shape.files + 4 <= files) {  // a group of 2 to 4 copies
      const std::size_t copies = 2 + random() % 3;
      for (std::size_t c = 0; c < copies; ++c) place(buffer);
      shape.groups += 1;
    } else if (turn == 39 && shape.files + 2 <= files) {  // decoys: same size, same start
      std::vector<char> decoy_size(std::max<std::uint64_t>(size, 65536 + 4096));
      fill_content(decoy_size, decoy_size.size(), content_id);
      place(decoy_size);
      decoy_size.back() ^= 1;
      place(decoy_size);
      shape.decoy_pairs += 1;
    } else {
      place(buffer);
    }
  }
  return shape;
}

// --- Running children ---------------------------------------------------------------------

struct Run {
  bool ran = false;
  double seconds = 0;
  long peak_kb = 0;
  std::string output;
};

// Runs argv with standard output to `out_file`, and answers its wall time and peak RSS.
Run run_child(const std::vector<std::string>& argv, const std::string& out_file) {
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
  run.ran = WIFEXITED(status);
  std::ifstream in(out_file);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

Run best_of(int runs, const std::vector<std::string>& argv, const std::string& out_file) {
  Run best;
  for (int i = 0; i < runs; ++i) {
    Run run = run_child(argv, out_file);
    if (!run.ran) return run;
    if (!best.ran || run.seconds < best.seconds) best = run;
  }
  return best;
}

bool installed(const std::string& tool) {
  return run_child({"sh", "-c", "command -v " + tool}, "/tmp/duplicates_bench.which").output.size() > 1;
}

// --- Reading each tool's groups ------------------------------------------------------------

void add_group(Groups& groups, std::vector<std::string> group) {
  if (group.size() < 2) return;
  std::ranges::sort(group);
  groups.insert(std::move(group));
}

// jdupes and fdupes: one path per line, groups separated by an empty line.
Groups blank_line_groups(const std::string& output) {
  Groups groups;
  std::vector<std::string> group;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      add_group(groups, std::move(group));
      group.clear();
    } else {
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

// The files of the corpus as candidates, then the search; prints the report as JSON.
int finder_only(const std::string& dir) {
  std::vector<DuplicateCandidate> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const auto modified =
        std::chrono::duration_cast<std::chrono::milliseconds>(entry.last_write_time().time_since_epoch());
    files.push_back({entry.path().string(), entry.file_size(), modified.count()});
  }
  std::atomic<bool> cancel{false};
  const DuplicateReport report = find_duplicates(files, cancel, {});
  std::cout << json::dump(to_json(report)) << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = "/tmp/clarova-duplicates-corpus";
  std::uint64_t size_mb = 2048;
  std::size_t files = 20000;
  int runs = 2;
  bool keep = false, install = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (arg == "--finder-only") return finder_only(value());
    if (arg == "--dir") dir = value();
    else if (arg == "--size-mb") size_mb = std::stoull(value());
    else if (arg == "--files") files = std::stoull(value());
    else if (arg == "--runs") runs = std::stoi(value());
    else if (arg == "--keep") keep = true;
    else if (arg == "--install") install = true;
    else {
      std::cerr << "usage: duplicates_bench [--dir D] [--size-mb N] [--files N] [--runs N] [--keep] [--install]\n";
      return 2;
    }
  }
  if (install) run_child({"apt-get", "install", "-y", "jdupes", "rmlint", "fdupes"}, "/tmp/duplicates_bench.apt");

  if (!fs::exists(dir / fs::path(".complete"))) {
    fs::remove_all(dir);
    const auto start = std::chrono::steady_clock::now();
    const CorpusShape shape = make_duplicates_corpus(dir, size_mb << 20, files);
    std::ofstream(fs::path(dir) / ".complete") << "ok\n";
    std::printf("corpus: %zu files, %.2f GB, %zu groups, %zu decoy pairs (written in %.1f s)\n", shape.files,
                shape.bytes / 1e9, shape.groups, shape.decoy_pairs,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  } else {
    std::printf("corpus: reusing %s\n", dir.c_str());
  }
  const std::string out = "/tmp/duplicates_bench.out";
  const std::string self = fs::read_symlink("/proc/self/exe").string();

  run_child({self, "--finder-only", dir}, out);  // warm the page cache
  const Run ours = best_of(runs, {self, "--finder-only", dir}, out);
  auto parsed = json::parse(ours.output);
  if (!ours.ran || !parsed) {
    std::printf("our finder failed\n");
    return 1;
  }
  Groups expected;
  for (const Json& group : (*parsed)["groups"]) {
    std::vector<std::string> paths;
    for (const Json& file : group["files"]) paths.push_back(fs::weakly_canonical(file["path"].get<std::string>()));
    add_group(expected, std::move(paths));
  }
  std::printf("%-22s %8.2f s  peak %6ld MB  %zu groups, %s bytes hashed\n", "clarova (SHA-256)", ours.seconds,
              ours.peak_kb / 1024, expected.size(), (*parsed)["bytes_hashed"].dump().c_str());

  struct Tool {
    std::string label, program;
    std::vector<std::string> argv;
    bool json_file;
  };
  const std::string rmlint_json = "/tmp/duplicates_bench.rmlint.json";
  const std::vector<Tool> tools = {
      {"jdupes", "jdupes", {"jdupes", "-r", "-q", dir}, false},
      {"rmlint (default)", "rmlint", {"rmlint", "-o", "json:" + rmlint_json, "-T", "df", dir}, true},
      {"rmlint (sha256)", "rmlint", {"rmlint", "-a", "sha256", "-o", "json:" + rmlint_json, "-T", "df", dir}, true},
      {"fdupes", "fdupes", {"fdupes", "-r", "-q", dir}, false},
  };
  int mismatches = 0;
  for (const Tool& tool : tools) {
    if (!installed(tool.program)) {
      std::printf("%-22s SKIP (not installed; --install or apt-get install %s)\n", tool.label.c_str(),
                  tool.program.c_str());
      continue;
    }
    run_child(tool.argv, out);
    const Run run = best_of(runs, tool.argv, out);
    const Groups found = tool.json_file ? rmlint_groups(rmlint_json) : blank_line_groups(run.output);
    const bool same = found == expected;
    mismatches += same ? 0 : 1;
    std::printf("%-22s %8.2f s  peak %6ld MB  %zu groups %s  ratio clarova/%s = %.2f\n", tool.label.c_str(),
                run.seconds, run.peak_kb / 1024, found.size(), same ? "SAME" : "DIFFERENT", tool.label.c_str(),
                ours.seconds / run.seconds);
  }
  if (!keep) bench::remove_tree(dir);
  return mismatches == 0 ? 0 : 1;
}
