#include "engine/platform/large_memory.hpp"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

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

}  // namespace clarova::platform
