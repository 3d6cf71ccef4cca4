#pragma once
// A list's counts by figure number. The entries lie in one array in the order they came,
// found through a table of their positions: a list that holds every figure of a large
// database would otherwise cost a heap block per number, made one by one as it loads.
#include <string>
#include <utility>
#include <vector>

#include "core/StringPositions.h"

class TNumberCounts {
 public:
  using TEntry = std::pair<std::string, int>;

  size_t Count() const { return FEntries.size(); }
  bool Contains(const std::string& Num) const { return PositionOf(Num) >= 0; }
  // The number's count; 0 when it has no entry.
  int CountOf(const std::string& Num) const {
    const int At = PositionOf(Num);
    return At < 0 ? 0 : FEntries[At].second;
  }
  // Gives the number an entry, or a new count for the one it has.
  void Set(const std::string& Num, int N);
  // Room for Entries entries in all.
  void Reserve(size_t Entries);
  void Clear();

  // Every entry, in the order the numbers first came.
  const std::vector<TEntry>& Entries() const { return FEntries; }

 private:
  int PositionOf(const std::string& Num) const;

  std::vector<TEntry> FEntries;
  TStringPositions FPositions;
};
