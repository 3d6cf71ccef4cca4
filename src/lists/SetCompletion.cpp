/*
 * Measures an inventory against the figure index. ComputeCompletion walks the index by position,
 * adds each actual figure to the counts of its set and rarity, and then builds the rows and their
 * total, which CompletionText and CompletionCsv only format. HeldCountAt decides what counts as
 * held both there and in MissingFigures, so a figure counted as owned is not listed as missing.
 * The counts vector and the index share their positions, so both must describe the same index.
 */
#include "lists/SetCompletion.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "core/TextHelpers.h"
#include "core/UpdateBracket.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "game/TextParsing.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapClear.h"
#include "lists/FigureListMapDef.h"

namespace {

std::string PercentText(const TCompletionCounts& Counts) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%.1f", Counts.Percent());
  return Buffer;
}

// The order of the fields must stay that of the header line in CompletionCsv.
std::string CountsCsv(const TCompletionCounts& C) {
  return std::to_string(C.Owned) + "," + std::to_string(C.Figures) + "," + PercentText(C) + "," +
         std::to_string(C.Copies) + "," + std::to_string(C.Points);
}

std::string CountsLine(const std::string& Caption, const TCompletionCounts& C) {
  char Buffer[256];
  std::snprintf(Buffer, sizeof Buffer, "%-28s %6d / %-6d %6s %%  %8lld copies  %10lld points\n",
                Caption.c_str(), C.Owned, C.Figures, PercentText(C).c_str(), C.Copies, C.Points);
  return Buffer;
}

}  // namespace

// A virtual figure is answered by its actual figure, and an actual figure by the largest count
// among itself and its virtual figures. With 0 on the actual figure and 2 and 1 on its virtual
// ones, the answer is 2 for the actual figure. Position itself must lie within Counts.
int HeldCountAt(const std::vector<int>& Counts, int Position) {
  const TFigureIndex& Index = FigureIndex();
  // A negative position reads as 0 copies; there is no check against the upper end.
  const auto At = [&Counts](int P) { return P >= 0 ? Counts[static_cast<size_t>(P)] : 0; };
  int Held = At(Position);
  const IFigurePtr& Figure = Index.FigureAt(Position);
  if (!Figure) return std::max(0, Held);
  if (Figure->IsVirtual() && Figure->GetBase())
    return std::max(0, HeldCountAt(Counts, Index.PositionOf(Figure->GetBase()->GetNum())));
  // The largest count is taken, not the sum, because the same copies can be noted under several
  // numbers: 2 on the figure and 2 on its virtual figure are 2 copies, not 4.
  if (const IStringListPtr Virtuals = Figure->GetVirtuals())
    for (int V = 0; V < Virtuals->Count(); ++V)
      Held = std::max(Held, At(Index.PositionOf(Virtuals->GetString(V))));
  // A negative count is reported as 0, which lets callers test for exactly 0.
  return std::max(0, Held);
}

// Multiplying by 100.0 first makes the division a floating-point one: 1 of 8 gives 12.5, where
// dividing the integers would give 0.
double TCompletionCounts::Percent() const { return Figures == 0 ? 0.0 : 100.0 * Owned / Figures; }

void TCompletionCounts::Add(const TCompletionCounts& Other) {
  Figures += Other.Figures;
  Owned += Other.Owned;
  Copies += Other.Copies;
  Points += Other.Points;
}

TCollectionCompletion ComputeCompletion(const IGame& Game, const TFigList& Inventory) {
  const TFigureIndex& Index = FigureIndex();
  const std::vector<int>& Counts = Inventory.CountsByPosition();
  const int SetCount = Game.GetExpansionCount();
  std::vector<TCompletionCounts> BySet(static_cast<size_t>(SetCount));
  // Rarities are small numbers: a table per set, with a map for any strange value beyond it.
  constexpr int TableRarities = 32;
  std::vector<std::array<TCompletionCounts, TableRarities>> RarityTables(
      static_cast<size_t>(SetCount));
  std::vector<std::map<int, TCompletionCounts>> RaritiesBySet(static_cast<size_t>(SetCount));
  TCollectionCompletion Result;
  for (int P = 0; P < Index.Count(); ++P) {
    const IFigurePtr& Figure = Index.FigureAt(P);
    if (!Figure || Figure->IsVirtual()) continue;
    const IExpansionPtr Expansion = Figure->GetExpansion();
    const int Set = Expansion ? Expansion->GetIndex() : -1;
    // The range check also keeps Set a valid index for the three vectors below.
    if (Set < 0 || Set >= SetCount) {
      ++Result.FiguresWithoutSet;
      continue;
    }
    // What this one figure contributes. Three copies at 50 points give Figures 1, Owned 1, Copies
    // 3 and Points 150; a figure not held gives Figures 1 and zeros. The same value goes to the
    // set and to one rarity, so the rarities of a set add up to its own counts.
    TCompletionCounts One;
    One.Figures = 1;
    // Only a figure the inventory lacks may be held through a virtual figure.
    const int Own = Counts[static_cast<size_t>(P)];
    const int Held = Own > 0 ? Own : HeldCountAt(Counts, P);
    if (Held > 0) {
      One.Owned = 1;
      One.Copies = Held;
      One.Points = static_cast<long long>(Held) * Figure->GetPoints();
    }
    BySet[static_cast<size_t>(Set)].Add(One);
    const int Rarity = Figure->GetRarity();
    if (Rarity >= 0 && Rarity < TableRarities)
      RarityTables[static_cast<size_t>(Set)][static_cast<size_t>(Rarity)].Add(One);
    else
      RaritiesBySet[static_cast<size_t>(Set)][Rarity].Add(One);
  }
  // Moves the used table entries into the maps, whose key order then yields the rarities in
  // ascending order. Nothing is overwritten, since the maps so far hold only rarities outside 0 to
  // 31.
  for (int Set = 0; Set < SetCount; ++Set)
    for (int Rarity = 0; Rarity < TableRarities; ++Rarity) {
      const TCompletionCounts& Counts =
          RarityTables[static_cast<size_t>(Set)][static_cast<size_t>(Rarity)];
      if (Counts.Figures > 0) RaritiesBySet[static_cast<size_t>(Set)][Rarity] = Counts;
    }
  for (int Set = 0; Set < SetCount; ++Set) {
    const TCompletionCounts& Counts = BySet[static_cast<size_t>(Set)];
    // Leaving out empty sets means that a row's place in Sets can differ from its Expansion index.
    if (Counts.Figures == 0) continue;
    TSetCompletion Row;
    Row.Expansion = Set;
    Row.Name = Game.GetExpansion(Set)->GetName();
    Row.Counts = Counts;
    for (const auto& [Rarity, ByRarity] : RaritiesBySet[static_cast<size_t>(Set)])
      Row.ByRarity.push_back({Rarity, ByRarity});
    Result.Total.Add(Counts);
    Result.Sets.push_back(std::move(Row));
  }
  return Result;
}

// The lowest index wins when several sets match, whichever of the two names matched.
int FindSetByName(const IGame& Game, const std::string& Name) {
  const std::string Wanted = LowerAscii(Name);
  for (int Set = 0; Set < Game.GetExpansionCount(); ++Set) {
    const IExpansionPtr Expansion = Game.GetExpansion(Set);
    if (LowerAscii(Expansion->GetName()) == Wanted || LowerAscii(Expansion->GetXml()) == Wanted)
      return Set;
  }
  return -1;
}

std::vector<std::string> MissingFigures(const TFigList& Inventory, int Expansion) {
  const TFigureIndex& Index = FigureIndex();
  const std::vector<int>& Counts = Inventory.CountsByPosition();
  std::vector<std::string> Missing;
  for (int P = 0; P < Index.Count(); ++P) {
    const IFigurePtr& Figure = Index.FigureAt(P);
    if (!Figure || Figure->IsVirtual()) continue;
    const IExpansionPtr Set = Figure->GetExpansion();
    // The test for 0 relies on HeldCountAt never returning a negative number.
    if (Set && Set->GetIndex() == Expansion && HeldCountAt(Counts, P) == 0)
      Missing.push_back(Index.NumberAt(P));
  }
  return Missing;
}

void ShowMissingOfSet(TFigureListMap& Map, int Expansion) {
  // Has to live until the function ends, so that all the filter changes below fall within one
  // update.
  TUpdateBracket Bracket(Map);
  // Comes first, as clearing later would undo the filters set below.
  ClearMapFilters(Map);
  TIndexSet Only;
  // An index out of range sets no bit, so Only stays empty.
  if (Expansion >= 0 && Expansion < static_cast<int>(Only.size()))
    Only.set(static_cast<size_t>(Expansion));
  Map.SetExpansionSet(Only);
  // Virtual figures are start positions of figures already listed.
  Map.SetShowVirtual(false);
  Map.SetMissingOnly(true);
}

std::string CompletionText(const TCollectionCompletion& Completion) {
  std::string Text;
  for (const TSetCompletion& Set : Completion.Sets) {
    Text += CountsLine(Set.Name, Set.Counts);
    for (const TRarityCompletion& R : Set.ByRarity)
      Text += CountsLine("  rarity " + std::to_string(R.Rarity), R.Counts);
  }
  Text += CountsLine("Total", Completion.Total);
  if (Completion.FiguresWithoutSet > 0)
    Text += std::to_string(Completion.FiguresWithoutSet) + " figures belong to no set\n";
  return Text;
}

std::string CompletionCsv(const TCollectionCompletion& Completion) {
  std::string Text = "Set,Rarity,Owned,Figures,Percent,Copies,Points\r\n";
  for (const TSetCompletion& Set : Completion.Sets) {
    Text += CsvQuote(Set.Name) + ",," + CountsCsv(Set.Counts) + "\r\n";
    for (const TRarityCompletion& R : Set.ByRarity)
      Text +=
          CsvQuote(Set.Name) + "," + std::to_string(R.Rarity) + "," + CountsCsv(R.Counts) + "\r\n";
  }
  Text += "\"Total\",," + CountsCsv(Completion.Total) + "\r\n";
  return Text;
}
