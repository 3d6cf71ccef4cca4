#include "lists/FigureListMapOrder.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/QuickSort.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "game/TextParsing.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"

namespace {

char UpperAscii(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

template <class T>
int Sign(T A, T B) {
  return A < B ? -1 : (A > B ? 1 : 0);
}

const std::string& ExpansionSortKey(const IFigure& Figure) {
  static const std::string None;
  IExpansionPtr Expansion = Figure.GetExpansion();
  return Expansion ? Expansion->GetSortKey() : None;
}

// The order of texts as whole numbers: equal texts get equal numbers, and the
// numbers compare as the texts do (byte by byte after folding ASCII letters to
// upper case, when Fold is on). Comparing rows then costs no text comparison.
std::vector<long long> TextOrdinals(const std::vector<std::string_view>& Texts, bool Fold) {
  std::string Arena;
  size_t Size = 0;
  for (std::string_view Text : Texts) Size += Text.size();
  Arena.reserve(Size);
  for (std::string_view Text : Texts)
    for (char C : Text) Arena += Fold ? UpperAscii(C) : C;
  std::vector<std::string_view> Keys;
  Keys.reserve(Texts.size());
  for (size_t I = 0, At = 0; I < Texts.size(); At += Texts[I].size(), ++I)
    Keys.emplace_back(Arena.data() + At, Texts[I].size());
  std::vector<int> Order(Texts.size());
  for (size_t I = 0; I < Order.size(); ++I) Order[I] = static_cast<int>(I);
  std::sort(Order.begin(), Order.end(), [&](int A, int B) { return Keys[A] < Keys[B]; });
  std::vector<long long> Ordinals(Texts.size());
  long long Ordinal = 0;
  for (size_t I = 0; I < Order.size(); ++I) {
    if (I > 0 && Keys[Order[I]] != Keys[Order[I - 1]]) ++Ordinal;
    Ordinals[Order[I]] = Ordinal;
  }
  return Ordinals;
}

// The values the number key compares, for every position of the index: the ordinals of the
// expansions' sort keys, of the numbers without regard to case and of the base figures' numbers,
// and the clicks. They are the same for every map and every rebuild until the index is built
// again (a figure's number, expansion and base are set when it is read), and ordinals taken
// over all positions compare the same as those taken over any rows among them; so every pane
// sorts by number without sorting the numbers again.
struct TNumberKeys {
  const TFigureIndex* Index = nullptr;
  unsigned Generation = 0;
  std::vector<long long> Expansions, Own, Base;
  std::vector<int> Clicks;
};

const TNumberKeys& NumberKeys(const TFigureIndex& Index) {
  static TNumberKeys Keys;
  if (Keys.Index == &Index && Keys.Generation == Index.Generation()) return Keys;
  const int Positions = Index.Count();
  std::vector<std::string_view> Expansions, Own, Base;
  Keys.Clicks.assign(static_cast<size_t>(Positions), 0);
  for (int P = 0; P < Positions; ++P) {
    const IFigurePtr& Figure = Index.FigureAt(P);
    if (!Figure) {
      Expansions.emplace_back();
      Own.emplace_back();
      Base.emplace_back();
      continue;
    }
    Expansions.push_back(ExpansionSortKey(*Figure));
    // The base is a registered figure (or the figure itself): its number outlives the sort.
    Base.push_back(Figure->GetBase()->GetNum());
    Own.push_back(Figure->GetNum());
    Keys.Clicks[static_cast<size_t>(P)] = Figure->GetClickCount();
  }
  Keys.Expansions = TextOrdinals(Expansions, true);
  Keys.Own = TextOrdinals(Own, true);
  Keys.Base = TextOrdinals(Base, false);
  Keys.Index = &Index;
  Keys.Generation = Index.Generation();
  return Keys;
}

// Orders the rows (places in Keys) by their keys, rows of equal keys keeping their order: a
// pass of a counting sort per byte that the keys differ in.
void StableRadixSort(std::vector<int>& Rows, const std::vector<long long>& Keys) {
  if (Rows.size() < 2) return;
  auto [Least, Most] = std::minmax_element(Keys.begin(), Keys.end());
  const unsigned long long Range =
      static_cast<unsigned long long>(*Most) - static_cast<unsigned long long>(*Least);
  const long long Base = *Least;
  std::vector<int> Next(Rows.size());
  for (int Shift = 0; Shift < 64 && (Range >> Shift) != 0; Shift += 8) {
    size_t Starts[257] = {};
    const auto Byte = [&](int Row) {
      return ((static_cast<unsigned long long>(Keys[static_cast<size_t>(Row)]) -
               static_cast<unsigned long long>(Base)) >>
              Shift) &
             0xFF;
    };
    for (int Row : Rows) ++Starts[Byte(Row) + 1];
    for (size_t B = 1; B < 257; ++B) Starts[B] += Starts[B - 1];
    for (int Row : Rows) Next[Starts[Byte(Row)]++] = Row;
    Rows.swap(Next);
  }
}

}  // namespace

// One sort key's values for every row.
struct TFigureListMap::TRowOrder::TKeyColumn {
  enum TType { ctNone, ctAscending, ctNumber, ctNum };
  TType Type = ctNone;
  bool Descending = false;
  // Text ordinals, rank sort keys or numbers; for numbers, expansion sort keys.
  std::vector<long long> Values;
  // Numbers only: own number (without case) and base number (exact) ordinals, clicks.
  std::vector<long long> Own, Base;
  std::vector<int> Clicks;

  int Compare(int X, int Y) const {
    switch (Type) {
      case ctAscending:
        return Sign(Values[X], Values[Y]);
      case ctNumber:
        // Highest first in the ascending direction.
        return Sign(Values[Y], Values[X]);
      case ctNum:
        if (int R = Sign(Values[X], Values[Y])) return R;
        // A figure and its virtual figures share a base: fewer clicks first.
        if (Base[X] != Base[Y]) return Sign(Own[X], Own[Y]);
        return Sign(Clicks[X], Clicks[Y]);
      case ctNone:
        break;
    }
    return 0;
  }
};

TFigureListMap::TRowOrder::TRowOrder(const TFigureListMap& Map, const TFigureIndex& Index,
                                     std::vector<int>& Positions)
    : FMap(Map), FIndex(Index), FPositions(Positions), FColumns(Map.FSortKeys.size()) {}

TFigureListMap::TRowOrder::~TRowOrder() = default;

namespace {

// Whether a key's values come from the figures alone: then they stay as they are while the
// figure index stays, whatever list or filters a map has. The number and release keys are
// read from a table of their own (NumberKeys) already.
bool FromFiguresAlone(int Kind) {
  return Kind != akCount && Kind != akSculptCount && Kind != akTrade && Kind != akWant &&
         Kind != akNum && Kind != akRelease;
}

// The values of such keys for every figure of the index, kept while the index and the figures'
// worked-out values stay (a statistic changes with the stat mode). A sort
// of many rows gathers its values from here instead of reading every row's figure and sorting
// its texts into ordinals again; ordinals among all figures order any of them as ordinals
// among those alone would.
struct TIndexKeyColumns {
  unsigned Generation = 0;
  unsigned ValuesGeneration = 0;
  // The place of each position among the figures, -1 for a position without one.
  std::vector<int> Slots;
  std::vector<int> Figures;
  std::unordered_map<int, std::shared_ptr<const void>> ByAttribute;
};

TIndexKeyColumns& IndexKeyColumns(const TFigureIndex& Index) {
  static TIndexKeyColumns Columns;
  if (Columns.ValuesGeneration != Index.ValuesGeneration()) {
    Columns.ValuesGeneration = Index.ValuesGeneration();
    Columns.ByAttribute.clear();
  }
  if (Columns.Generation != Index.Generation() || Columns.Slots.empty()) {
    Columns.Generation = Index.Generation();
    Columns.ByAttribute.clear();
    Columns.Slots.assign(static_cast<size_t>(Index.Count()), -1);
    Columns.Figures.clear();
    for (int P = 0; P < Index.Count(); ++P)
      if (Index.FigureAt(P)) {
        Columns.Slots[static_cast<size_t>(P)] = static_cast<int>(Columns.Figures.size());
        Columns.Figures.push_back(P);
      }
  }
  return Columns;
}

}  // namespace

TFigureListMap::TRowOrder::TKeyColumn& TFigureListMap::TRowOrder::Column(size_t Key) {
  if (FColumns[Key]) return *FColumns[Key];
  const TSortKey& SortKey = FMap.FSortKeys[Key];
  const int A = SortKey.Attribute;
  const bool Known = A >= 0 && A < static_cast<int>(FMap.FKinds.size());
  // Below a quarter of the figures, reading the rows' own figures costs less.
  if (Known && FromFiguresAlone(FMap.FKinds[A]) &&
      FPositions.size() * 4 >= static_cast<size_t>(FIndex.Count())) {
    TIndexKeyColumns& Kept = IndexKeyColumns(FIndex);
    std::shared_ptr<const void>& Entry = Kept.ByAttribute[A];
    if (!Entry) Entry = std::make_shared<const TKeyColumn>(ReadColumn(A, Kept.Figures));
    const auto& All = *static_cast<const TKeyColumn*>(Entry.get());
    auto Column = std::make_unique<TKeyColumn>();
    Column->Type = All.Type;
    const auto Gather = [&](const auto& From, auto& To) {
      if (From.empty()) return;
      To.reserve(FPositions.size());
      for (int P : FPositions) To.push_back(From[static_cast<size_t>(Kept.Slots[P])]);
    };
    Gather(All.Values, Column->Values);
    Gather(All.Own, Column->Own);
    Gather(All.Base, Column->Base);
    Gather(All.Clicks, Column->Clicks);
    Column->Descending = SortKey.Direction == "d";
    FColumns[Key] = std::move(Column);
    return *FColumns[Key];
  }
  auto Column = std::make_unique<TKeyColumn>(Known ? ReadColumn(A, FPositions) : TKeyColumn());
  Column->Descending = SortKey.Direction == "d";
  FColumns[Key] = std::move(Column);
  return *FColumns[Key];
}

TFigureListMap::TRowOrder::TKeyColumn TFigureListMap::TRowOrder::ReadColumn(
    int A, const std::vector<int>& Positions) const {
  TKeyColumn Result;
  TKeyColumn* Column = &Result;
  const size_t Rows = Positions.size();
  Column->Values.reserve(Rows);
  IGame& Game = GetGame();
  const int Kind = FMap.FKinds[A];
  auto FigureOf = [&](size_t Row) -> const IFigure& { return *FIndex.FigureAt(Positions[Row]); };
  if (Kind == akRelease || Kind == akNum) {
    Column->Type = Kind == akRelease ? TKeyColumn::ctAscending : TKeyColumn::ctNum;
    const TNumberKeys& Keys = NumberKeys(FIndex);
    for (size_t R = 0; R < Rows; ++R) {
      const auto P = static_cast<size_t>(Positions[R]);
      Column->Values.push_back(Keys.Expansions[P]);
      if (Kind != akNum) continue;
      Column->Own.push_back(Keys.Own[P]);
      Column->Base.push_back(Keys.Base[P]);
      Column->Clicks.push_back(Keys.Clicks[P]);
    }
  } else if (Kind == akRank) {
    Column->Type = TKeyColumn::ctAscending;
    for (size_t R = 0; R < Rows; ++R) {
      const int Rank = FigureOf(R).GetRank();
      const bool Known = Rank >= 0 && Rank < Game.GetRankCount();
      Column->Values.push_back(
          Known ? static_cast<unsigned char>(UpperAscii(Game.GetRankSortKey(Rank))) : 0);
    }
  } else if (Kind == akCount || Kind == akTrade || Kind == akWant) {
    // The numbers a list holds, read by position rather than looked up by figure number.
    Column->Type = TKeyColumn::ctNumber;
    const std::vector<int>& Counts =
        (Kind == akCount ? FMap.CountList() : std::as_const(FMap.FList)).CountsByPosition();
    for (size_t R = 0; R < Rows; ++R) {
      const int N = Counts[static_cast<size_t>(Positions[R])];
      Column->Values.push_back(Kind == akCount   ? N
                               : Kind == akTrade ? std::max(0, -N)
                                                 : std::max(0, N));
    }
  } else if (Game.GetAttribute(A)->IsNumeric()) {
    Column->Type = TKeyColumn::ctNumber;
    for (size_t R = 0; R < Rows; ++R)
      Column->Values.push_back(DecimalOrZero(FMap.ValueText(FigureOf(R), A).View()));
  } else {
    Column->Type = TKeyColumn::ctAscending;
    std::vector<TCellText> Cells;
    for (size_t R = 0; R < Rows; ++R) Cells.push_back(FMap.ValueText(FigureOf(R), A));
    std::vector<std::string_view> Texts(Cells.begin(), Cells.end());
    Column->Values = TextOrdinals(Texts, true);
  }
  return Result;
}

int TFigureListMap::TRowOrder::Compare(int X, int Y, size_t* Key) {
  // The quicksort compares its pivot with itself; walking the whole chain for that would
  // read the values of every sort key, which costs more than the rest of the sort.
  if (Key) *Key = FColumns.size();
  if (X == Y) return 0;
  for (size_t K = 0; K < FColumns.size(); ++K) {
    const TKeyColumn& Values = FColumns[K] ? *FColumns[K] : Column(K);
    if (int R = Values.Compare(X, Y)) {
      if (Key) *Key = K;
      return Values.Descending ? -R : R;
    }
  }
  return 0;
}

long long TFigureListMap::TRowOrder::FirstKeyValue(int Row) {
  const TKeyColumn& Values = FColumns[0] ? *FColumns[0] : Column(0);
  long long Value = 0;
  switch (Values.Type) {
    case TKeyColumn::ctAscending:
    case TKeyColumn::ctNum:
      Value = Values.Values[Row];
      break;
    case TKeyColumn::ctNumber:
      Value = -Values.Values[Row];  // highest first
      break;
    case TKeyColumn::ctNone:
      break;
  }
  return Values.Descending ? -Value : Value;
}

// The collections' quicksort, so that rows that compare equal come out in the same order as
// in every other sorted list of the program. The first key's values sit beside the rows, so
// that most comparisons read no other table.
int TFigureListMap::TRowOrder::Sort(std::vector<unsigned char>* Separators) {
  const int Rows = static_cast<int>(FPositions.size());
  if (Rows < 2) return 0;
  struct TEntry {
    long long First;
    int Row;
  };
  std::vector<TEntry> Entries(static_cast<size_t>(Rows));
  for (int R = 0; R < Rows; ++R) Entries[R] = {FColumns.empty() ? 0 : FirstKeyValue(R), R};
  auto Cmp = [&](int I, int J) {
    if (Entries[I].First != Entries[J].First) return Entries[I].First < Entries[J].First ? -1 : 1;
    return Compare(Entries[I].Row, Entries[J].Row);
  };
  auto Swap = [&](int I, int J) { std::swap(Entries[I], Entries[J]); };
  QuickSort(0, Rows - 1, Cmp, Swap);

  int Deciding = FColumns.empty() ? -1 : 0;
  if (Separators) Separators->assign(static_cast<size_t>(Rows), 0);
  for (int R = 1; R < Rows && Deciding >= 0; ++R) {
    size_t Key = 0;
    if (Entries[R - 1].First != Entries[R].First)
      Deciding = std::max(Deciding, 1);
    else if (Compare(Entries[R - 1].Row, Entries[R].Row, &Key) == 0)
      Deciding = -1;
    else
      Deciding = std::max(Deciding, static_cast<int>(Key) + 1);
    if (Separators) (*Separators)[R] = static_cast<unsigned char>(std::min<size_t>(Key, 255));
  }
  std::vector<int> Sorted(static_cast<size_t>(Rows));
  for (int R = 0; R < Rows; ++R) Sorted[R] = FPositions[Entries[R].Row];
  FPositions.swap(Sorted);
  return Deciding;
}

std::vector<int> TFigureListMap::TRowOrder::OrderByFirstKey(
    int& Deciding, std::vector<unsigned char>* Separators) {
  const int Rows = static_cast<int>(FPositions.size());
  std::vector<int> Order(static_cast<size_t>(Rows));
  for (int R = 0; R < Rows; ++R) Order[R] = R;
  if (Separators) Separators->assign(static_cast<size_t>(Rows), 0);
  if (FColumns.empty() || Rows < 2) {
    Deciding = FColumns.empty() && Rows >= 2 ? -1 : 0;
    return FColumns.empty() && Rows >= 2 ? std::vector<int>() : Order;
  }
  // The first key's compare as whole numbers, sorted stably: rows of equal values keep the
  // order they had. For the number key the numbers may disagree with the key's own compare,
  // which the check below finds.
  const TKeyColumn& First = Column(0);
  const long long Sign = First.Descending ? -1 : 1;
  const auto Sorted = [&](const std::vector<long long>& Values, long long Factor) {
    std::vector<long long> Keys(Values.size());
    for (size_t R = 0; R < Values.size(); ++R) Keys[R] = Factor * Values[R];
    StableRadixSort(Order, Keys);
  };
  switch (First.Type) {
    case TKeyColumn::ctAscending:
      Sorted(First.Values, Sign);
      break;
    case TKeyColumn::ctNumber:
      Sorted(First.Values, -Sign);
      break;
    case TKeyColumn::ctNum: {
      std::vector<long long> Clicks(First.Clicks.begin(), First.Clicks.end());
      Sorted(Clicks, Sign);
      Sorted(First.Own, Sign);
      Sorted(First.Values, Sign);
      break;
    }
    case TKeyColumn::ctNone:
      break;
  }
  Deciding = 0;
  for (int R = 1; R < Rows; ++R) {
    size_t Key = 0;
    if (Compare(Order[R - 1], Order[R], &Key) >= 0) return {};
    Deciding = std::max(Deciding, static_cast<int>(Key) + 1);
    if (Separators) (*Separators)[R] = static_cast<unsigned char>(std::min<size_t>(Key, 255));
  }
  return Order;
}

// The key values of two rows alone compare as those of the same two among all rows: texts
// become ordinals that keep their order, whatever other texts there are.
int TFigureListMap::TRowOrder::ComparePositions(const TFigureListMap& Map,
                                                const TFigureIndex& Index, int First, int Second,
                                                size_t* Key) {
  std::vector<int> Pair{First, Second};
  TRowOrder Order(Map, Index, Pair);
  return Order.Compare(0, 1, Key);
}
