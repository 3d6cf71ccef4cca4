#pragma once
#include <cstddef>
// Hands the heap's free pages back to the system. Reading a large figure database
// frees far more than it keeps (the file's bytes, the document, temporaries), and
// the C library keeps freed pages that sit below live data, so without this the
// program stays as large as the read's peak. Does nothing where the C library
// offers no way to do it.
void ReleaseFreeMemory();

// Asks the system to back the whole 2 MB pages inside a large block that nothing has
// touched yet with huge pages, where it grants them on request. Filling a block of fresh
// memory otherwise costs one page fault per 4 KB, and on a virtual machine the faults of
// reading a large figure database cost more than the reading itself. Only advice: the
// contents and the addresses stay as they are. Does nothing where the system has no such
// request, and for blocks too small to hold a huge page.
void AdviseHugePages(void* Start, std::size_t Size);

// While it lives, the heap grows into huge pages where the system grants them on request:
// room for about Expected bytes is taken from the heap, advised as AdviseHugePages does and
// freed again, so that the small objects made meanwhile fill it. Reading a large figure
// database makes millions of them, each page faulted in on its own otherwise. Nothing of the
// room is resident until it is used, and what is left unused goes back to the system with the
// next ReleaseFreeMemory after the object is gone. Does nothing below 64 MB of room, where the
// few faults saved are not worth the partly used huge pages the heap keeps, or where the C
// library or the system offers no way to do it.
class THugePageHeap {
 public:
  explicit THugePageHeap(std::size_t Expected);
  ~THugePageHeap();
  THugePageHeap(const THugePageHeap&) = delete;
  THugePageHeap& operator=(const THugePageHeap&) = delete;

 private:
  char* FLast = nullptr;
};
