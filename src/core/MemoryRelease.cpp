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
#include <vector>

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

// The room is made of blocks the C library takes from the heap's top one after the other, all
// freed but the last: that one keeps them from joining the top, which the library would hand
// back to the system at once, so they stay one free stretch of the heap, and the small objects
// to come are cut from it before the top is touched. The blocks are large, so that the few
// pages the library writes its own marks on spoil few huge pages.
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
namespace {
constexpr std::size_t BlockSize = std::size_t{16} << 20;
constexpr std::size_t SmallestRoom = std::size_t{64} << 20;
// Afterwards blocks up to this size come from the heap and the heap keeps up to twice as much
// free at its top: where the C library's own adjustment would have brought them after the
// reading's large temporaries, which setting them ends.
constexpr int MmapThresholdAfter = 4 << 20;
constexpr int TrimThresholdAfter = 8 << 20;
}  // namespace

THugePageHeap::THugePageHeap(std::size_t Expected) {
  if (Expected < SmallestRoom) return;
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(BlockSize) + (1 << 20)) == 0) return;
  mallopt(M_TRIM_THRESHOLD, TrimThresholdAfter);
  std::vector<char*> Blocks;
  for (std::size_t Reserved = 0; Reserved < Expected; Reserved += BlockSize) {
    auto* Block = static_cast<char*>(std::malloc(BlockSize));
    if (!Block) break;
    AdviseHugePages(Block, BlockSize);
    Blocks.push_back(Block);
  }
  mallopt(M_MMAP_THRESHOLD, MmapThresholdAfter);
  if (Blocks.empty()) return;
  FLast = Blocks.back();
  Blocks.pop_back();
  for (char* Block : Blocks) std::free(Block);
}

THugePageHeap::~THugePageHeap() { std::free(FLast); }
#else
THugePageHeap::THugePageHeap(std::size_t) {}
THugePageHeap::~THugePageHeap() = default;
#endif
