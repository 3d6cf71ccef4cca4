#include "core/MemoryRelease.h"

// Any C library header tells which C library this is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <cstdint>

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void AdviseHugePages(void* Start, std::size_t Size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;
  const auto From = (reinterpret_cast<std::uintptr_t>(Start) + HugePage - 1) & ~(HugePage - 1);
  const auto To = (reinterpret_cast<std::uintptr_t>(Start) + Size) & ~(HugePage - 1);
  if (To > From) madvise(reinterpret_cast<void*>(From), To - From, MADV_HUGEPAGE);
#else
  (void)Start;
  (void)Size;
#endif
}
