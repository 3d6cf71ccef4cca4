#pragma once
// Which saved armies can be fielded at the same time from one inventory: the
// figures of the armies chosen as concurrent are taken out of a copy of the
// inventory, and every other army is sorted into the available armies
// (everything it needs is still there) and the depleted ones (with what is
// missing). The concurrent army wizard shows the three lists.
#include <memory>
#include <string>
#include <vector>

class IGame;
class TFigList;
class TFigListArmy;
class TFigListInventory;

// One line of the wizard's lists: "Army Name", "Figs" and, for depleted
// armies, "Missing Figs".
struct TConcurrentItem {
  std::string Name;
  std::string Figs;
  std::string Missing;
};

struct TConcurrentArmies {
  std::vector<TConcurrentItem> Concurrent;  // in the order of the concurrent names
  std::vector<TConcurrentItem> Available;   // in the armies' order
  std::vector<TConcurrentItem> Depleted;
};

// Armies in the game's cache order; Concurrent holds army names in the order
// they were included (a name may name no army, or several).
TConcurrentArmies RefreshArmies(const std::vector<const TFigList*>& Armies,
                                const std::vector<std::string>& Concurrent,
                                const TFigListInventory& Inventory);

// The saved armies of the game's army cache, each read from its file, in the
// cache's order. Unsaved changes of the army being edited are not seen.
std::vector<std::unique_ptr<TFigListArmy>> LoadSavedArmies(IGame& Game);
