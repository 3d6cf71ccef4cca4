#pragma once
// The army search on the figures a list view shows: its input made from the
// view's map, and the texts of the found armies.
#include <memory>
#include <string>
#include <vector>

#include "lists/ArmySearch.h"

class IFigure;
class TFigureListMap;

struct TMapArmySearch {
  TArmySearchInput Input;
  std::vector<std::shared_ptr<IFigure>> Figures;  // the figure of every input row
};

// The map's shown figures in display order with their counts in the map's
// list (0 when absent), points and uniqueness; rows of one figure number share
// an identity, and a figure and its virtual figures share an actual figure. The four options are
// the randomizer's fields.
TMapArmySearch ArmySearchFromMap(const TFigureListMap& Map, int MaxFigures, int MaxPoints,
                                 bool Exact, bool BestFit);

// Progress and cancel through the program's progress window (UserPrompts()).
TArmySearchHooks ProgressWindowHooks();

// The randomizer's Go: the search with the progress window, which is closed
// again afterwards when there was anything to search.
TArmySearchResult SearchArmiesWithProgress(const TArmySearchInput& Input);

// One line per entry: the figure's long title, preceded by the count and "x "
// when the count is above 1.
std::vector<std::string> ArmyEntryLines(const TArmy& Army,
                                        const std::vector<std::shared_ptr<IFigure>>& Figures);
