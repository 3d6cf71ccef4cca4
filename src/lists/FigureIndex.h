#pragma once
// Positions of the registered figures in AllNumbers, the index space every
// figure list shares. AllFigures is a hash whose buckets are chosen by the sum
// of a key's bytes, so collector numbers of one pattern crowd into a few long
// chains once there are thousands of them; walking the index space therefore
// goes through this table, rebuilt whenever AllNumbers is replaced.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CollectionUtils.h"
#include "core/StringPositions.h"

class IFigure;
using IFigurePtr = std::shared_ptr<IFigure>;

class TFigureIndex {
 public:
  int Count() const { return static_cast<int>(FFigures->size()); }
  // The figure at a position; null outside 0..Count() - 1.
  const IFigurePtr& FigureAt(int Position) const;
  const std::string& NumberAt(int Position) const { return FNumbers[Position]; }
  // The position of a registered number, -1 when it has none.
  int PositionOf(const std::string& Num) const;
  IFigurePtr Find(const std::string& Num) const;
  // The position of the figure's sculpt figure (GetSculpt); the figure's own
  // position when its sculpt names no registered figure.
  int SculptPositionAt(int Position) const {
    const int Sculpt = FSculpts[Position];
    return Sculpt < 0 ? Position : Sculpt;
  }
  // The position of the figure's sculpt figure, -1 when its sculpt names no registered figure.
  int RegisteredSculptAt(int Position) const { return FSculpts[Position]; }
  // The figures by position. Each build makes a new table, so that a holder of this one keeps
  // the figures of this generation, in their places, however the index changes.
  const std::shared_ptr<const std::vector<IFigurePtr>>& Figures() const { return FFigures; }
  // Changes with every rebuild, so that tables kept by position know when to follow.
  unsigned Generation() const { return FGeneration; }
  // Changes whenever the figures' worked-out values (statistics, shown abilities) change, as
  // they do with the stat mode, so that tables of those values know when to read them again.
  unsigned ValuesGeneration() const { return FValuesGeneration; }

 private:
  friend const TFigureIndex& FigureIndex();
  friend TFigureIndex& TheFigureIndex();
  friend void FigureValuesChanged();
  void Build(const IStringListPtr& Numbers, const IStringHashPtr& Figures);
  bool IsFor(const IStringListPtr& Numbers, const IStringHashPtr& Figures) const;

  IStringListPtr FNumbersList;  // held, so that a replacement never reuses its address
  IStringHashPtr FFiguresHash;
  std::vector<std::string> FNumbers;
  std::shared_ptr<const std::vector<IFigurePtr>> FFigures =
      std::make_shared<const std::vector<IFigurePtr>>();
  std::vector<int> FSculpts;  // -1 where the sculpt names no registered figure
  TStringPositions FPositions;
  unsigned FGeneration = 0;
  unsigned FValuesGeneration = 0;
};

// The index for the current AllNumbers and AllFigures.
const TFigureIndex& FigureIndex();
// Tells the index that the figures have worked out their values anew.
void FigureValuesChanged();
