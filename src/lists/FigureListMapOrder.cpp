#include "lists/FigureListMapOrder.h"

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "game/TextParsing.h"
#include "lists/FigureIndex.h"

namespace {

char UpperAscii(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

// Text compared without regard to ASCII letter case.
int CompareNoCase(std::string_view A, std::string_view B) {
  const size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    const auto CA = static_cast<unsigned char>(UpperAscii(A[I]));
    const auto CB = static_cast<unsigned char>(UpperAscii(B[I]));
    if (CA != CB) return CA < CB ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

template <class T>
int Sign(T A, T B) {
  return A < B ? -1 : (A > B ? 1 : 0);
}

const std::string& ExpansionSortKey(const IFigure& Figure) {
  static const std::string None;
  IExpansionPtr Expansion = Figure.GetExpansion();
  return Expansion ? Expansion->GetSortKey() : None;
}

}  // namespace

// One sort key's values for every row.
struct TFigureListMap::TRowOrder::TKeyColumn {
  enum TType { ctNone, ctRelease, ctNum, ctRank, ctNumber, ctText };
  TType Type = ctNone;
  bool Descending = false;
  std::vector<std::string_view> Expansion;  // release and num
  std::vector<std::string_view> BaseNum, OwnNum;
  std::vector<int> Clicks;
  std::vector<char> Rank;
  std::vector<long long> Numbers;
  std::vector<TCellText> Texts;

  int Compare(int X, int Y) const {
    switch (Type) {
      case ctRelease:
        return CompareNoCase(Expansion[X], Expansion[Y]);
      case ctNum:
        if (int R = CompareNoCase(Expansion[X], Expansion[Y])) return R;
        // A figure and its virtual figures share a base: fewer clicks first.
        if (BaseNum[X] != BaseNum[Y]) return CompareNoCase(OwnNum[X], OwnNum[Y]);
        return Sign(Clicks[X], Clicks[Y]);
      case ctRank:
        return Sign(static_cast<unsigned char>(Rank[X]), static_cast<unsigned char>(Rank[Y]));
      case ctNumber:
        // Highest first in the ascending direction.
        return Sign(Numbers[Y], Numbers[X]);
      case ctText:
        return CompareNoCase(Texts[X].View(), Texts[Y].View());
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

TFigureListMap::TRowOrder::TKeyColumn& TFigureListMap::TRowOrder::Column(size_t Key) {
  if (FColumns[Key]) return *FColumns[Key];
  auto Column = std::make_unique<TKeyColumn>();
  const TSortKey& SortKey = FMap.FSortKeys[Key];
  Column->Descending = SortKey.Direction == "d";
  const int A = SortKey.Attribute;
  const size_t Rows = FPositions.size();
  IGame& Game = GetGame();
  if (A < 0 || A >= static_cast<int>(FMap.FKinds.size())) {
    FColumns[Key] = std::move(Column);
    return *FColumns[Key];
  }
  const int Kind = FMap.FKinds[A];
  auto FigureOf = [&](size_t Row) -> const IFigure& { return *FIndex.FigureAt(FPositions[Row]); };
  if (Kind == akRelease || Kind == akNum) {
    Column->Type = Kind == akRelease ? TKeyColumn::ctRelease : TKeyColumn::ctNum;
    for (size_t R = 0; R < Rows; ++R) Column->Expansion.push_back(ExpansionSortKey(FigureOf(R)));
    if (Kind == akNum)
      for (size_t R = 0; R < Rows; ++R) {
        const IFigure& Figure = FigureOf(R);
        // The base is a registered figure (or the figure itself): its number outlives the sort.
        Column->BaseNum.push_back(Figure.GetBase()->GetNum());
        Column->OwnNum.push_back(Figure.GetNum());
        Column->Clicks.push_back(Figure.GetClickCount());
      }
  } else if (Kind == akRank) {
    Column->Type = TKeyColumn::ctRank;
    for (size_t R = 0; R < Rows; ++R) {
      const int Rank = FigureOf(R).GetRank();
      const bool Known = Rank >= 0 && Rank < Game.GetRankCount();
      Column->Rank.push_back(Known ? UpperAscii(Game.GetRankSortKey(Rank)) : '\0');
    }
  } else if (Game.GetAttribute(A)->IsNumeric()) {
    Column->Type = TKeyColumn::ctNumber;
    for (size_t R = 0; R < Rows; ++R)
      Column->Numbers.push_back(DecimalOrZero(FMap.ValueText(FigureOf(R), A).View()));
  } else {
    Column->Type = TKeyColumn::ctText;
    for (size_t R = 0; R < Rows; ++R) Column->Texts.push_back(FMap.ValueText(FigureOf(R), A));
  }
  FColumns[Key] = std::move(Column);
  return *FColumns[Key];
}

int TFigureListMap::TRowOrder::Compare(int X, int Y) {
  for (size_t Key = 0; Key < FColumns.size(); ++Key) {
    const TKeyColumn& Values = Column(Key);
    if (int R = Values.Compare(X, Y)) return Values.Descending ? -R : R;
  }
  return 0;
}

// The collections' quicksort, so that rows that compare equal come out in the
// same order as every other sorted list of the program.
void TFigureListMap::TRowOrder::Sort() {
  const int Rows = static_cast<int>(FPositions.size());
  IIntListPtr Order = NewIntList();
  for (int R = 0; R < Rows; ++R) Order->Add(R);
  Order->CustomSort([this](IIntList& List, int I, int J) {
    return Compare(List.GetInteger(I), List.GetInteger(J));
  });
  std::vector<int> Sorted(static_cast<size_t>(Rows));
  for (int R = 0; R < Rows; ++R) Sorted[R] = FPositions[Order->GetInteger(R)];
  FPositions.swap(Sorted);
}
