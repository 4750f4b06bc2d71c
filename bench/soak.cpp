// Soak run of crash safety, by hand (not a CI test): tidies a folder of files and undoes
// it again and again in a child process that is killed with SIGKILL at a random moment,
// runs recovery after every kill, and checks each time that every file's content is
// still present. Part of the tidied folder's "Vidéos" category folder is another file
// system (a tmpfs mounted there when run as root), so copies across devices are killed
// too. Prints the kills, the files and how many were lost (must be 0).
//
// Usage: soak [kills (default 120)] [files (default 60)] [seed]
#include <dirent.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/execute/execute.hpp"
#include "engine/journal/history.hpp"
#include "engine/journal/journal.hpp"
#include "engine/journal/recovery.hpp"
#include "engine/plan/plan.hpp"
#include "engine/scan/scan.hpp"
#include "engine/undo/undo.hpp"

namespace {

using namespace clarova;

std::uint64_t fnv1a(const std::string& data) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : data) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Content hash → how many regular files below `folder` hold it (links not followed);
// `partials` counts this program's hidden temporary copies found on the way.
void contents(const std::string& folder, std::map<std::uint64_t, int>& found, int& partials) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) contents(path, found, partials);
    if (!S_ISREG(st.st_mode)) continue;
    if (name.front() == '.' && name.find(".clarova-") != std::string::npos) {
      ++partials;
      continue;
    }
    ++found[fnv1a(read_all(path))];
  }
  ::closedir(dir);
}

// One tidying of everything in `folder`, or nothing when there is nothing to tidy.
int tidy(const std::string& folder, const std::string& journal_path) {
  CancelFlag never{false};
  auto scan = scan_location(folder, ScanOptions{}, never, {});
  if (!scan) return 3;
  auto plan = build_plan(*scan, PlanOptions{}, std::vector<std::string>{});
  if (!plan) return 3;
  for (PlanEntry& entry : plan->entries) entry.selected = true;  // recent files included
  if (plan->entries.empty()) return 4;
  return execute_plan(*plan, journal_path, never, {}) ? 0 : 1;
}

// Undoes the newest operation that still has something to undo.
int undo_newest(const std::string& journal_path) {
  auto journal = Journal::open(journal_path);
  if (!journal) return 3;
  auto listed = history(*journal, 100);
  if (!listed) return 3;
  for (const OperationSummary& op : *listed) {
    if (!op.undoable) continue;
    CancelFlag never{false};
    return undo_operation(op.id, *journal, never, {}) ? 0 : 1;
  }
  return 4;
}

bool has_loose_files(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st {};
    const std::string path = folder + "/" + entry->d_name;
    if (entry->d_name[0] != '.' && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) found = true;
  }
  ::closedir(dir);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  const int wanted_kills = argc > 1 ? std::atoi(argv[1]) : 120;
  const int file_count = argc > 2 ? std::atoi(argv[2]) : 60;
  const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : std::random_device{}();
  std::mt19937_64 rng(seed);

  char base_template[] = "/var/tmp/clarova-soak-XXXXXX";
  if (::mkdtemp(base_template) == nullptr) return 2;
  const std::string base = base_template;
  const std::string folder = base + "/Bureau";
  const std::string journal_path = base + "/data/clarova.sqlite";
  ::setenv("HOME", (base + "/home").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
  ::mkdir((base + "/home").c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);

  // Videos go to a category folder on another file system, when this may mount one.
  const std::string far = folder + "/Vidéos";
  ::mkdir(far.c_str(), 0700);
  const bool cross = ::mount("tmpfs", far.c_str(), "tmpfs", 0, "size=512m") == 0;

  std::map<std::uint64_t, int> expected;
  for (int i = 0; i < file_count; ++i) {
    const bool video = i % 3 == 0;
    const std::size_t size = video ? 1'000'000 + rng() % 4'000'000 : 1 + rng() % 200'000;
    std::string data(size, '\0');
    for (auto& c : data) c = static_cast<char>(rng());
    char name[32];
    std::snprintf(name, sizeof name, video ? "film%03d.mp4" : "doc%03d.pdf", i);
    std::ofstream(folder + "/" + name, std::ios::binary) << data;
    ++expected[fnv1a(data)];
  }

  int kills = 0, runs = 0, lost = 0, partials_seen = 0, executions = 0, undos = 0;
  const auto started = std::chrono::steady_clock::now();
  while (kills < wanted_kills && runs < wanted_kills * 4) {
    ++runs;
    const bool execute = has_loose_files(folder);
    (execute ? executions : undos) += 1;
    const pid_t child = ::fork();
    if (child == 0) ::_exit(execute ? tidy(folder, journal_path) : undo_newest(journal_path));
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 250'000));
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ++kills;
    }
    if (auto journal = Journal::open(journal_path)) recover_interrupted(*journal);

    std::map<std::uint64_t, int> found;
    int partials = 0;
    contents(folder, found, partials);
    partials_seen += partials;
    for (const auto& [hash, count] : expected) {
      if (found[hash] < count) {
        ++lost;
        std::printf("LOST a file (content %016llx) after run %d\n", static_cast<unsigned long long>(hash), runs);
      }
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "soak seed %llu: %d runs (%d executions, %d undos), %d killed with SIGKILL, %d files (%s), "
      "%d lost, %d hidden partial copies seen, %.0f s; folder %s\n",
      static_cast<unsigned long long>(seed), runs, executions, undos, kills, file_count,
      cross ? "a third moved across file systems" : "one file system: not root, no tmpfs", lost, partials_seen, seconds,
      base.c_str());
  if (cross) ::umount(far.c_str());
  return lost == 0 ? 0 : 1;
}
