#pragma once
// What the list maps' filters read of every figure, in tables by position in the figure index.
// A filter pass over a hundred thousand figures that calls into each figure spends most of its
// time waiting for the figures' memory; these tables hold the same facts side by side. They
// are shared by every map and kept while the index and the figures' worked-out values stay.
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextHelpers.h"
#include "game/AbilitySets.h"

class TFigureIndex;

struct TFilterFacts {
  TAbilitySet Shown;  // GetShownAbilities
  // The figure's factions, as a place in TFilterFactTable::FactionSets.
  unsigned short FactionSet = 0;
  // Rank, expansion and base type indices below 256, else -1 (no set holds them).
  short Rank = -1;
  short Expansion = -1;
  short Mount = -1;
  bool Present = false;  // a figure stands at the position
  bool Virtual = false;
};

struct TFilterFactTable {
  std::vector<TFilterFacts> Facts;  // by position
  // Every different set of factions the figures have.
  std::vector<TIndexSet> FactionSets;
};

// The facts of the figures of Index.
const TFilterFactTable& FilterFacts(const TFigureIndex& Index);

// The figures' search texts (GetSearchText) side by side, by position: a name mask looks
// through them without visiting the figures. Made when a mask is first used.
class TSearchTexts {
 public:
  std::string_view At(int Position) const {
    const auto P = static_cast<size_t>(Position);
    return std::string_view(FText).substr(FStarts[P], FStarts[P + 1] - FStarts[P]);
  }

 private:
  friend const TSearchTexts& SearchTexts(const TFigureIndex& Index);
  std::string FText;
  std::vector<std::uint32_t> FStarts;  // one more than there are positions
};
const TSearchTexts& SearchTexts(const TFigureIndex& Index);

// The value a numeric filter compares, by position, for an attribute the figures hold as text:
// the text read as NumFilterMatches reads it, NoNumber where it is no number.
inline constexpr long long NoNumber = LLONG_MIN;
const std::vector<long long>& FilterNumbers(const TFigureIndex& Index, int Attribute);

// A decimal number with an optional sign and fraction, blanks around it allowed, rounded to
// four decimal places and then to a whole number, halves to even. False for anything else.
bool ParseFilterNumber(std::string_view Text, long long& Value);
