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
  TConcurrentArmies result;
  // Removing stops at 0, so the order of inclusion never changes what remains
  // available to the other armies.
  const auto remaining = TFigList::CreateCopy<TFigListInventory>(Inventory);
  for (const std::string& name : Concurrent) {
    for (const TFigList* army : Armies) {
      if (army->DisplayName() != name) continue;
      result.Concurrent.push_back({name, army->Summary(), {}});
      for (int i = army->FirstIndex(); i <= army->LastIndex(); ++i) {
        const int count = army->CountAt(i);
        if (count <= 0) continue;
        if (const IFigurePtr figure = army->FigureAt(i)) {
          remaining->RemoveCount(figure->GetNum(), count);
        }
      }
    }
  }
  for (const TFigList* army : Armies) {
    const std::string name = army->DisplayName();
    if (Contains(Concurrent, name)) continue;
    bool available = true;
    std::string missing;
    for (int i = army->FirstIndex(); i <= army->LastIndex(); ++i) {
      const IFigurePtr figure = army->FigureAt(i);
      if (!figure) continue;
      const int need = army->CountAt(i);
      const int have = remaining->CountOf(figure->GetNum());
      if (have >= need) continue;
      available = false;
      const int shortBy = need - have;
      if (!missing.empty()) missing += ", ";
      if (shortBy != 1) missing += std::to_string(shortBy) + " ";
      missing += figure->GetTitle();
    }
    TConcurrentItem item{name, army->Summary(), missing};
    (available ? result.Available : result.Depleted).push_back(std::move(item));
  }
  return result;
}

std::vector<std::unique_ptr<TFigListArmy>> LoadSavedArmies(IGame& Game) {
  std::vector<std::unique_ptr<TFigListArmy>> armies;
  const int count = Game.GetArmyStatsCount();
  for (int i = 0; i < count; ++i) {
    if (const IArmyQuickStatsPtr stats = Game.GetArmyStats(i)) {
      armies.push_back(std::make_unique<TFigListArmy>(stats->GetFileName()));
    }
  }
  return armies;
}
