#include "lists/FigureIndex.h"

#include "game/FigureDef.h"
#include "game/FigureRegistry.h"

const IFigurePtr& TFigureIndex::FigureAt(int Position) const {
  static const IFigurePtr None;
  if (Position < 0 || Position >= Count()) return None;
  return (*FFigures)[Position];
}

std::uint32_t TFigureIndex::HashOf(const std::string& Num) {
  std::uint32_t Hash = 2166136261u;
  for (char C : Num) Hash = (Hash ^ static_cast<unsigned char>(C)) * 16777619u;
  return Hash;
}

int TFigureIndex::PositionOf(const std::string& Num) const {
  if (FSlots.empty()) return -1;
  const std::uint32_t Hash = HashOf(Num);
  const size_t Mask = FSlots.size() - 1;
  for (size_t At = Hash & Mask;; At = (At + 1) & Mask) {
    const TSlot& Slot = FSlots[At];
    if (Slot.Position < 0) return -1;
    if (Slot.Hash == Hash && FNumbers[Slot.Position] == Num) return Slot.Position;
  }
}

// A number listed twice keeps its first position.
void TFigureIndex::AddPosition(int Position) {
  const std::string& Num = FNumbers[Position];
  const std::uint32_t Hash = HashOf(Num);
  const size_t Mask = FSlots.size() - 1;
  for (size_t At = Hash & Mask;; At = (At + 1) & Mask) {
    TSlot& Slot = FSlots[At];
    if (Slot.Position < 0) {
      Slot = {Hash, Position};
      return;
    }
    if (Slot.Hash == Hash && FNumbers[Slot.Position] == Num) return;
  }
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
  size_t Slots = 16;
  while (Slots < static_cast<size_t>(N) * 2) Slots *= 2;
  FSlots = std::vector<TSlot>(Slots);
  for (int I = 0; I < N; ++I) {
    FNumbers[I] = Numbers->GetString(I);
    (*Table)[I] = IntfAs<IFigure>(Figures->GetIntf(FNumbers[I]));
    AddPosition(I);
  }
  FFigures = std::move(Table);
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
