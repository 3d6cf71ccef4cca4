#pragma once
// Hands the heap's free pages back to the system. Reading a large figure database
// frees far more than it keeps (the file's bytes, the document, temporaries), and
// the C library keeps freed pages that sit below live data, so without this the
// program stays as large as the read's peak. Does nothing where the C library
// offers no way to do it.
void ReleaseFreeMemory();
