#pragma once
// One entry of the build-time table of embedded files (see cmake/Resources.cmake).
struct TResourceEntry {
  const char* Name;
  const unsigned char* Begin;
  const unsigned char* End;
};

// The table, ended by an entry whose Name is null.
const TResourceEntry* ResourceTable();
