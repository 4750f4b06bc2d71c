// Memory of the large, short-lived buffers that a big analysis or plan passes through
// (texts of tens of megabytes, the parsed form of a request, the records read from it).
// Touching fresh memory costs one page fault per 4 KiB page, which on some machines adds
// up to a large share of reading or writing such a buffer: asking for huge pages makes it
// a few faults. Once an answer is out, what the program freed goes back to the system
// instead of staying with the thread that freed it. Hints only: nothing here changes what
// the program computes, and every function may be called from any thread.
#pragma once

#include <cstddef>

namespace clarova::platform {

// Buffers smaller than this are left alone.
inline constexpr std::size_t kLargeBuffer = 4 * 1024 * 1024;

// Asks for huge pages behind [start, start + size), a buffer this process allocated and
// has not touched yet (its whole pages only); nothing for a small buffer.
void prefer_huge_pages(void* start, std::size_t size) noexcept;

// Gives the system back the memory this process has freed (malloc keeps it otherwise, in
// every thread's own heap).
void release_freed_memory() noexcept;

// From now on, every block of 1 MiB or more is mapped on its own and goes back to the
// system as soon as it is freed (malloc otherwise moves ever larger blocks into its heaps,
// where they stay). For the long-running modes of the program, once at start.
void return_large_blocks_when_freed() noexcept;

// The allocator backs its heaps with huge pages only when told so by the environment
// (GLIBC_TUNABLES, read once as a program starts): an analysis of 50,000 items allocates
// some 60 MB of small blocks, and on some machines the 4 KiB faults of that memory are a
// third of the analysis. Called first thing in the console tool's main (a start of the
// desktop program loads the window's libraries, which costs more twice over than the
// pages spare; it relies on prefer_huge_pages for its largest blocks): when huge pages can be had and the
// environment does not say already, the program starts itself again with it said (same
// arguments); on the second start, the environment is put back as the user had it, so
// that nothing the program starts in turn inherits the setting. Returns when no restart
// is needed or when it could not be done (the program then runs as it is).
void restart_with_huge_page_heaps(char** argv) noexcept;

}  // namespace clarova::platform
