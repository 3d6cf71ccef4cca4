#pragma once
// Short names looked up for every element of a figure database: the xml names of the
// descriptor's attributes and the ability flags. Ordered by length first, so that nearly every
// comparison of a search is one of lengths and the few left compare bytes of equal length.
#include <algorithm>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class TNameIndex {
 public:
  // Names may repeat; their values keep the order they were added in.
  void Add(std::string_view Name, int Value) {
    FEntries.emplace_back(Name, Value);
    std::stable_sort(FEntries.begin(), FEntries.end(),
                     [](const TEntry& X, const TEntry& Y) { return Before(X.first, Y.first); });
  }

  // Every entry of that name, in the order added; empty when there is none.
  std::span<const std::pair<std::string_view, int>> Find(std::string_view Name) const {
    const auto First = std::lower_bound(
        FEntries.begin(), FEntries.end(), Name,
        [](const TEntry& Entry, std::string_view N) { return Before(Entry.first, N); });
    auto Last = First;
    while (Last != FEntries.end() && Last->first == Name) ++Last;
    return {First, Last};
  }

 private:
  using TEntry = std::pair<std::string_view, int>;
  static bool Before(std::string_view X, std::string_view Y) {
    return X.size() != Y.size() ? X.size() < Y.size() : X < Y;
  }
  // Views of names that outlive the index (the descriptor's, the ability table's).
  std::vector<TEntry> FEntries;
};
