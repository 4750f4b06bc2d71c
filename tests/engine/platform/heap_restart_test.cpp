// The restart that gives the allocator huge pages: the program starts again once, with the
// setting added to the user's GLIBC_TUNABLES, and then finds the environment as the user
// left it (what it starts in turn inherits nothing of the setting).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/large_memory.hpp"

namespace clarova::platform {
namespace {

constexpr const char* kReportTo = "CLAROVA_TEST_RESTART_REPORT";

// The process was started with huge pages asked of the allocator. The environment it was
// started with is read as it stands in memory, where the C library cuts GLIBC_TUNABLES
// into its settings (with NULs) as it reads them.
bool started_with_huge_pages() {
  std::ifstream in("/proc/self/environ", std::ios::binary);
  std::string piece;
  while (std::getline(in, piece, '\0'))
    if (piece.ends_with("glibc.malloc.hugetlb=1")) return true;
  return false;
}

std::string now(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "(unset)";
}

// When this test program is the restarted one, it reports and ends before any test runs.
const bool reported = [] {
  const char* report = std::getenv(kReportTo);
  if (report == nullptr) return false;
  const bool asked = started_with_huge_pages();
  char* argv[] = {nullptr};
  restart_with_huge_page_heaps(argv);  // the second start: puts the environment back
  std::ofstream(report) << "restarted " << (now("CLAROVA_TEST_RESTARTED") == "yes") << "\n"
                        << "huge pages asked " << asked << "\n"
                        << "now " << now("GLIBC_TUNABLES") << "\n"
                        << "saved " << now("ZEV_CLAROVA_SAVED_TUNABLES") << "\n";
  std::_Exit(0);
}();

bool huge_pages_on() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  std::getline(mode, line);
  return line.find("[always]") != std::string::npos || line.find("[madvise]") != std::string::npos;
}

// Runs the restart in a child with `tunables` as its GLIBC_TUNABLES (nullptr: unset) and
// answers the restarted program's report, or "not restarted".
std::string restart_report(const char* tunables, const std::string& report) {
  std::remove(report.c_str());
  const pid_t child = fork();
  if (child == 0) {
    if (tunables != nullptr) setenv("GLIBC_TUNABLES", tunables, 1);
    else unsetenv("GLIBC_TUNABLES");
    setenv(kReportTo, report.c_str(), 1);
    setenv("CLAROVA_TEST_RESTARTED", "yes", 1);
    char self[] = "heap-restart";
    char* argv[] = {self, nullptr};
    restart_with_huge_page_heaps(argv);
    std::_Exit(3);  // returned: not restarted
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return "not restarted";
  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HeapRestart, StartsAgainOnceWithHugePagesAndPutsTheEnvironmentBack) {
  ASSERT_FALSE(reported);
  const std::string report = ::testing::TempDir() + "heap-restart-report.txt";
  if (!huge_pages_on()) {
    // Nothing to gain: the program runs as it is.
    EXPECT_EQ(restart_report(nullptr, report), "not restarted");
    return;
  }
  EXPECT_EQ(restart_report(nullptr, report), "restarted 1\nhuge pages asked 1\nnow (unset)\nsaved (unset)\n");
  EXPECT_EQ(restart_report("glibc.malloc.arena_max=2", report),
            "restarted 1\nhuge pages asked 1\nnow glibc.malloc.arena_max=2\nsaved (unset)\n");
  EXPECT_EQ(restart_report("", report), "restarted 1\nhuge pages asked 1\nnow \nsaved (unset)\n");
  // The user's own choice stands: no restart.
  EXPECT_EQ(restart_report("glibc.malloc.hugetlb=0", report), "not restarted");
}

}  // namespace
}  // namespace clarova::platform
