#pragma once
// The storage of one XML document: blocks taken from the heap and handed out in
// pieces, freed together when the document goes. Nothing in it is freed or
// destroyed one by one, so an element, an attribute list or a string costs a
// pointer bump instead of a heap call, and the read figure database leaves no
// scattered small holes behind in the heap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "core/MemoryRelease.h"

class TXmlElement;

class TXmlArena {
 public:
  // FirstBlock: the size of the first block; later ones double, up to MaxBlock.
  explicit TXmlArena(size_t FirstBlock) : FNextBlock(std::clamp(FirstBlock, MinBlock, MaxBlock)) {}
  ~TXmlArena() {
    while (FBlocks) {
      TBlock* Next = FBlocks->Next;
      ::operator delete(FBlocks);
      FBlocks = Next;
    }
  }
  TXmlArena(const TXmlArena&) = delete;
  TXmlArena& operator=(const TXmlArena&) = delete;

  // The root element that owns this arena and frees it.
  TXmlElement* Owner = nullptr;

  void* Allocate(size_t Size, size_t Align) {
    auto At = reinterpret_cast<uintptr_t>(FFree);
    At = (At + Align - 1) & ~(uintptr_t{Align} - 1);
    if (FFree && At + Size <= reinterpret_cast<uintptr_t>(FEnd)) {
      FFree = reinterpret_cast<char*>(At + Size);
      return reinterpret_cast<void*>(At);
    }
    return AllocateInNewBlock(Size, Align);
  }

  template <class T>
  T* AllocateArray(size_t Count) {
    return static_cast<T*>(Allocate(sizeof(T) * Count, alignof(T)));
  }

  // A block of its own for Size bytes (the copy of a document's text), so that
  // the blocks of the elements start at their planned size.
  char* AllocateSeparate(size_t Size) { return static_cast<char*>(NewBlock(Size)); }

  // A place in the arena to come back to: what was allocated after it is handed out again,
  // unless it spilled into a newer block (that stays, and the allocations go on there).
  struct TMark {
    const void* Block = nullptr;
    char* Free = nullptr;
  };
  TMark Mark() const { return {FBlocks, FFree}; }
  void Rewind(const TMark& Mark) {
    if (Mark.Free && Mark.Block == FBlocks) FFree = Mark.Free;
  }

  std::string_view Copy(std::string_view Text) {
    if (Text.empty()) return {};
    char* To = AllocateArray<char>(Text.size());
    std::memcpy(To, Text.data(), Text.size());
    return {To, Text.size()};
  }

 private:
  static constexpr size_t MinBlock = 1024;
  static constexpr size_t MaxBlock = size_t{16} << 20;
  static constexpr size_t HugePagesFrom = size_t{4} << 20;

  struct alignas(std::max_align_t) TBlock {
    TBlock* Next;
  };

  TBlock* FBlocks = nullptr;
  char* FFree = nullptr;
  char* FEnd = nullptr;
  size_t FNextBlock;

  void* NewBlock(size_t Size) {
    auto* Block = static_cast<TBlock*>(::operator new(sizeof(TBlock) + Size));
    // Large blocks are fresh memory that the reading fills at once.
    if (Size >= HugePagesFrom) AdviseHugePages(Block, sizeof(TBlock) + Size);
    Block->Next = FBlocks;
    FBlocks = Block;
    return Block + 1;
  }

  void* AllocateInNewBlock(size_t Size, size_t Align) {
    // Blocks start max_align_t-aligned, so no alignment padding is needed at their start.
    const size_t BlockSize = std::max(FNextBlock, Size);
    FNextBlock = std::min(FNextBlock * 2, MaxBlock);
    char* Start = static_cast<char*>(NewBlock(BlockSize));
    FFree = Start + Size;
    FEnd = Start + BlockSize;
    return Start;
  }
};
