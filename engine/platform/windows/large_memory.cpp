// The memory hints on Windows, where none of them applies: large pages need a privilege
// that an ordinary user lacks, the heap returns large blocks to the system by itself, and
// there is no allocator setting to restart with. Nothing the program computes depends on them.
#include "engine/platform/large_memory.hpp"

namespace clarova::platform {

void prefer_huge_pages(void* /*start*/, std::size_t /*size*/) noexcept {}

void release_freed_memory() noexcept {}

void return_large_blocks_when_freed() noexcept {}

void restart_with_huge_page_heaps(char** /*argv*/) noexcept {}

}  // namespace clarova::platform
