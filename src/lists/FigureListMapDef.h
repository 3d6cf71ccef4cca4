#pragma once
// The rows a pane shows of one figure list: the visible columns, the figures
// that pass the filters, optionally one row per sculpt, in the order of a chain
// of sort keys. Every filter, the columns and the sort keys are stored in the
// map's settings section the moment they change and restored at creation.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CollectionUtils.h"
#include "core/Interfaces.h"
#include "core/ListenerDef.h"
#include "core/TextHelpers.h"
#include "game/AbilitySets.h"

class TFigList;
class IFigure;
using IFigurePtr = std::shared_ptr<IFigure>;

// The text of one cell. A number the map computes is held inline; any other
// text is a view of the figure's own value, valid while the figure lives and
// that value is not changed. Copies stay valid on their own.
class TCellText {
 public:
  TCellText() = default;
  explicit TCellText(const std::string& Value) : FValue(&Value) {}
  explicit TCellText(long long Number);

  std::string_view View() const { return FValue ? std::string_view(*FValue) : Inline(); }
  operator std::string_view() const { return View(); }
  std::string Str() const { return std::string(View()); }
  bool Empty() const { return View().empty(); }
  friend bool operator==(const TCellText& A, std::string_view B) { return A.View() == B; }

 private:
  std::string_view Inline() const { return std::string_view(FDigits, FLength); }
  const std::string* FValue = nullptr;
  char FDigits[24] = {};
  unsigned char FLength = 0;
};

// The numeric filter of one attribute.
struct TNumFilter {
  int AttributeIndex = 0;
  bool Enabled = false;
  char Comparator = '=';  // '<', '=' or '>'
  std::int32_t Value = 0;
  std::string Section;
};

// True when the filter is off, or Text is a number (rounded half to even to a
// whole number) that compares with the filter's value as its comparator says.
bool NumFilterMatches(const TNumFilter& Filter, std::string_view Text);

class TFigureListMap : public TObject {
 public:
  // Reads the section's settings and builds the rows. The list must outlive
  // the map; the map follows the list's changes until it is destroyed.
  TFigureListMap(TFigList& List, const std::string& Section, bool CountsShown);
  ~TFigureListMap() override;
  TFigureListMap(const TFigureListMap&) = delete;
  TFigureListMap& operator=(const TFigureListMap&) = delete;

  // Notified after every rebuild of the rows, and when the columns change; the
  // sender is the map.
  const IListenerManagerPtr& GetRowListeners() const { return FRowListeners; }
  const IListenerManagerPtr& GetColumnListeners() const { return FColumnListeners; }

  // Setters rebuild at once unless a bracket is open; the closing EndUpdate
  // rebuilds when a setter or a change of the list came while it was open, and
  // otherwise only notifies the row listeners: the rows are still those of the
  // last rebuild.
  void BeginUpdate();
  void EndUpdate();
  void Rebuild();
  // How often the rows were built from every figure; a change the rows followed (a + key, a
  // narrower name mask) adds nothing.
  unsigned RebuildCount() const { return FRebuildCount; }

  // Rows.
  int Count() const { return static_cast<int>(FRowPositions.size()); }
  // Null outside 0..Count() - 1.
  IFigurePtr FigureAt(int Row) const;
  // The row showing the figure with this number, -1 when no row does.
  int RowOf(const std::string& Num) const;

  // Columns: attribute indices in display order.
  int ColumnCount() const { return FColumns->Count(); }
  int ColumnAt(int Position) const { return FColumns->GetInteger(Position); }
  // A copy of the column list, to be changed and handed back to SetColumns.
  IIntListPtr CopyColumns() const;

  TCellText ValueText(const IFigure& Figure, int Attribute) const;
  // The number a figure counts with: a trade list's map counts the
  // inventory's pieces; any other map its own list's number.
  int CountFor(const IFigure& Figure) const;
  // Points times CountFor, over the rows.
  std::int64_t TotalPoints() const;
  // Sums over the rows; without the rows of virtual figures when SkipVirtual is on (an
  // inventory gives them their actual figure's count).
  struct TRowTotals {
    long long Count = 0;         // CountFor
    long long Points = 0;        // points times CountFor
    long long FigurePoints = 0;  // points, once per row
    long long Offered = 0;       // the list's negative numbers, as the trade column shows them
    long long Wanted = 0;        // the list's positive numbers, as the want column shows them
  };
  TRowTotals RowTotals(bool SkipVirtual) const;
  // The attribute of the first sort key, 0 when there is none.
  int PrimarySortAttribute() const;
  // A count column applies where counts are shown, trade and want columns in
  // trade lists, any other column unless the descriptor hides it.
  bool AttributeApplies(int Attribute) const;

  TFigList& GetList() const { return FList; }
  const std::string& GetSection() const { return FSection; }
  bool IsTradeList() const { return FIsTradeList; }
  bool GetCountsShown() const { return FCountsShown; }

  const std::string& GetNameMask() const { return FNameMask; }
  void SetNameMask(const std::string& Text);
  const TIndexSet& GetFactionSet() const { return FFactionSet; }
  void SetFactionSet(const TIndexSet& Set);
  const TIndexSet& GetRankSet() const { return FRankSet; }
  void SetRankSet(const TIndexSet& Set);
  const TIndexSet& GetExpansionSet() const { return FExpansionSet; }
  void SetExpansionSet(const TIndexSet& Set);
  const TIndexSet& GetMountSet() const { return FMountSet; }
  void SetMountSet(const TIndexSet& Set);
  TAbilitySet GetIncludeAbilities() const { return FIncludeAbilities; }
  void SetIncludeAbilities(TAbilitySet Set);
  TAbilitySet GetExcludeAbilities() const { return FExcludeAbilities; }
  void SetExcludeAbilities(TAbilitySet Set);
  bool GetShowVirtual() const { return FShowVirtual; }
  void SetShowVirtual(bool On);
  bool GetGroupBySculpt() const { return FGroupBySculpt; }
  void SetGroupBySculpt(bool On);
  // Keeps only the figures wanted or offered in the trade list.
  bool GetMyTrades() const { return FMyTrades; }
  void SetMyTrades(bool On);
  // Keeps only the figures the current inventory lacks.
  bool GetMissingOnly() const { return FMissingOnly; }
  void SetMissingOnly(bool On);

  const TNumFilter& GetNumFilter(int Attribute) const;
  bool GetNumFilterEnabled(int Attribute) const { return GetNumFilter(Attribute).Enabled; }
  char GetNumFilterComparator(int Attribute) const { return GetNumFilter(Attribute).Comparator; }
  std::int32_t GetNumFilterValue(int Attribute) const { return GetNumFilter(Attribute).Value; }
  void SetNumFilterEnabled(int Attribute, bool On);
  void SetNumFilterComparator(int Attribute, char Comparator);
  void SetNumFilterValue(int Attribute, std::int32_t Value);
  // The defaults in memory (the stored settings stay), then a rebuild.
  void ResetNumFilter(int Attribute);

  // Nothing happens when the text form of Columns equals the current one.
  void SetColumns(const IIntList& Columns);

  // A header click: the first key's direction flips when it is Attribute's,
  // otherwise Attribute's key moves first, ascending.
  void ToggleSort(int Attribute);
  struct TSortKey {
    int Attribute = 0;
    std::string Direction;  // "a" or "d"
  };
  const std::vector<TSortKey>& GetSortKeys() const { return FSortKeys; }
  // The stored text of the sort keys.
  std::string SortKeysText() const;

 private:
  // The filters of one rebuild, and the row order by the sort keys.
  class TFilterPass;
  class TRowOrder;
  struct TFullOrder;

  void ReadSettings();
  void LoadColumns();
  // Whether the rows may follow a change of some figures, or a narrower name
  // mask, without a rebuild: only when every other row keeps its place and its
  // cells, and the order of the rows is strict, so that where a row goes is
  // one place whatever the order the rows were sorted in.
  bool RowsCanFollow() const;
  // The rows after the numbers of the figures at Positions changed: each
  // leaves its row and enters at its place again when the filters keep it.
  void FollowChange(const std::vector<int>& Positions);
  // The rows after the name mask became one that keeps fewer figures: the
  // rows that no longer pass go, the others keep their order.
  void NarrowRows();
  // The rows of the kept positions (in ascending order) in the order of the sort keys.
  void SortRows(std::vector<int> Kept);
  // The rows in the order of new sort keys, the same figures kept.
  void Resort();
  // The full order for the current keys, index and values, made when Rows of the figures
  // are to be sorted and they are a good share of all; null when there is none to use.
  const TFullOrder* FullOrder(size_t Rows);
  // The kept positions (in ascending order) in the order of the full order, with the
  // deciding keys Sort would give them.
  std::vector<int> PickInOrder(const TFullOrder& Order, const std::vector<int>& Kept);
  // A kept figure's share of its sculpt's count.
  int SculptShare(const IFigure& Figure, int Count) const;
  // The place of the sculpt count in the chain of sort keys; past its end when absent.
  size_t SculptCountKey() const;
  TNumFilter DefaultNumFilter(int Attribute) const;
  void WriteSetting(std::string_view Key, std::string_view Value) const;
  void WriteNumFilter(int Attribute) const;
  TNumFilter& NumFilter(int Attribute);
  int SculptCountOf(const IFigure& Figure) const;
  const TFigList& CountList() const;

  IListenerManagerPtr FColumnListeners;
  IListenerManagerPtr FRowListeners;
  IIntListPtr FColumns;
  std::string FSection;
  TIndexSet FExpansionSet;
  TIndexSet FFactionSet;
  bool FGroupBySculpt = false;
  // The figures of the index of generation FRowsGeneration, held so that the rows keep their
  // figures until they are built again, whatever happens to the index.
  std::shared_ptr<const std::vector<IFigurePtr>> FRowFigures;
  // The position of each row's figure in the figure index of generation FRowsGeneration.
  std::vector<int> FRowPositions;
  unsigned FRowsGeneration = 0;
  // How many leading sort keys tell every two rows apart; -1 when two rows compare equal
  // on every key.
  int FDecidingKeys = -1;
  std::unique_ptr<TFullOrder> FFullOrder;
  // What each kept figure adds to its sculpt's count, by position; 0 for the others.
  std::vector<int> FSculptShares;
  TIndexSet FMountSet;
  bool FMyTrades = false;
  bool FMissingOnly = false;
  std::string FNameMask;
  std::vector<TNumFilter> FNumFilters;
  // The kind of every attribute, looked up once.
  std::vector<int> FKinds;
  TIndexSet FRankSet;
  // What RowTotals reads of each figure, by position in the figure index of generation
  // FFigureFactsGeneration, read when first needed: a figure's points and whether it is
  // virtual are fixed once the figure database is loaded, and reading them here spares a
  // walk through every row's figure after each change of the rows.
  struct TFigureFacts {
    int Points = 0;
    signed char Virtual = -1;  // -1 until read
  };
  mutable std::vector<TFigureFacts> FFigureFacts;
  mutable unsigned FFigureFactsGeneration = 0;
  // Summed numbers of the kept figures per sculpt, by the sculpt figure's position.
  std::vector<int> FSculptCounts;
  bool FCountsShown = false;
  bool FIsTradeList = false;
  bool FShowVirtual = false;
  std::vector<TSortKey> FSortKeys;
  TAbilitySet FIncludeAbilities;
  TAbilitySet FExcludeAbilities;
  int FUpdateCount = 0;
  unsigned FRebuildCount = 0;
  // A rebuild was asked for while a bracket was open.
  bool FRebuildHeld = false;
  TFigList& FList;
  // Removes itself even if the list went first.
  TListenerLink FListLink;
  // The inventory's listeners while the missing filter is on and the map shows another list:
  // a figure added to the inventory leaves the rows at once.
  void FollowInventory(bool On);
  TListenerLink FInventoryLink;
};
