// Huge pages for large buffers, the one restart with huge-page heaps, freed memory given back.
#include "engine/platform/large_memory.hpp"
#include "engine/platform/environment.hpp"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace clarova::platform {

void prefer_huge_pages(void* start, std::size_t size) noexcept {
  if (start == nullptr || size < kLargeBuffer) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + size) / page * page;
  // A refusal (no transparent huge pages here) leaves ordinary pages: nothing to report.
  if (end > begin) (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void release_freed_memory() noexcept { (void)malloc_trim(0); }

void return_large_blocks_when_freed() noexcept { (void)mallopt(M_MMAP_THRESHOLD, 1024 * 1024); }

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePageHeaps = "glibc.malloc.hugetlb=1";
// Set only between the two starts: the user's own GLIBC_TUNABLES, after a marker that
// tells "unset" from "empty".
constexpr const char* kSaved = "ZEV_CLAROVA_SAVED_TUNABLES";

// Transparent huge pages are on for memory that asks for them ("always" or "madvise").
bool huge_pages_available() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  if (!std::getline(mode, line)) return false;
  return line.find("[always]") != std::string::npos || line.find("[madvise]") != std::string::npos;
}

void restore_tunables(const char* saved) {
  if (saved[0] == '=') (void)setenv(kTunables, saved + 1, 1);
  else (void)unsetenv(kTunables);
  (void)unsetenv(kSaved);
}

}  // namespace

void restart_with_huge_page_heaps(char** argv) noexcept {
  try {
    if (const char* saved = std::getenv(kSaved)) return restore_tunables(saved);
    const char* tunables = std::getenv(kTunables);
    // The user's own choice of the same setting stands.
    if (tunables != nullptr && std::string(tunables).find("glibc.malloc.hugetlb") != std::string::npos) return;
    if (argv == nullptr || argv[0] == nullptr || !huge_pages_available()) return;
    // Started again under its own file's name: the system lists a program by the name of
    // the file it was started from.
    const std::string program = own_program_file().value_or(std::string());
    if (program.empty()) return;
    const std::string saved = tunables != nullptr ? std::string("=") + tunables : std::string("-");
    const std::string wanted = tunables != nullptr && tunables[0] != '\0' ? std::string(tunables) + ":" + kHugePageHeaps
                                                                          : std::string(kHugePageHeaps);
    if (setenv(kSaved, saved.c_str(), 1) != 0 || setenv(kTunables, wanted.c_str(), 1) != 0) {
      restore_tunables(saved.c_str());
      return;
    }
    (void)execv(program.c_str(), argv);  // fails for a file since replaced or removed
    restore_tunables(saved.c_str());     // not restarted: run as it is
  } catch (...) {
    // Out of memory while preparing the restart: run as it is.
  }
}

}  // namespace clarova::platform
