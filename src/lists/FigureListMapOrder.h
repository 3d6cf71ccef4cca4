#pragma once
// The order of a list map's rows: a chain of sort keys, each compared by its
// attribute's kind, the first key that tells two rows apart deciding. The key
// values of a rebuild are read from the figures once, when a key is first
// needed, so that comparing rows builds no strings.
#include <memory>
#include <vector>

#include "lists/FigureListMapDef.h"

class TFigureIndex;

class TFigureListMap::TRowOrder {
 public:
  // Positions: the kept positions of the index, sorted in place.
  TRowOrder(const TFigureListMap& Map, const TFigureIndex& Index, std::vector<int>& Positions);
  ~TRowOrder();
  void Sort();

 private:
  struct TKeyColumn;
  // X and Y are places in Positions as it was before sorting.
  int Compare(int X, int Y);
  TKeyColumn& Column(size_t Key);

  const TFigureListMap& FMap;
  const TFigureIndex& FIndex;
  std::vector<int>& FPositions;
  std::vector<std::unique_ptr<TKeyColumn>> FColumns;
};
