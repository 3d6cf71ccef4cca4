#pragma once
// The list-owning half of the game object. The lists live in the layer above
// the game, so the game object reaches them through this interface, which the
// creator of the game installs (TGameOptions::Lists); the game layer itself
// never names a list class beyond its declaration.
#include <functional>
#include <memory>
#include <string>

class IGame;
class IArmyQuickStats;
using IArmyQuickStatsPtr = std::shared_ptr<IArmyQuickStats>;
class TFigListMaster;
class TFigListInventory;
class TFigListArmy;
class TFigListTrade;

class IGameLists {
 public:
  virtual ~IGameLists() = default;
  // Each list is created on first request and afterwards only pointed at other files.
  virtual TFigListMaster& GetMaster() = 0;
  virtual TFigListInventory& GetInventory() = 0;
  virtual TFigListArmy& GetArmy() = 0;
  virtual TFigListTrade& GetTrade() = 0;
  virtual void OpenArmy(const std::string& Name) = 0;
  virtual void OpenInventory(const std::string& Name) = 0;
  virtual void OpenTrade(const std::string& Name) = 0;
  virtual void LoadArmyStats(bool ShowProgress) = 0;
  virtual int GetArmyStatsCount() = 0;
  virtual IArmyQuickStatsPtr GetArmyStats(int Index) = 0;
  virtual void UpdateArmyStats() = 0;
  virtual void DeleteArmy() = 0;
};

// Makes the lists of a game; called once, at the end of the game's construction.
using TGameListsFactory = std::function<std::unique_ptr<IGameLists>(IGame& Game)>;
