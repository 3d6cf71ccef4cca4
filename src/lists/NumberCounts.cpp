/*
 * Keeps the array of entries and the table of positions in step, so that a position found in the
 * table is an index into the array.
 */
#include "lists/NumberCounts.h"

namespace {

// The number of the entry at a position, for the table of positions.
struct TEntryNumbers {
  const std::vector<TNumberCounts::TEntry>& Entries;
  const std::string& operator()(int At) const { return Entries[At].first; }
};

}  // namespace

int TNumberCounts::PositionOf(const std::string& Num) const {
  return FPositions.Find(Num, TEntryNumbers{FEntries});
}

void TNumberCounts::Set(const std::string& Num, int N) {
  const int Next = static_cast<int>(FEntries.size());
  // Add answers Next when the number is new; the entry must then be appended at once, or the table
  // would name a position the array lacks.
  const int At = FPositions.Add(Num, Next, TEntryNumbers{FEntries});
  if (At == Next)
    FEntries.emplace_back(Num, N);
  else
    FEntries[At].second = N;
}

void TNumberCounts::Reserve(size_t Entries) {
  FEntries.reserve(Entries);
  FPositions.Reserve(Entries);
}

void TNumberCounts::Clear() {
  FEntries.clear();
  FPositions.Reset();
}
