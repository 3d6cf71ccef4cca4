#pragma once
// The game object's four lists and the army quick-statistics cache: the
// list-owning half of the game, installed into it by whoever creates it.
#include <memory>

#include "game/GameListsIntf.h"

std::unique_ptr<IGameLists> NewGameLists(IGame& Game);
