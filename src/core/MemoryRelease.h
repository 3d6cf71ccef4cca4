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
