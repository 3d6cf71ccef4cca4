#pragma once
// How complete a collection is: per expansion of the descriptor, the distinct figures the
// inventory holds against the figures of the set, the copies and their points, the same
// split by rarity, and a total. A virtual figure is a start position of its actual figure,
// not a figure to collect, so it counts as that figure; a set with no figures is left out.
#include <string>
#include <vector>

class IGame;
class TFigList;
class TFigureListMap;

struct TCompletionCounts {
  int Figures = 0;       // distinct figures in the set (or rarity)
  int Owned = 0;         // of them, those the inventory holds at least once
  long long Copies = 0;  // copies held of those figures
  long long Points = 0;  // points times copies
  // Owned / Figures in per cent; 0 for no figures.
  double Percent() const;
  void Add(const TCompletionCounts& Other);
  bool operator==(const TCompletionCounts&) const = default;
};

struct TRarityCompletion {
  int Rarity = 0;  // the figure's rarity value; 0 where the database gives none
  TCompletionCounts Counts;
};

struct TSetCompletion {
  int Expansion = 0;  // the descriptor's index
  std::string Name;   // the expansion's name, as the descriptor gives it
  TCompletionCounts Counts;
  std::vector<TRarityCompletion> ByRarity;  // ascending rarity
};

struct TCollectionCompletion {
  std::vector<TSetCompletion> Sets;  // in the descriptor's order
  TCompletionCounts Total;           // over the sets listed
  int FiguresWithoutSet = 0;         // figures no expansion claims, counted nowhere else
};

// The completion of Inventory over the game's figures.
TCollectionCompletion ComputeCompletion(const IGame& Game, const TFigList& Inventory);

// The copies an inventory (its counts by position) holds of the figure at Position. The
// inventory keeps a figure and its virtual figures at one count, but a count given to a
// virtual figure alone stands for its actual figure too: a virtual figure is held when its
// actual figure is, and an actual figure when any of its virtual figures is.
int HeldCountAt(const std::vector<int>& Counts, int Position);

// The set whose name or xml name is Name, without regard to case; -1 for none.
int FindSetByName(const IGame& Game, const std::string& Name);

// The figures of the set the inventory lacks (actual figures only), in number order.
std::vector<std::string> MissingFigures(const TFigList& Inventory, int Expansion);

// The master list's rows become the figures of the set the inventory lacks: every other
// filter is cleared, the expansion filter holds the set alone and the missing filter is on,
// so that the player undoes it as any filter. One rebuild.
void ShowMissingOfSet(TFigureListMap& Map, int Expansion);

// The table as text (aligned columns, a line per set, its rarities indented below it, and
// the total) or as CSV (a header, then one row per set, per rarity of a set and the
// total; the rarity column is empty on a set's own row and the set column says "Total" on
// the last).
std::string CompletionText(const TCollectionCompletion& Completion);
std::string CompletionCsv(const TCollectionCompletion& Completion);
