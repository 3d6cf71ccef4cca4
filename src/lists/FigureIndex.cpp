#include "lists/FigureIndex.h"

#include "game/FigureDef.h"
#include "game/FigureRegistry.h"

const IFigurePtr& TFigureIndex::FigureAt(int Position) const {
  static const IFigurePtr None;
  if (Position < 0 || Position >= Count()) return None;
  return (*FFigures)[Position];
}

int TFigureIndex::PositionOf(const std::string& Num) const {
  auto It = FPositions.find(Num);
  return It == FPositions.end() ? -1 : It->second;
}

IFigurePtr TFigureIndex::Find(const std::string& Num) const {
  int Position = PositionOf(Num);
  return Position < 0 ? nullptr : (*FFigures)[Position];
}

bool TFigureIndex::IsFor(const IStringListPtr& Numbers, const IStringHashPtr& Figures) const {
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
  FPositions.clear();
  FPositions.reserve(static_cast<size_t>(N));
  for (int I = 0; I < N; ++I) {
    FNumbers[I] = Numbers->GetString(I);
    (*Table)[I] = IntfAs<IFigure>(Figures->GetIntf(FNumbers[I]));
    FPositions.emplace(FNumbers[I], I);
  }
  FFigures = std::move(Table);
  for (int I = 0; I < N; ++I) {
    int Sculpt = (*FFigures)[I] ? PositionOf((*FFigures)[I]->GetSculpt()) : -1;
    FSculpts[I] = Sculpt < 0 ? I : Sculpt;
  }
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
