#include "lists/FigureListMapDef.h"

#include <algorithm>
#include <charconv>

#include "core/config.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "game/TextParsing.h"
#include "lists/FigureFilterFacts.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListFile.h"
#include "lists/FigureListMapOrder.h"
#include "lists/ListKinds.h"
#include "lists/SetCompletion.h"
#include "lists/SettingSwitch.h"

namespace {

const char* BoolText(bool On) { return On ? "-1" : "0"; }

bool CompareWithFilter(const TNumFilter& Filter, long long Value) {
  switch (Filter.Comparator) {
    case '<':
      return Value < Filter.Value;
    case '=':
      return Value == Filter.Value;
    case '>':
      return Value > Filter.Value;
    default:
      return false;
  }
}

}  // namespace

TCellText::TCellText(long long Number) {
  auto Result = std::to_chars(FDigits, FDigits + sizeof FDigits, Number);
  FLength = static_cast<unsigned char>(Result.ptr - FDigits);
}

bool NumFilterMatches(const TNumFilter& Filter, std::string_view Text) {
  if (!Filter.Enabled) return true;
  if (Text.empty()) return false;
  long long Value = 0;
  return ParseFilterNumber(Text, Value) && CompareWithFilter(Filter, Value);
}

// The filters of one rebuild, with what they need looked up once. They read the figures'
// facts from the shared tables; only the name mask reads a figure.
class TFigureListMap::TFilterPass {
 public:
  explicit TFilterPass(const TFigureListMap& Map)
      : FMap(Map),
        FFacts(FilterFacts(FigureIndex())),
        FCounts(Map.CountList().CountsByPosition()),
        FNumbers(Map.FList.CountsByPosition()),
        FNameMask(LowerAscii(Map.FNameMask)) {
    for (const TNumFilter& Filter : Map.FNumFilters) {
      const int Kind = Map.FKinds[Filter.AttributeIndex];
      if (Filter.Enabled && Kind != akSculpt && Kind != akSculptCount) FFilters.push_back(&Filter);
    }
    for (const TNumFilter* Filter : FFilters) {
      const int Kind = Map.FKinds[Filter->AttributeIndex];
      FValues.push_back(Kind == akCount || Kind == akTrade || Kind == akWant
                            ? nullptr
                            : &FilterNumbers(FigureIndex(), Filter->AttributeIndex));
    }
    FFactionsPass.reserve(FFacts.FactionSets.size());
    for (const TIndexSet& Set : FFacts.FactionSets)
      FFactionsPass.push_back((Set & Map.FFactionSet).any());
    if (Map.FMyTrades)
      FTrades = &(Map.FIsTradeList ? Map.FList : static_cast<const TFigList&>(GetGame().GetTrade()))
                     .CountsByPosition();
    if (Map.FMissingOnly) FInventory = &GetGame().GetInventory().CountsByPosition();
    if (!FNameMask.empty()) FTexts = &SearchTexts(FigureIndex());
  }

  bool Keeps(int Position) const {
    const TFilterFacts& Facts = FFacts.Facts[static_cast<size_t>(Position)];
    if (!FMap.FShowVirtual && Facts.Virtual) return false;
    if (!In(FMap.FRankSet, Facts.Rank)) return false;
    if (!FFactionsPass[Facts.FactionSet]) return false;
    if ((FMap.FIncludeAbilities & Facts.Shown) != FMap.FIncludeAbilities) return false;
    if (!(FMap.FExcludeAbilities & Facts.Shown).Empty()) return false;
    if (!In(FMap.FExpansionSet, Facts.Expansion)) return false;
    if (!In(FMap.FMountSet, Facts.Mount)) return false;
    for (size_t F = 0; F < FFilters.size(); ++F)
      if (!Passes(*FFilters[F], FValues[F], Position)) return false;
    if (FTrades && (*FTrades)[static_cast<size_t>(Position)] == 0) return false;
    if (FInventory && HeldCountAt(*FInventory, Position) > 0) return false;
    if (FTexts && FTexts->At(Position).find(FNameMask) == std::string_view::npos) return false;
    return true;
  }

  int CountAt(int Position) const { return FCounts[static_cast<size_t>(Position)]; }
  // SculptShare of the figure at a kept position, read from the facts.
  int ShareAt(int Position) const {
    return FFacts.Facts[static_cast<size_t>(Position)].Virtual ? 0 : CountAt(Position);
  }

 private:
  static bool In(const TIndexSet& Set, int Index) {
    return Index >= 0 && Index < static_cast<int>(Set.size()) && Set.test(Index);
  }

  // Numbers the map computes are compared as they are; their text would read
  // back as the same whole number.
  bool Passes(const TNumFilter& Filter, const std::vector<long long>* Values, int Position) const {
    switch (FMap.FKinds[Filter.AttributeIndex]) {
      case akCount:
        return CompareWithFilter(Filter, CountAt(Position));
      case akTrade:
        return CompareWithFilter(Filter, std::max(0, -FNumbers[static_cast<size_t>(Position)]));
      case akWant:
        return CompareWithFilter(Filter, std::max(0, FNumbers[static_cast<size_t>(Position)]));
      default: {
        const long long Value = (*Values)[static_cast<size_t>(Position)];
        return Value != NoNumber && CompareWithFilter(Filter, Value);
      }
    }
  }

  const TFigureListMap& FMap;
  const TFilterFactTable& FFacts;
  // The numbers CountFor gives, and the map's own list's, by position.
  const std::vector<int>& FCounts;
  const std::vector<int>& FNumbers;
  std::string FNameMask;
  std::vector<const TNumFilter*> FFilters;
  // The figures' numbers for each of FFilters; null where the map computes them.
  std::vector<const std::vector<long long>*> FValues;
  // Whether each of the figures' faction sets meets the map's.
  std::vector<char> FFactionsPass;
  const std::vector<int>* FTrades = nullptr;
  const std::vector<int>* FInventory = nullptr;
  const TSearchTexts* FTexts = nullptr;  // with a name mask
};

TFigureListMap::TFigureListMap(TFigList& List, const std::string& Section, bool CountsShown)
    : FColumnListeners(NewListenerManager(this)),
      FRowListeners(NewListenerManager(this)),
      FColumns(NewIntList()),
      FSection(Section),
      FCountsShown(CountsShown),
      FIsTradeList(dynamic_cast<TFigListTrade*>(&List) != nullptr),
      FList(List) {
  IGame& Game = GetGame();
  const int Attributes = Game.GetAttributeCount();
  for (int A = 0; A < Attributes; ++A) FKinds.push_back(Game.GetAttribute(A)->GetKind());
  for (int A = 0; A < Attributes; ++A) FNumFilters.push_back(DefaultNumFilter(A));
  FListLink = TListenerLink(List.GetListeners(), [this](TObject*) {
    if (FFullOrder && FFullOrder->ReadsList) FFullOrder.reset();
    if (const std::vector<int>* Changed = FList.GetChangedPositions())
      FollowChange(*Changed);
    else
      Rebuild();
  });
  for (int A = 0; A < Attributes; ++A) FSortKeys.push_back({A, "a"});
  LoadColumns();
  ReadSettings();
  Rebuild();
}

TFigureListMap::~TFigureListMap() = default;

void TFigureListMap::FollowInventory(bool On) {
  if (!On) {
    FInventoryLink.Reset();
    return;
  }
  TFigList& Inventory = GetGame().GetInventory();
  if (FInventoryLink.IsLinked() || &Inventory == &FList) return;
  FInventoryLink = TListenerLink(Inventory.GetListeners(), [this, &Inventory](TObject*) {
    if (const std::vector<int>* Changed = Inventory.GetChangedPositions())
      FollowChange(*Changed);
    else
      Rebuild();
  });
}

TNumFilter TFigureListMap::DefaultNumFilter(int Attribute) const {
  TNumFilter Filter;
  Filter.AttributeIndex = Attribute;
  Filter.Section = FSection;
  // Inventories and armies list only the figures they hold; so do the maps of other
  // sections (the report wizard's).
  const TListKindRow* Kind = FindListKindOfSection(FSection);
  if (FKinds[Attribute] == akCount && (!Kind || Kind->HeldOnly)) {
    Filter.Enabled = true;
    Filter.Comparator = '>';
  }
  return Filter;
}

void TFigureListMap::ReadSettings() {
  IGame& Game = GetGame();
  auto Config = GetConfig();
  auto Read = [&](std::string_view Key) { return Config->ReadString(FSection, Key); };
  FFactionSet = IndexSetFromText(Read("factionmask"), Game.GetFactionCount());
  FRankSet = IndexSetFromText(Read("rankmask"), Game.GetRankCount());
  FExpansionSet = IndexSetFromText(Read("expansionmask"), Game.GetExpansionCount());
  FMountSet = IndexSetFromText(Read("mountedmask"), Game.GetMountCount());

  auto Items = NewStringList();
  Items->SetCommaText(Read("sortkeys"));
  if (Items->Count() > 0) {
    FSortKeys.clear();
    auto Parts = NewStringList();
    for (int I = 0; I < Items->Count(); ++I) {
      Parts->SetCommaText(Items->GetString(I));
      if (Parts->Count() == 2)
        FSortKeys.push_back({DecimalOrZero(Parts->GetString(0)), Parts->GetString(1)});
    }
  }

  FNameMask = Read("namemaskstring");
  FIncludeAbilities = AbilitySetFromText(Read("statmask"));
  FExcludeAbilities = AbilitySetFromText(Read("statmaskexcluded"));
  FShowVirtual = ReadSettingBool(Read("showvirtual"));
  FGroupBySculpt = ReadSettingBool(Read("group"));
  FMyTrades = ReadSettingBool(Read("mytrades"));
  FMissingOnly = ReadSettingBool(Read("missingonly"));
  if (FMissingOnly) FollowInventory(true);

  for (TNumFilter& Filter : FNumFilters) {
    const std::string& Xml = Game.GetAttribute(Filter.AttributeIndex)->GetXml();
    const std::string Enabled = Read(Xml + "enabled");
    const std::string Comparator = Read(Xml + "comparator");
    const std::string Value = Read(Xml + "value");
    if (!Enabled.empty()) Filter.Enabled = ReadSettingBool(Enabled);
    if (!Comparator.empty()) Filter.Comparator = Comparator[0];
    if (!Value.empty()) Filter.Value = DecimalOrZero(Value);
  }
}

void TFigureListMap::LoadColumns() {
  const int Attributes = static_cast<int>(FKinds.size());
  FColumns = NewIntList();
  FColumns->SetText(GetConfig()->ReadString(FSection, "columns"));
  for (int I = FColumns->Count() - 1; I >= 0; --I) {
    const int A = FColumns->GetInteger(I);
    if (A < 0 || A >= Attributes || !AttributeApplies(A)) FColumns->Delete(I);
  }
  if (FColumns->Count() == 0)
    for (int A = 0; A < Attributes; ++A)
      if (AttributeApplies(A)) FColumns->Add(A);
}

void TFigureListMap::WriteSetting(std::string_view Key, std::string_view Value) const {
  GetConfig()->WriteString(FSection, Key, Value);
}

void TFigureListMap::BeginUpdate() { ++FUpdateCount; }

void TFigureListMap::EndUpdate() {
  if (--FUpdateCount > 0) return;
  if (FRebuildHeld)
    Rebuild();
  else
    FRowListeners->Notify();
}

void TFigureListMap::Rebuild() {
  if (FUpdateCount > 0) {
    FRebuildHeld = true;
    return;
  }
  FRebuildHeld = false;
  ++FRebuildCount;
  const TFigureIndex& Index = FigureIndex();
  const int Positions = Index.Count();
  const TFilterPass Filters(*this);
  FSculptCounts.assign(static_cast<size_t>(Positions), 0);
  FSculptShares.assign(static_cast<size_t>(Positions), 0);
  std::vector<unsigned char> SculptSeen(static_cast<size_t>(Positions), 0);
  std::vector<int> Kept;
  for (int P = 0; P < Positions; ++P) {
    const IFigurePtr& Figure = Index.FigureAt(P);
    if (!Figure || !Filters.Keeps(P)) continue;
    const int Sculpt = Index.SculptPositionAt(P);
    const bool First = !SculptSeen[Sculpt];
    SculptSeen[Sculpt] = 1;
    FSculptShares[P] = Filters.ShareAt(P);
    FSculptCounts[Sculpt] += FSculptShares[P];
    if (!FGroupBySculpt || First) Kept.push_back(P);
  }

  if (IAttributePtr SculptCount = GetGame().FindAttributeByKind(akSculptCount)) {
    const TNumFilter& Filter = FNumFilters[SculptCount->GetIndex()];
    if (Filter.Enabled)
      std::erase_if(Kept, [&](int P) {
        return !CompareWithFilter(Filter, FSculptCounts[Index.SculptPositionAt(P)]);
      });
  }

  SortRows(std::move(Kept));
}

void TFigureListMap::SortRows(std::vector<int> Kept) {
  const TFigureIndex& Index = FigureIndex();
  if (const TFullOrder* Order = FullOrder(Kept.size()))
    Kept = PickInOrder(*Order, Kept);
  else
    FDecidingKeys = TRowOrder(*this, Index, Kept).Sort();
  FRowFigures = Index.Figures();
  FRowPositions = std::move(Kept);
  FRowsGeneration = Index.Generation();
  FRowListeners->Notify();
}

namespace {

// How far a full order whose first Deciding keys tell every figure apart stays right: while
// the figures stay (Figures), or only until the map's own list next changes (Lists: a count,
// trade or want key of the map's own list decides), or not at all (None: a sculpt count, which
// follows the rows, or a trade list's count of the inventory decides).
enum class TOrderLife { None, Lists, Figures };

TOrderLife OrderLife(const std::vector<TFigureListMap::TSortKey>& Keys,
                     const std::vector<int>& Kinds, int Deciding, bool TradeList) {
  if (Deciding < 0) return TOrderLife::None;
  TOrderLife Life = TOrderLife::Figures;
  for (int K = 0; K < Deciding; ++K) {
    const int A = Keys[static_cast<size_t>(K)].Attribute;
    if (A < 0 || A >= static_cast<int>(Kinds.size())) return TOrderLife::None;
    const int Kind = Kinds[A];
    if (Kind == akSculptCount || (Kind == akCount && TradeList)) return TOrderLife::None;
    if (Kind == akCount || Kind == akTrade || Kind == akWant) Life = TOrderLife::Lists;
  }
  return Life;
}

}  // namespace

// A sort of every figure costs at most four times that of a quarter of them; below that the
// rows are sorted on their own.
const TFigureListMap::TFullOrder* TFigureListMap::FullOrder(size_t Rows) {
  const TFigureIndex& Index = FigureIndex();
  const std::string Keys = SortKeysText();
  TFullOrder* Order = FFullOrder.get();
  if (Order && Order->Generation == Index.Generation() &&
      Order->ValuesGeneration == Index.ValuesGeneration() && Order->Keys == Keys)
    return Order->Usable ? Order : nullptr;
  if (Rows * 4 < static_cast<size_t>(Index.Count()) || FSortKeys.size() > 255) return nullptr;
  if (!Order) {
    FFullOrder = std::make_unique<TFullOrder>();
    Order = FFullOrder.get();
  }
  Order->Generation = Index.Generation();
  Order->ValuesGeneration = Index.ValuesGeneration();
  Order->Keys = Keys;
  Order->Positions.clear();
  for (int P = 0; P < Index.Count(); ++P)
    if (Index.FigureAt(P)) Order->Positions.push_back(P);
  // Between two figures or more the first key always takes part in deciding, so a first key
  // that no full order can follow (a trade list's count of the inventory, say, as the trade
  // pane sorts at every start) spares the sort of every figure.
  const bool FirstKeyRulesOut = Order->Positions.size() >= 2 && !FSortKeys.empty() &&
                                OrderLife(FSortKeys, FKinds, 1, FIsTradeList) == TOrderLife::None;
  const int Deciding =
      FirstKeyRulesOut ? -1 : TRowOrder(*this, Index, Order->Positions).Sort(&Order->Separators);
  const TOrderLife Life = OrderLife(FSortKeys, FKinds, Deciding, FIsTradeList);
  Order->Usable = Life != TOrderLife::None;
  Order->ReadsList = Life == TOrderLife::Lists;
  if (!Order->Usable) {
    // Only the stamps are kept: the same keys are not tried again.
    Order->Positions = {};
    Order->Separators = {};
    return nullptr;
  }
  return Order;
}

std::vector<int> TFigureListMap::PickInOrder(const TFullOrder& Order,
                                             const std::vector<int>& Kept) {
  std::vector<unsigned char> Marked(static_cast<size_t>(FigureIndex().Count()), 0);
  for (int P : Kept) Marked[static_cast<size_t>(P)] = 1;
  std::vector<int> Picked;
  Picked.reserve(Kept.size());
  int Deciding = 0;
  int Least = 0;
  for (size_t I = 0; I < Order.Positions.size(); ++I) {
    Least = std::min<int>(Least, Order.Separators[I]);
    const int P = Order.Positions[I];
    if (!Marked[static_cast<size_t>(P)]) continue;
    if (!Picked.empty()) Deciding = std::max(Deciding, Least + 1);
    Picked.push_back(P);
    Least = 255;
  }
  FDecidingKeys = Deciding;
  return Picked;
}

// The filters keep the same figures whatever the order: only the order is made again, from
// the kept positions in the order a rebuild hands them to the sort, so that rows the keys
// cannot tell apart come out as a rebuild puts them.
void TFigureListMap::Resort() {
  // Inside a bracket the rebuild is held for the closing EndUpdate.
  if (FUpdateCount > 0 || FRowsGeneration != FigureIndex().Generation()) {
    Rebuild();
    return;
  }
  // Rows that stand in strict order by the old keys need only a stable sort on the new first
  // key; so does the full order, when there is one, and then the rows are picked from it.
  if (FFullOrder && FFullOrder->Usable && FFullOrder->Generation == FRowsGeneration &&
      FFullOrder->ValuesGeneration == FigureIndex().ValuesGeneration()) {
    TFullOrder& Full = *FFullOrder;
    int Deciding = -1;
    std::vector<unsigned char> Separators;
    const std::vector<int> Order =
        TRowOrder(*this, FigureIndex(), Full.Positions).OrderByFirstKey(Deciding, &Separators);
    Full.Keys = SortKeysText();
    const TOrderLife Life = OrderLife(FSortKeys, FKinds, Deciding, FIsTradeList);
    Full.Usable = !Order.empty() && Life != TOrderLife::None;
    Full.ReadsList = Life == TOrderLife::Lists;
    if (Full.Usable) {
      std::vector<int> Positions(Order.size());
      for (size_t I = 0; I < Order.size(); ++I) Positions[I] = Full.Positions[Order[I]];
      Full.Positions.swap(Positions);
      Full.Separators.swap(Separators);
      // Picked from the full order, the rows need no order of their own.
      SortRows(FRowPositions);
      return;
    }
    // The keys are tried afresh when the rows are next sorted.
    FFullOrder.reset();
  }
  std::vector<int> Positions = FRowPositions;
  int Deciding = -1;
  const std::vector<int> Order =
      TRowOrder(*this, FigureIndex(), Positions).OrderByFirstKey(Deciding);
  if (!Order.empty() || FRowPositions.empty()) {
    for (size_t R = 0; R < Order.size(); ++R) FRowPositions[R] = Positions[Order[R]];
    FDecidingKeys = Deciding;
    FRowListeners->Notify();
    return;
  }
  std::sort(Positions.begin(), Positions.end());
  SortRows(std::move(Positions));
}

int TFigureListMap::SculptShare(const IFigure& Figure, int Count) const {
  return Figure.IsVirtual() ? 0 : Count;
}

size_t TFigureListMap::SculptCountKey() const {
  const IAttributePtr SculptCount = GetGame().FindAttributeByKind(akSculptCount);
  size_t Key = 0;
  while (Key < FSortKeys.size() &&
         (!SculptCount || FSortKeys[Key].Attribute != SculptCount->GetIndex()))
    ++Key;
  return Key;
}

// A sculpt's count is the sum over its kept figures: a change of one figure changes the
// count of the others of its sculpt, which moves them where that count filters the rows or
// tells rows apart in the sort.
bool TFigureListMap::RowsCanFollow() const {
  if (FUpdateCount > 0 || FDecidingKeys < 0 || FGroupBySculpt) return false;
  if (FRowsGeneration != FigureIndex().Generation()) return false;
  if (IAttributePtr SculptCount = GetGame().FindAttributeByKind(akSculptCount))
    if (FNumFilters[SculptCount->GetIndex()].Enabled) return false;
  return SculptCountKey() >= static_cast<size_t>(FDecidingKeys);
}

void TFigureListMap::FollowChange(const std::vector<int>& Positions) {
  if (FUpdateCount > 0) {
    FRebuildHeld = true;  // the closing EndUpdate rebuilds
    return;
  }
  if (!RowsCanFollow()) {
    Rebuild();
    return;
  }
  const TFigureIndex& Index = FigureIndex();
  const TFilterPass Filters(*this);
  std::vector<int> Changed = Positions;
  std::sort(Changed.begin(), Changed.end());
  Changed.erase(std::unique(Changed.begin(), Changed.end()), Changed.end());
  for (int P : Changed) {
    const int Sculpt = Index.SculptPositionAt(P);
    FSculptCounts[Sculpt] -= FSculptShares[P];
    FSculptShares[P] = 0;
    auto Row = std::find(FRowPositions.begin(), FRowPositions.end(), P);
    if (Row != FRowPositions.end()) {
      FRowPositions.erase(Row);
    }
    const IFigurePtr& Figure = Index.FigureAt(P);
    if (!Figure || !Filters.Keeps(P)) continue;
    FSculptShares[P] = SculptShare(*Figure, Filters.CountAt(P));
    FSculptCounts[Sculpt] += FSculptShares[P];
    // The first row that comes after the figure; the figure goes before it.
    auto Place =
        std::upper_bound(FRowPositions.begin(), FRowPositions.end(), P, [&](int Moved, int Other) {
          return TRowOrder::ComparePositions(*this, Index, Moved, Other) < 0;
        });
    // A row the keys cannot tell from the figure may stand on either side of it; and a
    // sculpt count that tells them apart may change with the next change of its sculpt.
    const size_t Limit = SculptCountKey();
    const long long At = Place - FRowPositions.begin();
    for (long long Neighbour : {At - 1, At}) {
      if (Neighbour < 0 || Neighbour >= static_cast<long long>(FRowPositions.size())) continue;
      size_t Key = 0;
      if (TRowOrder::ComparePositions(*this, Index, FRowPositions[Neighbour], P, &Key) == 0 ||
          Key >= Limit) {
        Rebuild();
        return;
      }
      FDecidingKeys = std::max(FDecidingKeys, static_cast<int>(Key) + 1);
    }
    FRowPositions.insert(Place, P);
  }
  FRowListeners->Notify();
}

void TFigureListMap::NarrowRows() {
  const TFigureIndex& Index = FigureIndex();
  const std::string Mask = LowerAscii(FNameMask);
  size_t Kept = 0;
  const TSearchTexts& Texts = SearchTexts(Index);
  for (size_t Row = 0; Row < FRowPositions.size(); ++Row) {
    const int P = FRowPositions[Row];
    if (Texts.At(P).find(Mask) == std::string_view::npos) {
      FSculptCounts[Index.SculptPositionAt(P)] -= FSculptShares[P];
      FSculptShares[P] = 0;
      continue;
    }
    FRowPositions[Kept++] = P;
  }
  FRowPositions.resize(Kept);
  FRowListeners->Notify();
}

IFigurePtr TFigureListMap::FigureAt(int Row) const {
  return Row >= 0 && Row < Count() ? (*FRowFigures)[static_cast<size_t>(FRowPositions[Row])]
                                   : nullptr;
}

// A figure has one position and one row at most: the rows' positions are searched, which
// reads no figure.
int TFigureListMap::RowOf(const std::string& Num) const {
  const TFigureIndex& Index = FigureIndex();
  if (FRowsGeneration == Index.Generation()) {
    const int Position = Index.PositionOf(Num);
    if (Position < 0) return -1;
    auto Row = std::find(FRowPositions.begin(), FRowPositions.end(), Position);
    return Row == FRowPositions.end() ? -1 : static_cast<int>(Row - FRowPositions.begin());
  }
  for (int Row = 0; Row < Count(); ++Row)
    if (FigureAt(Row)->GetNum() == Num) return Row;
  return -1;
}

IIntListPtr TFigureListMap::CopyColumns() const {
  IIntListPtr Copy = NewIntList();
  for (int I = 0; I < FColumns->Count(); ++I) Copy->Add(FColumns->GetInteger(I));
  return Copy;
}

const TFigList& TFigureListMap::CountList() const {
  if (FIsTradeList) return GetGame().GetInventory();
  return FList;
}

int TFigureListMap::CountFor(const IFigure& Figure) const {
  return CountList().CountOf(Figure.GetNum());
}

int TFigureListMap::SculptCountOf(const IFigure& Figure) const {
  const TFigureIndex& Index = FigureIndex();
  const int Position = Index.PositionOf(Figure.GetNum());
  if (Position < 0) return 0;
  const int Sculpt = Index.SculptPositionAt(Position);
  return Sculpt < static_cast<int>(FSculptCounts.size()) ? FSculptCounts[Sculpt] : 0;
}

TCellText TFigureListMap::ValueText(const IFigure& Figure, int Attribute) const {
  switch (Attribute >= 0 && Attribute < static_cast<int>(FKinds.size()) ? FKinds[Attribute]
                                                                        : akPlain) {
    case akCount:
      return TCellText(CountFor(Figure));
    case akSculptCount:
      return TCellText(SculptCountOf(Figure));
    case akTrade:
      return TCellText(std::max(0, -FList.CountOf(Figure.GetNum())));
    case akWant:
      return TCellText(std::max(0, FList.CountOf(Figure.GetNum())));
    default:
      return TCellText(Figure.GetValueAt(Attribute));
  }
}

std::int64_t TFigureListMap::TotalPoints() const { return RowTotals(false).Points; }

// Runs after every change of the rows (the status bar shows these sums): the numbers are read by
// the rows' positions, which costs no lookup of a figure number.
TFigureListMap::TRowTotals TFigureListMap::RowTotals(bool SkipVirtual) const {
  TRowTotals Totals;
  const auto Add = [&Totals](int Count, int Number, int Points) {
    Totals.Count += Count;
    Totals.Points += static_cast<long long>(Count) * Points;
    Totals.FigurePoints += Points;
    Totals.Offered += std::max(0, -Number);
    Totals.Wanted += std::max(0, Number);
  };
  const TFigureIndex& Index = FigureIndex();
  if (FRowsGeneration != Index.Generation()) {
    for (int Row = 0; Row < Count(); ++Row)
      if (const IFigurePtr Figure = FigureAt(Row); !SkipVirtual || !Figure->IsVirtual())
        Add(CountFor(*Figure), FList.CountOf(Figure->GetNum()), Figure->GetPoints());
    return Totals;
  }
  if (FFigureFactsGeneration != Index.Generation() || FFigureFacts.empty()) {
    FFigureFacts.assign(static_cast<size_t>(Index.Count()), TFigureFacts());
    FFigureFactsGeneration = Index.Generation();
  }
  const std::vector<int>& Counts = CountList().CountsByPosition();
  const std::vector<int>& Numbers = FList.CountsByPosition();
  for (const int Row : FRowPositions) {
    const auto Position = static_cast<size_t>(Row);
    TFigureFacts& Facts = FFigureFacts[Position];
    if (Facts.Virtual < 0) {
      const IFigure& Figure = *(*FRowFigures)[Position];
      Facts.Points = Figure.GetPoints();
      Facts.Virtual = Figure.IsVirtual() ? 1 : 0;
    }
    if (!SkipVirtual || !Facts.Virtual) Add(Counts[Position], Numbers[Position], Facts.Points);
  }
  return Totals;
}

int TFigureListMap::PrimarySortAttribute() const {
  return FSortKeys.empty() ? 0 : FSortKeys.front().Attribute;
}

bool TFigureListMap::AttributeApplies(int Attribute) const {
  switch (FKinds[Attribute]) {
    case akCount:
      return FCountsShown;
    case akTrade:
    case akWant:
      return FIsTradeList;
    default:
      return !GetGame().GetAttribute(Attribute)->IsHidden();
  }
}

void TFigureListMap::SetNameMask(const std::string& Text) {
  // Every name that holds the new mask holds the old one: no figure comes back.
  const bool Narrower = LowerAscii(Text).find(LowerAscii(FNameMask)) != std::string::npos;
  FNameMask = Text;
  WriteSetting("namemaskstring", Text);
  if (Narrower && RowsCanFollow())
    NarrowRows();
  else
    Rebuild();
}

void TFigureListMap::SetFactionSet(const TIndexSet& Set) {
  FFactionSet = Set;
  WriteSetting("factionmask", IndexSetToText(Set, GetGame().GetFactionCount()));
  Rebuild();
}

void TFigureListMap::SetRankSet(const TIndexSet& Set) {
  FRankSet = Set;
  WriteSetting("rankmask", IndexSetToText(Set, GetGame().GetRankCount()));
  Rebuild();
}

void TFigureListMap::SetExpansionSet(const TIndexSet& Set) {
  FExpansionSet = Set;
  WriteSetting("expansionmask", IndexSetToText(Set, GetGame().GetExpansionCount()));
  Rebuild();
}

void TFigureListMap::SetMountSet(const TIndexSet& Set) {
  FMountSet = Set;
  WriteSetting("mountedmask", IndexSetToText(Set, GetGame().GetMountCount()));
  Rebuild();
}

void TFigureListMap::SetIncludeAbilities(TAbilitySet Set) {
  FIncludeAbilities = Set;
  WriteSetting("statmask", AbilitySetToText(Set));
  Rebuild();
}

void TFigureListMap::SetExcludeAbilities(TAbilitySet Set) {
  FExcludeAbilities = Set;
  WriteSetting("statmaskexcluded", AbilitySetToText(Set));
  Rebuild();
}

void TFigureListMap::SetShowVirtual(bool On) {
  FShowVirtual = On;
  WriteSetting("showvirtual", BoolText(On));
  Rebuild();
}

void TFigureListMap::SetGroupBySculpt(bool On) {
  FGroupBySculpt = On;
  WriteSetting("group", BoolText(On));
  Rebuild();
}

void TFigureListMap::SetMyTrades(bool On) {
  FMyTrades = On;
  WriteSetting("mytrades", BoolText(On));
  Rebuild();
}

void TFigureListMap::SetMissingOnly(bool On) {
  FMissingOnly = On;
  FollowInventory(On);
  WriteSetting("missingonly", BoolText(On));
  Rebuild();
}

const TNumFilter& TFigureListMap::GetNumFilter(int Attribute) const {
  if (Attribute < 0 || Attribute >= static_cast<int>(FNumFilters.size())) throw EIndexOutOfRange();
  return FNumFilters[Attribute];
}

TNumFilter& TFigureListMap::NumFilter(int Attribute) {
  return const_cast<TNumFilter&>(GetNumFilter(Attribute));
}

void TFigureListMap::SetNumFilterEnabled(int Attribute, bool On) {
  NumFilter(Attribute).Enabled = On;
  WriteSetting(GetGame().GetAttribute(Attribute)->GetXml() + "enabled", BoolText(On));
  Rebuild();
}

void TFigureListMap::SetNumFilterComparator(int Attribute, char Comparator) {
  NumFilter(Attribute).Comparator = Comparator;
  WriteSetting(GetGame().GetAttribute(Attribute)->GetXml() + "comparator",
               std::string(1, Comparator));
  Rebuild();
}

void TFigureListMap::SetNumFilterValue(int Attribute, std::int32_t Value) {
  NumFilter(Attribute).Value = Value;
  WriteSetting(GetGame().GetAttribute(Attribute)->GetXml() + "value", std::to_string(Value));
  Rebuild();
}

void TFigureListMap::ResetNumFilter(int Attribute) {
  NumFilter(Attribute) = DefaultNumFilter(Attribute);
  Rebuild();
}

void TFigureListMap::SetColumns(const IIntList& Columns) {
  if (Columns.GetText() == FColumns->GetText()) return;
  const int Attributes = static_cast<int>(FKinds.size());
  IIntListPtr Applying = NewIntList();
  for (int I = 0; I < Columns.Count(); ++I) {
    const int A = Columns.GetInteger(I);
    if (A >= 0 && A < Attributes && AttributeApplies(A)) Applying->Add(A);
  }
  if (Applying->Count() == 0)
    if (IAttributePtr Number = GetGame().FindAttributeByKind(akNum))
      Applying->Add(Number->GetIndex());
  FColumns = Applying;
  FColumnListeners->Notify();
  WriteSetting("columns", FColumns->GetText());
}

void TFigureListMap::ToggleSort(int Attribute) {
  if (!FSortKeys.empty() && FSortKeys.front().Attribute == Attribute) {
    std::string& Direction = FSortKeys.front().Direction;
    Direction = Direction == "d" ? "a" : "d";
  } else {
    auto Existing = std::find_if(FSortKeys.begin(), FSortKeys.end(),
                                 [&](const TSortKey& Key) { return Key.Attribute == Attribute; });
    if (Existing != FSortKeys.end()) FSortKeys.erase(Existing);
    FSortKeys.insert(FSortKeys.begin(), {Attribute, "a"});
  }
  WriteSetting("sortkeys", SortKeysText());
  Resort();
}

std::string TFigureListMap::SortKeysText() const {
  auto Items = NewStringList();
  for (const TSortKey& Key : FSortKeys)
    Items->Add(std::to_string(Key.Attribute) + "," + Key.Direction);
  return Items->GetCommaText();
}
