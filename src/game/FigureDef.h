#pragma once
// One collectible figure: attribute values, combat dial, abilities, sculpt
// links and the statistics derived from the dial under the current stat mode.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CollectionUtils.h"
#include "core/Interfaces.h"
#include "core/TextHelpers.h"
#include "core/TextPool.h"
#include "game/AbilitySets.h"
#include "game/FigureStore.h"
#include "game/GameDescriptor.h"
#include "game/NameIndex.h"

class TXmlElement;
class IGame;
struct TFigureLayout;
class IFigure;
using IFigurePtr = std::shared_ptr<IFigure>;

// Dial values that are markers, not numbers, and the tags of dial cells and
// ability pictures (1 to 43 are ability index + 1, 0 means nothing).
constexpr int32_t TagBlank = static_cast<int32_t>(0x80000001u);  // no value / header cell
constexpr int32_t TagDeath = static_cast<int32_t>(0x80000002u);  // knocked out
constexpr int32_t TagValue = static_cast<int32_t>(0x80000003u);  // plain value cell
constexpr int32_t DialBlank = TagBlank;
constexpr int32_t DialKnockedOut = TagDeath;
constexpr int32_t DialPlainValue = TagValue;

// Stat modes (settings main/stattype).
enum TStatMode : int {
  smFirstClick = 0,
  smBestClick = 1,
  smBestClose = 2,   // best click, close combat abilities count
  smBestRanged = 3,  // best click, ranged abilities count
};

// One drawn dial cell. Drawing it is the window's job; the reports use the
// background colour too.
struct TDialCell {
  std::string Picture;  // empty: the cell is not shown
  std::string Hint;
  std::string Text;
  std::uint32_t FontColor = 0;
  int32_t Tag = TagBlank;
  std::uint32_t Background = 0xFFFFFF;
};

class IFigure : public IInterface {
 public:
  virtual const std::string& GetValue(const IAttribute& Attr) const = 0;
  // Raises EIndexOutOfRange outside 0..attribute count - 1.
  virtual const std::string& GetValueAt(int Index) const = 0;
  virtual int GetClickCount() const = 0;
  virtual IExpansionPtr GetExpansion() const = 0;
  virtual TIndexSet GetFactions() const = 0;
  virtual std::string GetFlavor() const = 0;
  virtual const std::string& GetNum() const = 0;
  virtual bool IsLevelled() const = 0;
  virtual bool IsUnique() const = 0;
  virtual std::string GetKeywords() const = 0;
  virtual TAbilitySet GetAllAbilities() const = 0;
  virtual int GetLevel() const = 0;
  virtual int GetLevelPoints(int Position) const = 0;  // positions 1 to 5, else 0
  virtual IMountPtr GetMount() const = 0;
  virtual const std::string& GetName() const = 0;
  // The base figure of a virtual figure, else the figure itself.
  virtual IFigurePtr GetBase() const = 0;
  virtual const std::string& GetPilot() const = 0;
  virtual int GetPoints() const = 0;
  virtual int GetRank() const = 0;
  virtual std::string GetLongTitle() const = 0;
  virtual std::string GetTitle() const = 0;
  virtual int GetRarity() const = 0;
  virtual std::string GetVexholmsCode() const = 0;
  virtual std::uint32_t GetBackground() const = 0;  // highlight colours by the settings
  virtual std::uint32_t GetForeground() const = 0;
  virtual std::string GetRowCaption(const IRow& Row) const = 0;
  virtual std::string GetSculptRef() const = 0;
  virtual std::string GetSculpt() const = 0;
  // The numbers of the figures of this figure's sculpt, sorted.
  virtual IStringListPtr GetSculptFigures() const = 0;
  virtual void AddSculptFigure(const std::string& Num) = 0;
  virtual const std::string& GetSearchText() = 0;  // computed once, then cached
  virtual TAbilitySet GetShownAbilities() const = 0;
  virtual TAbilitySet GetClickAbilities(int Click) const = 0;  // empty outside the dial
  virtual int32_t GetDialValue(int Click, const IRow& Row) const = 0;
  virtual std::string GetDialText(int Click, const IRow& Row) const = 0;
  virtual std::string GetTip2() const = 0;
  virtual std::string GetTip() const = 0;
  virtual int GetTradeCount() const = 0;
  virtual bool IsVirtual() const = 0;
  virtual IStringListPtr GetVirtuals() const = 0;  // null until a virtual is added
  virtual int GetWantCount() const = 0;
  virtual bool GivesCommandRoll() const = 0;
  virtual void AfterLoad() = 0;
  virtual void SetValue(const IAttribute& Attr, const std::string& Text) = 0;
  virtual void SetNum(const std::string& Text) = 0;
  virtual void SetLevel(int Level) = 0;
  virtual void SetLevelPoints(int Position, int Points) = 0;
  virtual void SetName(const std::string& Text) = 0;
  virtual void SetBase(const IFigurePtr& Base) = 0;
  virtual void SetPilot(const std::string& Text) = 0;
  virtual void SetPoints(int Points) = 0;
  virtual void SetRank(int Rank) = 0;
  virtual void SetSculptName(const std::string& Text) = 0;
  virtual void SetTradeCount(int Count) = 0;
  virtual void SetWantCount(int Count) = 0;
  // Recomputes the statistics in the stat mode of the settings.
  virtual void Recalculate() = 0;
  // The same in a given mode (the main window reads the mode once for all figures).
  virtual void RecalculateInMode(int StatMode) = 0;
  virtual void AddVirtual(const std::string& Num, const IFigurePtr& Figure) = 0;
  virtual std::string GetMountImage() const = 0;
  virtual int GetArc() const = 0;
  virtual IFigurePtr Clone(const IFigurePtr& Target = nullptr) const = 0;
  virtual std::string GetFactionImage() const = 0;
  virtual const std::string& GetFactionText() const = 0;
  virtual std::string GetRangeText(bool Html) const = 0;
  virtual bool IsArchEnemyOf(const IFigure& Other) const = 0;
  virtual void AddLevelFigure(const IFigurePtr& Figure) = 0;
  virtual void StartAtClick(int Clicks) = 0;
  virtual TDialCell GetDialCell(const IRow& Row, int Click) const = 0;
  virtual int GetRange() const = 0;
  virtual int GetTargets() const = 0;
  virtual bool HasRow(const IRow& Row) const = 0;
  virtual TAbilitySet GetFixedAbilities() const = 0;
  // Added by the player in a file of their own, not read from the figure database.
  virtual bool IsPlayerAdded() const = 0;
  virtual void SetPlayerAdded(bool Added) = 0;
};

// Where the values the figure reads by name sit in its value array: worked out
// once per game from the descriptor and shared by all its figures.
enum TFigureField : int {
  ffNum,
  ffName,
  ffRank,
  ffFaction,
  ffSculpt,
  ffPoints,
  ffTrade,
  ffWant,
  ffPilot,
  ffRarity,
  ffRange,
  ffRangedTargets,
  ffArc,
  ffArchEnemy,
  ffAbilities,
  ffLife,
  ffRelease,
  ffSpeed,
  ffAttack,
  ffDefense,
  ffDamage,
  ffFieldCount
};

struct TFigureLayout {
  int AttributeCount = 0;
  // Every attribute index with the field's xml name, in descriptor order.
  std::array<std::vector<int>, ffFieldCount> Fields;
  // Row indexes of speed, attack, defense and damage; -1 when absent.
  int SpeedRow = -1, AttackRow = -1, DefenseRow = -1, DamageRow = -1;
  // What reading every figure looks up: the xml names of the attributes and of the dial's
  // rows, the factions' names and the same in lower case.
  std::vector<std::string> AttributeXml, RowXml, FactionNames, FactionLower;
  // AttributeXml's names -> their attribute indexes.
  TNameIndex AttributeNames;
  // The texts of every figure made with this layout: a figure holds their numbers.
  std::shared_ptr<TTextPool> Texts;
};
std::shared_ptr<const TFigureLayout> BuildFigureLayout(const IGame& Game);

// The game-neutral figure. Created in two steps so that the creation can call
// the variant's overrides: construct, then Load(node).
class TFigure : public IFigure, public std::enable_shared_from_this<TFigure> {
 public:
  explicit TFigure(IGame& Game);
  ~TFigure() override;

  // Reads one fig element of the figure database. Raises std::runtime_error
  // "No mount specified for <name>" when no mount can be resolved.
  virtual void Load(const TXmlElement& Node);

  const std::string& GetValue(const IAttribute& Attr) const override;
  const std::string& GetValueAt(int Index) const override;
  int GetClickCount() const override;
  IExpansionPtr GetExpansion() const override;
  TIndexSet GetFactions() const override;
  std::string GetFlavor() const override;
  const std::string& GetNum() const override;
  bool IsLevelled() const override;
  bool IsUnique() const override;
  std::string GetKeywords() const override;
  TAbilitySet GetAllAbilities() const override;
  int GetLevel() const override;
  int GetLevelPoints(int Position) const override;
  IMountPtr GetMount() const override;
  const std::string& GetName() const override;
  IFigurePtr GetBase() const override;
  const std::string& GetPilot() const override;
  int GetPoints() const override;
  int GetRank() const override;
  std::string GetLongTitle() const override;
  std::string GetTitle() const override;
  int GetRarity() const override = 0;
  std::string GetVexholmsCode() const override = 0;
  std::uint32_t GetBackground() const override;
  std::uint32_t GetForeground() const override;
  std::string GetRowCaption(const IRow& Row) const override;
  std::string GetSculptRef() const override;
  std::string GetSculpt() const override;
  IStringListPtr GetSculptFigures() const override;
  void AddSculptFigure(const std::string& Num) override;
  const std::string& GetSearchText() override;
  TAbilitySet GetShownAbilities() const override;
  TAbilitySet GetClickAbilities(int Click) const override;
  int32_t GetDialValue(int Click, const IRow& Row) const override;
  std::string GetDialText(int Click, const IRow& Row) const override;
  std::string GetTip2() const override;
  std::string GetTip() const override;
  int GetTradeCount() const override;
  bool IsVirtual() const override;
  bool IsPlayerAdded() const override { return FPlayerAdded; }
  void SetPlayerAdded(bool Added) override { FPlayerAdded = Added; }
  IStringListPtr GetVirtuals() const override;
  int GetWantCount() const override;
  bool GivesCommandRoll() const override = 0;
  void AfterLoad() override;
  void SetValue(const IAttribute& Attr, const std::string& Text) override;
  void SetNum(const std::string& Text) override;
  void SetLevel(int Level) override;
  void SetLevelPoints(int Position, int Points) override;
  void SetName(const std::string& Text) override;
  void SetBase(const IFigurePtr& Base) override;
  void SetPilot(const std::string& Text) override;
  void SetPoints(int Points) override;
  void SetRank(int Rank) override;
  void SetSculptName(const std::string& Text) override;
  void SetTradeCount(int Count) override;
  void SetWantCount(int Count) override;
  void Recalculate() override;
  void RecalculateInMode(int StatMode) override;
  void AddVirtual(const std::string& Num, const IFigurePtr& Figure) override;
  std::string GetMountImage() const override;
  int GetArc() const override;
  // Without a target the game-neutral class cannot know what to create and fails.
  IFigurePtr Clone(const IFigurePtr& Target = nullptr) const override;
  std::string GetFactionImage() const override;
  const std::string& GetFactionText() const override;
  std::string GetRangeText(bool Html) const override = 0;
  bool IsArchEnemyOf(const IFigure& Other) const override;
  void AddLevelFigure(const IFigurePtr& Figure) override;
  void StartAtClick(int Clicks) override;
  TDialCell GetDialCell(const IRow& Row, int Click) const override = 0;
  int GetRange() const override;
  int GetTargets() const override;
  bool HasRow(const IRow& Row) const override;
  TAbilitySet GetFixedAbilities() const override;

 protected:
  // Value of the first attribute of the field ("" when the descriptor has none).
  const std::string& ValueOf(TFigureField Field) const;
  // Writes every attribute of the field.
  void SetValueOf(TFigureField Field, const std::string& Text);
  void SetValueOf(TFigureField Field, TTextPool::TId Text);
  enum TSculptText { stFlavor, stTip, stTip2 };
  // The figure's own text; when empty, that of the registered figure its sculpt
  // reference names, by the same rule (with a bound on the number of hops).
  std::string SculptText(TSculptText Which) const;
  std::uint32_t HighlightColour(bool Background) const;
  // Copies the game-neutral fields into Target.
  void CopyInto(TFigure& Target) const;

  // The figure's texts live in its layout's pool; it keeps their numbers.
  using TTextId = TTextPool::TId;
  const std::string& TextOf(TTextId Id) const { return FTexts->Text(Id); }
  TTextId Keep(std::string_view Text) { return FTexts->Intern(Text); }
  TTextId KeepNumber(std::int64_t Number) { return FTexts->InternNumber(Number); }

  IGame* FGame;
  std::shared_ptr<const TFigureLayout> FLayout;
  TTextPool* FTexts;    // the layout's, which it keeps alive
  TFigureStore FStore;  // the attribute values, the dial and each click's abilities
  IExpansionPtr FExpansion;
  IMountPtr FMount;
  // The sculpt's figures are kept as numbers of texts until the list is first asked for:
  // a list of its own for every sculpt of a large database would hold more than all the
  // figures' texts, and most are never read.
  mutable std::vector<TTextId> FSculptNums;
  mutable IStringListPtr FSculptFigures;
  // What few figures have, made when first written: the figures' own memory is most of what a
  // large database holds.
  struct TRareParts {
    IStringListPtr Virtuals;
    std::weak_ptr<IFigure> BaseFigure;  // weak: the base owns its virtuals
    std::array<int32_t, 5> LevelPoints{};
  };
  TRareParts& Rare();
  std::unique_ptr<TRareParts> FRare;
  TIndexSet FFactions;
  TAbilitySet FFixedAbilities;
  TAbilitySet FAllAbilities;
  TAbilitySet FShownAbilities;
  std::unique_ptr<std::string> FSearchText;  // made when a name is first looked for
  int32_t FArc = 0;
  int32_t FRange = 0;
  int32_t FRank = 0;
  int32_t FRangedTargets = 0;
  TTextId FFactionText = TTextPool::EmptyId;
  TTextId FFlavor = TTextPool::EmptyId;
  TTextId FKeywords = TTextPool::EmptyId;
  TTextId FSculptRef = TTextPool::EmptyId;
  TTextId FTip = TTextPool::EmptyId;
  TTextId FTip2 = TTextPool::EmptyId;
  bool FVirtual = false;
  bool FPlayerAdded = false;
};
