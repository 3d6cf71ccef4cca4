#pragma once
// The HeroClix figure: dial reading, expansion by number, arch enemies and the
// best-click statistics.
#include <memory>
#include <string>

#include "game/FigureDef.h"

class TFigureHC : public TFigure {
 public:
  explicit TFigureHC(IGame& Game);

  // Constructs and loads in one step (the game object's CreateFigure).
  static std::shared_ptr<TFigureHC> Create(IGame& Game, const TXmlElement& Node);

  void Load(const TXmlElement& Node) override;

  int GetRarity() const override;
  std::string GetVexholmsCode() const override;
  bool GivesCommandRoll() const override;
  void AfterLoad() override;
  void RecalculateInMode(int StatMode) override;
  IFigurePtr Clone(const IFigurePtr& Target = nullptr) const override;
  std::string GetRangeText(bool Html) const override;
  bool IsArchEnemyOf(const IFigure& Other) const override;
  TDialCell GetDialCell(const IRow& Row, int Click) const override;
  int32_t GetDialValue(int Click, const IRow& Row) const override;

  TIndexSet GetArchFactions() const { return FArch ? FArch->Factions : TIndexSet(); }
  IStringListPtr GetArchList() const { return FArch ? FArch->List : nullptr; }

 protected:
  // Only the few figures with arch enemies have them.
  struct TArchEnemies {
    TIndexSet Factions;
    IStringListPtr List;  // shared with clones
  };
  std::unique_ptr<TArchEnemies> FArch;
  TTextId FVexholmsCode = TTextPool::EmptyId;
};
