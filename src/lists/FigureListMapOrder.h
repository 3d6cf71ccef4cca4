#pragma once
// The order of a list map's rows: a chain of sort keys, each compared by its
// attribute's kind, the first key that tells two rows apart deciding. The key
// values of a rebuild are read from the figures once, when a key is first
// needed, so that comparing rows builds no strings.
#include <memory>
#include <string>
#include <vector>

#include "lists/FigureListMapDef.h"

class TFigureIndex;

// Every figure of the index in the order of a map's sort keys, kept while the keys, the index
// and the figures' values stay; usable only when that order is strict and the keys that decide
// it read the figures, or the map's own list until that next changes, for then the rows of any
// filter are those figures in this order, and picking them needs no sort.
struct TFigureListMap::TFullOrder {
  unsigned Generation = 0;
  unsigned ValuesGeneration = 0;
  std::string Keys;  // SortKeysText() of the keys it follows
  bool Usable = false;
  // A key of the list's numbers decides: the order goes with the list's next change.
  bool ReadsList = false;
  std::vector<int> Positions;
  // The sort key that tells each figure from the one before it: the key that tells two
  // figures apart is the least of these between them.
  std::vector<unsigned char> Separators;
};

class TFigureListMap::TRowOrder {
 public:
  // Positions: the kept positions of the index, sorted in place.
  TRowOrder(const TFigureListMap& Map, const TFigureIndex& Index, std::vector<int>& Positions);
  ~TRowOrder();
  // Sorts the positions. Returns how many leading sort keys it took to tell every
  // two neighbouring rows apart (the order is then the only one the keys allow),
  // or -1 when two rows compared equal on every key. Separators, when given, receives for
  // each row of the result the sort key that told it from the row before (0 for the first).
  int Sort(std::vector<unsigned char>* Separators = nullptr);
  // How the figures at two positions of the index compare by the map's sort keys:
  // below 0 when the first comes first, 0 when the keys cannot tell them apart.
  // Key receives the place in the chain of the key that told them apart.
  // The order of the positions, which stand in the order of other keys, by a stable sort on
  // the first key alone, as a header click needs it (the clicked key moved to the front, or
  // its direction turned): entry I of the result is the place in Positions of the row that
  // goes I-th. Every two neighbours are then compared by the whole chain; the result stands
  // only when each comes strictly before the next, for then it is the one order the keys
  // allow and the order a sort gives. Empty otherwise. Deciding receives what Sort returns.
  std::vector<int> OrderByFirstKey(int& Deciding, std::vector<unsigned char>* Separators = nullptr);
  static int ComparePositions(const TFigureListMap& Map, const TFigureIndex& Index, int First,
                              int Second, size_t* Key = nullptr);

 private:
  struct TKeyColumn;
  // X and Y are places in Positions as it was before sorting; Key as above.
  int Compare(int X, int Y, size_t* Key = nullptr);
  // The first key's value of a row, in the order the key's direction gives.
  long long FirstKeyValue(int Row);
  TKeyColumn& Column(size_t Key);
  // The values of attribute A's key for the figures at Positions of the index.
  TKeyColumn ReadColumn(int A, const std::vector<int>& Positions) const;

  const TFigureListMap& FMap;
  const TFigureIndex& FIndex;
  std::vector<int>& FPositions;
  std::vector<std::unique_ptr<TKeyColumn>> FColumns;
};
