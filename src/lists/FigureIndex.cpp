/*
 * Keeps one process-wide table of the registered figures by position and rebuilds it on demand.
 * FigureIndex compares the current number list and figure hash with those of the last build and
 * calls Build when they differ, so callers should fetch the index through it. Numbers, figures and
 * sculpt positions are parallel arrays of one length.
 */
#include "lists/FigureIndex.h"

#include "game/FigureDef.h"
#include "game/FigureRegistry.h"

const IFigurePtr& TFigureIndex::FigureAt(int Position) const {
  // A lasting null object, since the method returns a reference.
  static const IFigurePtr None;
  if (Position < 0 || Position >= Count()) return None;
  return (*FFigures)[Position];
}

int TFigureIndex::PositionOf(const std::string& Num) const {
  return FPositions.Find(Num, [this](int At) -> const std::string& { return FNumbers[At]; });
}

IFigurePtr TFigureIndex::Find(const std::string& Num) const {
  int Position = PositionOf(Num);
  return Position < 0 ? nullptr : (*FFigures)[Position];
}

bool TFigureIndex::IsFor(const IStringListPtr& Numbers, const IStringHashPtr& Figures) const {
  // The count also catches numbers added to or removed from the same list object.
  return Numbers == FNumbersList && Figures == FFiguresHash && Numbers->Count() == Count();
}

void TFigureIndex::Build(const IStringListPtr& Numbers, const IStringHashPtr& Figures) {
  ++FGeneration;
  FNumbersList = Numbers;
  FFiguresHash = Figures;
  const int N = Numbers->Count();
  FNumbers.assign(static_cast<size_t>(N), std::string());
  auto Table = std::make_shared<std::vector<IFigurePtr>>(static_cast<size_t>(N));
  FSculpts.assign(static_cast<size_t>(N), -1);
  // A number listed twice keeps its first position.
  FPositions.Reset(static_cast<size_t>(N));
  // FPositions is handed positions and reads their text through this, so FNumbers[I] has to be
  // filled before Add.
  const auto NumberAt = [this](int At) -> const std::string& { return FNumbers[At]; };
  for (int I = 0; I < N; ++I) {
    FNumbers[I] = Numbers->GetString(I);
    (*Table)[I] = IntfAs<IFigure>(Figures->GetIntf(FNumbers[I]));
    FPositions.Add(FNumbers[I], I, NumberAt);
  }
  FFigures = std::move(Table);
  // A separate pass, because a sculpt may stand later in the list than the figure naming it.
  for (int I = 0; I < N; ++I)
    if ((*FFigures)[I]) FSculpts[I] = PositionOf((*FFigures)[I]->GetSculpt());
}

TFigureIndex& TheFigureIndex() {
  static TFigureIndex Index;
  return Index;
}

const TFigureIndex& FigureIndex() {
  TFigureIndex& Index = TheFigureIndex();
  const IStringListPtr& Numbers = AllNumbers();
  const IStringHashPtr& Figures = AllFigures();
  if (!Index.IsFor(Numbers, Figures)) Index.Build(Numbers, Figures);
  return Index;
}

void FigureValuesChanged() { ++TheFigureIndex().FValuesGeneration; }
