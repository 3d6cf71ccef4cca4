#pragma once
// The one game object: descriptor tables, file layout, the four current lists,
// the army quick-statistics cache and the game-variant switches. Every part
// reaches it through the global reference below.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CollectionUtils.h"
#include "core/Interfaces.h"
#include "core/TextHelpers.h"
#include "game/GameDescriptor.h"
#include "game/hcconsts.h"

class TXmlElement;
struct TFigureLayout;
class IFigure;
using IFigurePtr = std::shared_ptr<IFigure>;

// The four kinds of figure list (lists/FigureListDef.h), reached through
// IGameLists (game/GameListsIntf.h).
class TFigListMaster;
class TFigListInventory;
class TFigListArmy;
class TFigListTrade;

// A snapshot of one army file; it never changes once made.
class IArmyQuickStats : public IInterface {
 public:
  virtual bool HasMissing() const = 0;
  virtual std::string GetFileName() const = 0;
  virtual bool IsValid() const = 0;
  virtual std::string GetName() const = 0;
  // In 64 bits: counts up to a million of figures of any points add up beyond an int.
  virtual std::int64_t GetPoints() const = 0;
};
using IArmyQuickStatsPtr = std::shared_ptr<IArmyQuickStats>;

// Colours are 0x00BBGGRR integers. Index arguments are positions in the
// descriptor tables; callers keep them in range.
class IGame : public IInterface {
 public:
  virtual std::string GetTitle() const = 0;
  virtual IArmyQuickStatsPtr GetArmyStats(int Index) = 0;
  virtual int GetArmyStatsCount() = 0;
  virtual TFigListArmy& GetArmy() = 0;
  virtual std::string GetConfigFileName() const = 0;
  virtual std::string GetStartFigureNum() const = 0;
  virtual std::string GetHistoryFileName() = 0;
  virtual TFigListInventory& GetInventory() = 0;
  virtual TFigListMaster& GetMaster() = 0;
  virtual TFigListTrade& GetTrade() = 0;
  virtual bool UsesLevels() const = 0;
  // Shows the About box through the handler the window layer installs; 0 without one.
  virtual int ShowAbout() = 0;
  virtual bool HasVirtualFigures() const = 0;
  virtual std::string GetArmyFolder() const = 0;
  virtual void LoadArmyStats(bool ShowProgress) = 0;
  virtual void DeleteArmy() = 0;
  virtual void UpdateArmyStats() = 0;
  virtual void OpenArmy(const std::string& Name) = 0;
  virtual int GetAttributeCount() const = 0;
  virtual IAttributePtr GetAttribute(int Index) const = 0;
  virtual IAttributePtr FindAttribute(const std::string& Xml) const = 0;
  virtual IAttributePtr FindAttributeByKind(int Kind) const = 0;
  virtual bool HasArchEnemies() const = 0;
  virtual std::string GetGameCode() const = 0;
  virtual std::string GetMasterFileName() const = 0;
  virtual std::string GetPicturesFolder() const = 0;
  virtual std::string GetVexholmsName() const = 0;
  virtual std::string GetScreenSaverName() const = 0;
  virtual std::string GetVictory1Text() const = 0;
  virtual std::string GetVictory2Text() const = 0;
  virtual std::string GetVictory3Text() const = 0;
  virtual IExpansionPtr FindExpansion(const std::string& Xml) const = 0;
  virtual int GetExpansionCount() const = 0;
  virtual IExpansionPtr GetExpansion(int Index) const = 0;
  virtual bool IsFactionListed(int Faction) const = 0;
  virtual int GetFactionCount() const = 0;
  virtual TIndexSet GetDefaultFactions() const = 0;
  virtual std::string GetFactionImage(int Faction, bool Small) const = 0;
  virtual std::string GetFactionText(int Faction) const = 0;
  virtual std::string GetFactionName(int Faction) const = 0;
  virtual std::string GetInventoryFolder() const = 0;
  virtual void OpenInventory(const std::string& Name) = 0;
  virtual IMountPtr FindMount(const std::string& Xml) const = 0;
  virtual int GetMountCount() const = 0;
  virtual IMountPtr GetMount(int Index) const = 0;
  virtual int GetRankCount() const = 0;
  virtual int GetDefaultRank() const = 0;
  virtual std::string GetRankImage(int Rank, bool Small) const = 0;
  virtual std::string GetRankName(int Rank) const = 0;
  virtual char GetRankSortKey(int Rank) const = 0;
  virtual bool IsRankUnique(int Rank) const = 0;
  virtual IRowPtr FindRow(const std::string& Xml) const = 0;
  virtual int GetRowCount() const = 0;
  virtual IRowPtr GetRow(int Index) const = 0;
  virtual bool IsAbilityDotted(int Ability) const = 0;
  virtual std::string GetAbilityImage(int Ability) const = 0;
  virtual std::string GetAbilityIcon(int Ability) const = 0;
  virtual bool GetAbilityFlag(int Ability) const = 0;
  virtual std::uint32_t GetAbilityColor(int Ability) const = 0;
  virtual std::string GetAbilityRowName(int Ability) const = 0;
  virtual std::string GetAbilityText(int Ability) const = 0;
  virtual void OpenTrade(const std::string& Name) = 0;
  virtual std::string GetTradeFolder() const = 0;
  virtual int GetDefaultHighlightMode() const = 0;
  virtual std::uint32_t GetRankForeground(int Rank) const = 0;
  virtual std::uint32_t GetRankBackground(int Rank) const = 0;
  virtual std::uint32_t GetFactionForeground(int Faction) const = 0;
  virtual std::uint32_t GetFactionBackground(int Faction) const = 0;
  // Creates the figure of one fig element of the figure database.
  virtual IFigurePtr CreateFigure(const TXmlElement& Node) = 0;

  // The folder the game was given (the program folder), with a trailing separator.
  virtual std::string GetProgramFolder() const = 0;
  // The figure database file: the master file name resolved against the program folder.
  virtual std::string GetMasterFilePath() const = 0;
  virtual int GetRankIndexByName(const std::string& Name) const = 0;
};
using IGamePtr = std::shared_ptr<IGame>;

// The game-neutral part: descriptor tables and variant switches.
class TGameBase : public IGame {
 public:
  explicit TGameBase(TGameDescriptor Descriptor);
  ~TGameBase() override;

  // Variant switches.
  bool IsFactionListed(int Faction) const override;
  bool UsesLevels() const override;
  virtual bool IsIndexSwitched(int Index) const;  // nothing asks it; true
  std::uint32_t GetFactionBackground(int Faction) const override;
  std::uint32_t GetFactionForeground(int Faction) const override;
  bool IsAbilityDotted(int Ability) const override;
  bool HasArchEnemies() const override;
  std::uint32_t GetRankBackground(int Rank) const override;
  std::uint32_t GetRankForeground(int Rank) const override;

  int GetAttributeCount() const override;
  IAttributePtr GetAttribute(int Index) const override;
  IAttributePtr FindAttribute(const std::string& Xml) const override;
  IAttributePtr FindAttributeByKind(int Kind) const override;
  std::string GetMasterFileName() const override;
  std::string GetPicturesFolder() const override;
  std::string GetVexholmsName() const override;
  std::string GetScreenSaverName() const override;
  std::string GetVictory1Text() const override;
  std::string GetVictory2Text() const override;
  std::string GetVictory3Text() const override;
  IExpansionPtr FindExpansion(const std::string& Xml) const override;
  int GetExpansionCount() const override;
  IExpansionPtr GetExpansion(int Index) const override;
  int GetFactionCount() const override;
  TIndexSet GetDefaultFactions() const override;
  std::string GetFactionImage(int Faction, bool Small) const override;
  std::string GetFactionText(int Faction) const override;
  std::string GetFactionName(int Faction) const override;
  IMountPtr FindMount(const std::string& Xml) const override;
  int GetMountCount() const override;
  IMountPtr GetMount(int Index) const override;
  int GetRankCount() const override;
  int GetDefaultRank() const override;
  std::string GetRankImage(int Rank, bool Small) const override;
  std::string GetRankName(int Rank) const override;
  char GetRankSortKey(int Rank) const override;
  bool IsRankUnique(int Rank) const override;
  IRowPtr FindRow(const std::string& Xml) const override;
  int GetRowCount() const override;
  IRowPtr GetRow(int Index) const override;
  std::string GetAbilityImage(int Ability) const override;
  std::string GetAbilityIcon(int Ability) const override;
  bool GetAbilityFlag(int Ability) const override;
  std::uint32_t GetAbilityColor(int Ability) const override;
  std::string GetAbilityRowName(int Ability) const override;
  std::string GetAbilityText(int Ability) const override;
  int GetRankIndexByName(const std::string& Name) const override;

  const TGameDescriptor& Descriptor() const { return FDescriptor; }
  // Shared by every figure of this game; built on first request.
  std::shared_ptr<const TFigureLayout> GetFigureLayout() const;

 protected:
  TGameDescriptor FDescriptor;
  mutable std::shared_ptr<const TFigureLayout> FFigureLayout;
};

// The global reference. GetGame raises std::logic_error when no game is set.
IGame& GetGame();
IGamePtr GetGamePtr();
void SetGame(IGamePtr Game);

// The first rank whose name equals Name without regard to ASCII letter case;
// the game's default rank when none does.
int FindRankByName(const std::string& Name);
