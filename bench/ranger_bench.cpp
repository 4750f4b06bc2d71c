// A tidying measured through the console tool, as a user runs it: `zev-clarova-cli ranger
// <folder> --go` on a folder of N small files of five kinds, beside the bare journalled
// move loop (move_loop_reference: the same journal layout, settings and statements, a row
// written, a no-replace rename, the row settled, nothing else) on an identical folder.
// Both are whole processes started the same way, timed from outside, in turn: each round
// runs one of each, on fresh folders and fresh journals, the order swapped every round;
// the figures are medians per move. The tool's time includes its start, the analysis and
// the printed plan, which the loop does not have.
//
// Usage: ranger_bench [--rounds R] [--tool PATH]... [N ...] (default: 5 rounds, 2000 and
// 20000 files, the console tool of this build). Each --tool is measured in the same rounds,
// to set two builds side by side. Pin it to cores (taskset) to compare runs; the disk's
// flush time sets most of each move.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "corpus.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kExtensions[] = {"docx", "jpg", "pdf", "mp3", "zip"};

// `count` files of 100 bytes named "fichier N.<kind>" in `folder`, created with it.
bool make_files(const std::string& folder, std::size_t count) {
  if (::mkdir(folder.c_str(), 0755) != 0) return false;
  const std::string content(100, 'x');
  for (std::size_t i = 0; i < count; ++i) {
    const std::string path = folder + "/fichier " + std::to_string(i) + "." + kExtensions[i % std::size(kExtensions)];
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    const bool written = fd >= 0 && ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    if (fd >= 0) ::close(fd);
    if (!written) return false;
  }
  ::sync();  // the files' own writes are not part of what is measured
  return true;
}

// How many regular files are still directly in `folder`.
std::size_t files_left(const std::string& folder) {
  std::size_t left = 0;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) left += entry->d_type == DT_REG;
    ::closedir(dir);
  }
  return left;
}

struct Timing {
  double wall_us = -1;  // negative: the run failed
  double cpu_us = 0;    // user + system time of the child
};

// Runs `argv` with its output discarded, HOME and the XDG folders inside `home`.
Timing run(const std::vector<std::string>& argv, const std::string& home) {
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  Timing timing;
  if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return timing;
  timing.wall_us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  auto us = [](const timeval& t) { return t.tv_sec * 1e6 + t.tv_usec; };
  timing.cpu_us = us(usage.ru_utime) + us(usage.ru_stime);
  return timing;
}

// One run on a fresh folder of `files` files in `work`: of the console tool `tool`, or of
// the loop when `tool` is empty.
Timing one_run(const std::string& tool, const std::string& work, std::size_t files, const std::string& tag) {
  const std::string home = work + "/" + tag;
  const std::string folder = home + "/Bureau";
  if (::mkdir(home.c_str(), 0755) != 0 || !make_files(folder, files)) return {};
  const Timing timing = !tool.empty() ? run({tool, "ranger", folder, "--go"}, home)
                                      : run({CLAROVA_MOVE_LOOP_PATH, folder, home + "/boucle.sqlite"}, home);
  const bool all_moved = files_left(folder) == 0;
  clarova::bench::remove_tree(home);
  if (!all_moved) return {};
  return timing;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string listed(const std::vector<double>& values) {
  std::string out;
  for (double v : values) out += (out.empty() ? "" : ", ") + std::to_string(static_cast<int>(v + 0.5));
  return out;
}

struct Figures {
  std::vector<double> wall, cpu;  // per move
};

void print(const char* what, std::size_t files, int rounds, const Figures& figures) {
  std::printf("%s, %zu moves: %.0f us per move, cpu %.1f us (median of %d: %s)\n", what, files, median(figures.wall),
              median(figures.cpu), rounds, listed(figures.wall).c_str());
}

bool measure(const std::string& work, const std::vector<std::string>& tools, std::size_t files, int rounds) {
  // Index 0 is the loop, then the tools.
  std::vector<std::string> runners{""};
  runners.insert(runners.end(), tools.begin(), tools.end());
  std::vector<Figures> figures(runners.size());
  for (int round = 0; round < rounds; ++round) {
    // The order turns every round, so that a slow patch of the disk falls on each alike.
    for (std::size_t k = 0; k < runners.size(); ++k) {
      const std::size_t which = (k + static_cast<std::size_t>(round)) % runners.size();
      const std::string tag = std::to_string(files) + "-" + std::to_string(round) + "-" + std::to_string(which);
      const Timing timing = one_run(runners[which], work, files, tag);
      if (timing.wall_us < 0) {
        std::fprintf(stderr, "%s failed on %zu files\n", which ? runners[which].c_str() : "the bare loop", files);
        return false;
      }
      figures[which].wall.push_back(timing.wall_us / static_cast<double>(files));
      figures[which].cpu.push_back(timing.cpu_us / static_cast<double>(files));
    }
  }
  print("bare SQLite insert/rename/update loop", files, rounds, figures[0]);
  for (std::size_t t = 1; t < runners.size(); ++t) {
    const std::string what = tools.size() == 1 ? std::string("ranger --go") : "ranger --go (" + runners[t] + ")";
    print(what.c_str(), files, rounds, figures[t]);
    // The processor time is steadier than the wall time on a loaded machine: both are shown.
    std::printf("ratio ranger --go/bare loop at %zu moves = %.2f (cpu %.2f)\n", files,
                median(figures[t].wall) / median(figures[0].wall), median(figures[t].cpu) / median(figures[0].cpu));
  }
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  std::vector<std::size_t> sizes;
  std::vector<std::string> tools;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--tool" && i + 1 < argc) {
      tools.emplace_back(argv[++i]);
    } else if (const auto n = std::strtoull(arg.c_str(), nullptr, 10); n > 0) {
      sizes.push_back(n);
    } else {
      std::fprintf(stderr, "usage: ranger_bench [--rounds R] [--tool PATH]... [N ...]\n");
      return 2;
    }
  }
  if (sizes.empty()) sizes = {2000, 20000};
  if (tools.empty()) tools = {CLAROVA_CLI_PATH};
  const std::string work = clarova::bench::make_temp_folder("clarova-ranger-bench");
  bool ok = true;
  for (const std::size_t files : sizes) ok = ok && measure(work, tools, files, rounds);
  clarova::bench::remove_tree(work);
  return ok ? 0 : 1;
}
