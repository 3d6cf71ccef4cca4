#include "ListKinds.h"

#include <stdexcept>

#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"

TFigList& CurrentList(IGame& Game, const std::string& Kind) {
  if (Kind == "master") return Game.GetMaster();
  if (Kind == "inventory") return Game.GetInventory();
  if (Kind == "army") return Game.GetArmy();
  if (Kind == "trade") return Game.GetTrade();
  throw std::logic_error("unknown list kind " + Kind);
}
