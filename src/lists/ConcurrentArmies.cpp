/*
 * Sorts armies by whether an inventory can still supply them once the chosen armies have taken
 * their figures. A first pass subtracts the figures of each army whose display name is chosen from
 * a private copy of the counts; a second pass compares each other army with what is left and only
 * reads it, so the armies in the second pass do not compete with one another. The first pass has
 * to finish before the second begins.
 */
#include "lists/ConcurrentArmies.h"

#include <algorithm>

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"

namespace {

bool Contains(const std::vector<std::string>& Names, const std::string& Name) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

}  // namespace

TConcurrentArmies RefreshArmies(const std::vector<const TFigList*>& Armies,
                                const std::vector<std::string>& Concurrent,
                                const TFigListInventory& Inventory) {
  TConcurrentArmies Result;
  // Removing stops at 0, so the order of inclusion never changes what remains
  // available to the other armies.
  const auto Remaining = TFigList::CreateCopy<TFigListInventory>(Inventory);
  // A name given twice is charged and listed twice, and armies sharing a name are charged
  // together.
  for (const std::string& Name : Concurrent) {
    for (const TFigList* Army : Armies) {
      if (Army->DisplayName() != Name) continue;
      Result.Concurrent.push_back({Name, Army->Summary(), {}});
      for (int I = Army->FirstIndex(); I <= Army->LastIndex(); ++I) {
        const int Count = Army->CountAt(I);
        if (Count <= 0) continue;
        if (const IFigurePtr Figure = Army->FigureAt(I)) {
          Remaining->RemoveCount(Figure->GetNum(), Count);
        }
      }
    }
  }
  for (const TFigList* Army : Armies) {
    const std::string Name = Army->DisplayName();
    if (Contains(Concurrent, Name)) continue;
    bool IsAvailable = true;
    std::string Missing;
    for (int I = Army->FirstIndex(); I <= Army->LastIndex(); ++I) {
      const IFigurePtr Figure = Army->FigureAt(I);
      if (!Figure) continue;
      const int Need = Army->CountAt(I);
      const int Have = Remaining->CountOf(Figure->GetNum());
      if (Have >= Need) continue;
      IsAvailable = false;
      // With 3 needed and 1 left the text gains "2 " and the title; when one is lacking, the title
      // stands alone.
      const int ShortBy = Need - Have;
      if (!Missing.empty()) Missing += ", ";
      if (ShortBy != 1) Missing += std::to_string(ShortBy) + " ";
      Missing += Figure->GetTitle();
    }
    TConcurrentItem Item{Name, Army->Summary(), Missing};
    (IsAvailable ? Result.Available : Result.Depleted).push_back(std::move(Item));
  }
  return Result;
}

std::vector<std::unique_ptr<TFigListArmy>> LoadSavedArmies(IGame& Game) {
  std::vector<std::unique_ptr<TFigListArmy>> Armies;
  const int Count = Game.GetArmyStatsCount();
  for (int I = 0; I < Count; ++I) {
    // An index without stats is skipped, so places in the result can differ from cache indices.
    if (const IArmyQuickStatsPtr Stats = Game.GetArmyStats(I)) {
      Armies.push_back(std::make_unique<TFigListArmy>(Stats->GetFileName()));
    }
  }
  return Armies;
}
