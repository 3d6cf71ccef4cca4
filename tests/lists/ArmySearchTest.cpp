#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lists/ArmySearch.h"
#include "lists/ArmySearchMap.h"
#include "lists/FigureListMapDef.h"
#include "lists/ListsFixture.h"

namespace {

struct THandRow {
  char Name;
  int Points;
  int Count;
  bool Unique = false;
};

TArmySearchInput MakeInput(const std::vector<THandRow>& Rows, int MaxFigures, int MaxPoints,
                           bool Exact, bool BestFit) {
  TArmySearchInput In;
  for (const THandRow& R : Rows) {
    In.Points.push_back(R.Points);
    In.Counts.push_back(R.Count);
    In.Unique.push_back(R.Unique ? 1 : 0);
  }
  In.MaxFigures = MaxFigures;
  In.MaxPoints = MaxPoints;
  In.Exact = Exact;
  In.BestFit = BestFit;
  return In;
}

// "AAB" for two copies of row A and one of row B, entries in the army's order.
std::string Spell(const std::vector<THandRow>& Rows, const TArmy& Army) {
  std::string S;
  for (int E = 0; E < Army.EntryCount; ++E) {
    S.append(Army.Entries[E].Count, Rows[Army.Entries[E].Row].Name);
  }
  return S;
}

std::vector<std::string> Spell(const std::vector<THandRow>& Rows, const TArmySearchResult& R) {
  std::vector<std::string> Out;
  for (const TArmy& A : R.Armies) Out.push_back(Spell(Rows, A));
  return Out;
}

using Armies = std::vector<std::string>;

// The enumeration written as plainly as it reads: a copy of the army per
// step, no bounds. The fast search must agree with it army for army. Gives up
// (Complete false) after StepLimit steps, so that random lists whose whole
// enumeration is long cost the test no time.
struct TReference {
  const TArmySearchInput& In;
  std::vector<TArmy> Results;
  bool Truncated = false;
  int Best;
  long long Steps = 0;
  long long StepLimit;
  bool Complete = true;

  explicit TReference(const TArmySearchInput& I, long long Limit = -1)
      : In(I), Best(I.MaxPoints), StepLimit(Limit) {
    TArmy Start;
    Start.Remaining = I.MaxPoints;
    if (!I.Points.empty()) Search(Start, 0, I.Counts[0]);
  }
  int Identity(int Row) const { return In.Identity.empty() ? Row : In.Identity[Row]; }
  int Actual(int Row) const { return In.Actual.empty() ? Row : In.Actual[Row]; }
  // Whether the army holds every copy of row I's actual figure it may: the
  // fewest copies any row of that actual figure allows, counted over all of
  // its rows.
  bool ActualUsedUp(const TArmy& Army, int I) const {
    int Allowed = -1;
    for (std::size_t R = 0; R < In.Points.size(); ++R) {
      if (Actual(static_cast<int>(R)) != Actual(I)) continue;
      const int Copies = In.Unique[R] ? 1 : In.Counts[R];
      if (Copies > 0 && (Allowed < 0 || Copies < Allowed)) Allowed = Copies;
    }
    int Held = 0;
    for (int E = 0; E < Army.EntryCount; ++E) {
      if (Actual(Army.Entries[E].Row) == Actual(I)) Held += Army.Entries[E].Count;
    }
    return Allowed > 0 && Held >= Allowed;
  }
  void Search(const TArmy& Army, int Start, int StartAvail) {
    const int N = static_cast<int>(In.Points.size());
    for (int I = Start; I < N && Complete; ++I) {
      if (Results.size() >= 5000) {
        Truncated = true;
        break;
      }
      const int P = In.Points[I];
      if (!(P > 0 && P <= Army.Remaining)) continue;
      if (ActualUsedUp(Army, I)) continue;
      Try(Army, I, I == Start ? StartAvail : In.Counts[I]);
    }
  }
  void Try(const TArmy& Army, int I, int Avail) {
    if (StepLimit >= 0 && ++Steps > StepLimit) {
      Complete = false;
      return;
    }
    TArmy A = Army;
    if (A.EntryCount > 0 && Identity(A.Entries[A.EntryCount - 1].Row) == Identity(I)) {
      ++A.Entries[A.EntryCount - 1].Count;
    } else {
      A.Entries[A.EntryCount++] = {I, 1};
    }
    A.Points += In.Points[I];
    A.Remaining -= In.Points[I];
    ++A.FigureCount;
    if (A.FigureCount == In.MaxFigures || !In.Exact) {
      if (!In.BestFit || A.Remaining == Best) {
        Results.push_back(A);
      } else if (A.Remaining < Best) {
        Best = A.Remaining;
        Results.assign(1, A);
      }
    }
    if (A.FigureCount == In.MaxFigures) return;
    if (In.Unique[I] || Avail == 1) {
      if (I + 1 < static_cast<int>(In.Points.size())) Search(A, I + 1, In.Counts[I + 1]);
    } else {
      Search(A, I, Avail - 1);
    }
  }
};

bool SameArmy(const TArmy& A, const TArmy& B) {
  if (A.Points != B.Points || A.Remaining != B.Remaining || A.FigureCount != B.FigureCount ||
      A.EntryCount != B.EntryCount) {
    return false;
  }
  for (int E = 0; E < A.EntryCount; ++E) {
    if (A.Entries[E].Row != B.Entries[E].Row || A.Entries[E].Count != B.Entries[E].Count) {
      return false;
    }
  }
  return true;
}

}  // namespace

TEST(ArmySearch, OptionsDecideWhichArmiesAreKept) {
  // A 10, B 20, C 30 points, each owned once.
  const std::vector<THandRow> Rows = {{'A', 10, 1}, {'B', 20, 1}, {'C', 30, 1}};
  struct TCase {
    int MaxFigs, MaxPoints;
    bool Exact, BestFit;
    Armies Expected;
  };
  const TCase Cases[] = {
      {2, 40, false, false, {"A", "AB", "AC", "B", "C"}},  // BC is 50: too dear
      {2, 40, true, false, {"AB", "AC"}},
      {2, 40, false, true, {"AC"}},  // 40 exactly; smaller armies fall away
      {2, 45, true, true, {"AC"}},   // closest to 45 is 40
      {2, 50, false, true, {"BC"}},
      {3, 60, true, true, {"ABC"}},
      {2, 35, true, true, {"AB"}},
      {1, 30, false, true, {"C"}},
      {2, 30, false, true, {"AB", "C"}},  // ties are listed in enumeration order
  };
  for (const TCase& C : Cases) {
    const auto R = SearchArmies(MakeInput(Rows, C.MaxFigs, C.MaxPoints, C.Exact, C.BestFit));
    EXPECT_EQ(Spell(Rows, R), C.Expected) << C.MaxFigs << " figs, " << C.MaxPoints << " pts, exact "
                                          << C.Exact << ", best fit " << C.BestFit;
    EXPECT_FALSE(R.Truncated);
  }
}

TEST(ArmySearch, CountsUniquenessAndPointsLimitCopies) {
  struct TCase {
    const char* What;
    std::vector<THandRow> Rows;
    int MaxFigs, MaxPoints;
    Armies Expected;
  };
  const TCase Cases[] = {
      {"a count of 2 allows two copies", {{'A', 10, 2}}, 3, 100, {"A", "AA"}},
      {"a count of 1 (the master list) allows one",
       {{'A', 10, 1}, {'B', 10, 1}},
       3,
       100,
       {"A", "AB", "B"}},
      {"a unique figure is used once whatever its count", {{'U', 10, 5, true}}, 3, 100, {"U"}},
      {"a count of 0 fills every slot", {{'Z', 10, 0}}, 3, 100, {"Z", "ZZ", "ZZZ"}},
      {"a negative count fills every slot",
       {{'N', 10, -2}, {'A', 5, 1}},
       2,
       100,
       {"N", "NN", "NA", "A"}},
      {"figures of 0 or fewer points are never used",
       {{'Z', 0, 3}, {'M', -5, 3}, {'A', 5, 1}},
       3,
       100,
       {"A"}},
      {"a figure dearer than the remaining points is skipped",
       {{'A', 60, 2}, {'B', 50, 1}},
       3,
       110,
       {"A", "AB", "B"}},
      {"Max Points 0 finds nothing", {{'A', 10, 1}}, 1, 0, {}},
  };
  for (const TCase& C : Cases) {
    const auto R = SearchArmies(MakeInput(C.Rows, C.MaxFigs, C.MaxPoints, false, false));
    EXPECT_EQ(Spell(C.Rows, R), C.Expected) << C.What;
  }
}

TEST(ArmySearch, ArmyTotalsAndEntriesFollowTheAdditions) {
  const std::vector<THandRow> Rows = {{'A', 10, 2}, {'B', 25, 1}};
  const auto R = SearchArmies(MakeInput(Rows, 3, 50, true, false));
  ASSERT_EQ(Spell(Rows, R), Armies({"AAB"}));
  const TArmy& A = R.Armies[0];
  EXPECT_EQ(A.Points, 45);
  EXPECT_EQ(A.Remaining, 5);
  EXPECT_EQ(A.FigureCount, 3);
  ASSERT_EQ(A.EntryCount, 2);
  EXPECT_EQ(A.Entries[0].Row, 0);
  EXPECT_EQ(A.Entries[0].Count, 2);
  EXPECT_EQ(ArmyCaption(A), "3 figs at 45 pts");
  EXPECT_EQ(ArmySearchStatus(R), "1 Armies");
}

TEST(ArmySearch, RowsOfOneFigureShareAnEntry) {
  // The same figure shown in two rows: the second row's copy joins the entry
  // the first row started, because the figures are equal.
  std::vector<THandRow> Rows = {{'A', 10, 1}, {'A', 10, 1}};
  auto In = MakeInput(Rows, 2, 100, true, false);
  In.Identity = {7, 7};
  const auto R = SearchArmies(In);
  ASSERT_EQ(R.Armies.size(), 1u);
  EXPECT_EQ(R.Armies[0].EntryCount, 1);
  EXPECT_EQ(R.Armies[0].Entries[0].Count, 2);
}

TEST(ArmySearch, AFigureAndItsVirtualFiguresShareTheCopiesOfOneActualFigure) {
  struct TCase {
    const char* What;
    std::vector<THandRow> Rows;
    std::vector<int> Actual;
    int MaxFigs, MaxPoints;
    Armies Expected;
  };
  const TCase Cases[] = {
      {"two copies owned: two in all, through either row",
       {{'A', 10, 2}, {'a', 10, 2}, {'B', 10, 1}},
       {0, 0, 2},
       3,
       100,
       {"A", "AA", "AAB", "Aa", "AaB", "AB", "a", "aa", "aaB", "aB", "B"}},
      {"a unique actual figure once, whichever of its figures",
       {{'U', 30, 1, true}, {'u', 20, 1, true}, {'B', 10, 1}},
       {0, 0, 2},
       3,
       100,
       {"U", "UB", "u", "uB", "B"}},
      {"one copy in the master list",
       {{'X', 30, 1}, {'C', 10, 1}, {'x', 20, 1}},
       {0, 1, 0},
       3,
       100,
       {"X", "XC", "C", "Cx", "x"}},
      {"any number for a count of 0",
       {{'Z', 10, 0}, {'z', 10, 0}},
       {0, 0},
       2,
       100,
       {"Z", "ZZ", "Zz", "z", "zz"}},
      {"rows that disagree: the fewest copies any of them allows",
       {{'A', 10, 3}, {'a', 10, 1}, {'B', 10, 1}},
       {0, 0, 2},
       3,
       100,
       {"A", "AB", "a", "aB", "B"}},
  };
  for (const TCase& C : Cases) {
    auto In = MakeInput(C.Rows, C.MaxFigs, C.MaxPoints, false, false);
    In.Actual = C.Actual;
    for (bool Prune : {false, true}) {
      EXPECT_EQ(Spell(C.Rows, SearchArmies(In, {}, Prune)), C.Expected) << C.What;
    }
    const TReference Ref(In);
    EXPECT_EQ(Spell(C.Rows, TArmySearchResult{Ref.Results}), C.Expected) << C.What;
  }
  auto In = MakeInput({{'a', 1, 1}, {'b', 1, 1}}, 1, 10, true, true);
  In.Actual = {0};
  EXPECT_THROW(SearchArmies(In), std::invalid_argument);
}

TEST(ArmySearch, CapTruncatesAtTheNextRowExamined) {
  // 1-point figures without a limit on copies: far more than 5000 armies.
  std::vector<THandRow> Rows;
  for (int I = 0; I < 20; ++I) Rows.push_back({char('a' + I), 1, 0});
  for (bool Prune : {false, true}) {
    const auto R = SearchArmies(MakeInput(Rows, 6, 100, false, false), {}, Prune);
    EXPECT_EQ(R.Armies.size(), 5000u);
    EXPECT_TRUE(R.Truncated);
    EXPECT_EQ(ArmySearchStatus(R), "5000 Armies (partial)");
    const TReference Ref(MakeInput(Rows, 6, 100, false, false));
    ASSERT_EQ(Ref.Results.size(), 5000u);
    for (std::size_t I = 0; I < 5000; ++I) ASSERT_TRUE(SameArmy(R.Armies[I], Ref.Results[I])) << I;
  }
}

TEST(ArmySearch, ReachingTheCapOnTheVeryLastStepIsNoTruncation) {
  // Exactly 5000 single-figure armies and no row left to examine afterwards.
  std::vector<THandRow> Rows(5000, THandRow{'x', 1, 1});
  const auto R = SearchArmies(MakeInput(Rows, 1, 10, false, false));
  EXPECT_EQ(R.Armies.size(), 5000u);
  EXPECT_FALSE(R.Truncated);
  Rows.push_back({'y', 1, 1});
  EXPECT_TRUE(SearchArmies(MakeInput(Rows, 1, 10, false, false)).Truncated);
}

namespace {

// Random lists of several shapes; each round draws one shape and all four
// option combinations are used in turn.
class TRandomLists {
 public:
  explicit TRandomLists(unsigned Seed) : FRng(Seed) {}

  TArmySearchInput Next(int Round) {
    TArmySearchInput In;
    switch (Round / 4 % 5) {
      case 0:  // few rows, every kind of count, zero and negative points
        Rows(In, Int(0, 14), [&] { return Int(-1, 40); });
        In.MaxFigures = Int(1, 6);
        In.MaxPoints = Int(0, 120);
        break;
      case 1:  // up to 20 figures of fewer rows
        Rows(In, Int(1, 8), [&] { return Int(0, 5) == 0 ? Int(-1, 0) : Int(2, 12); });
        In.MaxFigures = Int(1, 20);
        In.MaxPoints = Int(0, 50);
        break;
      case 2: {  // few point values: many ties, caps reached with and without best fit
        const int A = Int(1, 6), B = A + Int(1, 3);
        Rows(In, Int(5, 24), [&] { return Int(0, 2) ? A : B; });
        In.MaxFigures = Int(1, 6);
        In.MaxPoints = Int(0, 7 * B);
        break;
      }
      case 3: {
        // The first rows are one point cheaper than the rest, which any
        // number of copies may fill: every army holding one of the first
        // rows misses the goal by a point, and only later armies meet it.
        // Often 5000 of the former fill the list before the first of those.
        const int B = Int(2, 4);
        const int First = Int(1, 3), Rest = Int(6, 14);
        for (int I = 0; I < First + Rest; ++I) {
          if (I < First) {
            AddRow(In, B - 1, Int(0, 3) ? 1 : 2, Int(0, 3) == 0);
          } else {
            AddRow(In, B, Int(0, 4) ? Int(-1, 0) : Int(1, 6), false);
          }
        }
        In.MaxFigures = Int(4, 7);
        In.MaxPoints = In.MaxFigures * B - Int(0, 3) / 3;
        break;
      }
      default:  // more rows, wider points, a few figures
        Rows(In, Int(15, 40), [&] { return Int(-2, 60); });
        In.MaxFigures = Int(1, 4);
        In.MaxPoints = Int(0, 100);
        break;
    }
    In.Exact = Round & 1;
    In.BestFit = Round & 2;
    // Now and then one figure shown in two neighbouring rows.
    if (Int(0, 3) == 0) {
      In.Identity.resize(In.Points.size());
      for (std::size_t I = 0; I < In.Points.size(); ++I) {
        In.Identity[I] = I > 0 && Int(0, 5) == 0 ? In.Identity[I - 1] : static_cast<int>(I);
      }
    }
    // Now and then virtual figures: rows that stand for the actual figure of
    // an earlier row, anywhere in the list (a sort by points scatters them).
    if (Int(0, 2) == 0) {
      In.Actual.resize(In.Points.size());
      for (std::size_t I = 0; I < In.Points.size(); ++I) {
        // Rows of one figure are rows of one actual figure.
        if (I > 0 && !In.Identity.empty() && In.Identity[I] == In.Identity[I - 1])
          In.Actual[I] = In.Actual[I - 1];
        else
          In.Actual[I] = I > 0 && Int(0, 2) == 0 ? In.Actual[Int(0, static_cast<int>(I) - 1)]
                                                 : static_cast<int>(I);
      }
    }
    return In;
  }

 private:
  int Int(int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(FRng); }
  // Counts: mostly small, some 0 or negative (any number of copies), some large.
  int Count() {
    const int Kind = Int(0, 9);
    return Kind < 6 ? Int(1, 3) : Kind < 9 ? Int(-2, 0) : Int(4, 25);
  }
  void AddRow(TArmySearchInput& In, int Points, int Count, bool Unique) {
    In.Points.push_back(Points);
    In.Counts.push_back(Count);
    In.Unique.push_back(Unique ? 1 : 0);
  }
  template <class F>
  void Rows(TArmySearchInput& In, int N, F Points) {
    for (int I = 0; I < N; ++I) AddRow(In, Points(), Count(), Int(0, 5) == 0);
  }
  std::mt19937 FRng;
};

// The comparison grows and frees thousands of lists of up to 5000 armies;
// left to itself, glibc maps and unmaps each of them anew, and the page faults
// would take longer than the searches. Keep the memory in the heap instead.
[[maybe_unused]] const bool HeapKept = [] {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  return true;
}();

// Thousands of rounds in the optimised build; fewer under the sanitizers.
#ifdef NDEBUG
constexpr int RandomRounds = 6000;
#else
constexpr int RandomRounds = 1500;
#endif

}  // namespace

TEST(ArmySearch, AgreesWithThePlainEnumerationOnRandomLists) {
  TRandomLists Lists(20240611);
  int Compared = 0, Capped = 0, CappedWithBestFit = 0;
  for (int Round = 0; Round < RandomRounds; ++Round) {
    const TArmySearchInput In = Lists.Next(Round);
    const TReference Ref(In, 20000);
    if (!Ref.Complete) continue;
    ++Compared;
    Capped += Ref.Truncated;
    CappedWithBestFit += Ref.Truncated && In.BestFit;
    for (bool Prune : {true, false}) {
      // The plain search is the same loop without the bounds; a sample of
      // the rounds is enough for it.
      if (!Prune && Round % 5 != 0) continue;
      const auto R = SearchArmies(In, {}, Prune);
      ASSERT_EQ(R.Armies.size(), Ref.Results.size()) << "round " << Round << " prune " << Prune;
      for (std::size_t I = 0; I < R.Armies.size(); ++I) {
        ASSERT_TRUE(SameArmy(R.Armies[I], Ref.Results[I]))
            << "round " << Round << " prune " << Prune << " army " << I;
      }
      ASSERT_EQ(R.Truncated, Ref.Truncated) << "round " << Round << " prune " << Prune;
      EXPECT_FALSE(R.Cancelled);
    }
  }
  // The shapes are chosen so that nearly every enumeration is short, and a
  // fair share of them reaches the cap.
  EXPECT_GT(Compared, RandomRounds * 9 / 10);
  EXPECT_GT(CappedWithBestFit, RandomRounds / 100);
  EXPECT_GT(Capped, CappedWithBestFit);
}

TEST(ArmySearch, CapReachedBeforeACloserArmyEndsTheSearch) {
  // 25 two-point figures, then dear three-point ones; five figures to 15
  // points. Every army of one two-point and four three-point figures (25 x
  // C(dear, 4)) is 1 point off and comes before the first army of five
  // three-point figures, which fits exactly.
  auto Input = [](int Dear) {
    std::vector<THandRow> Rows;
    for (int I = 0; I < 25; ++I) Rows.push_back({'c', 2, 1});
    for (int I = 0; I < Dear; ++I) Rows.push_back({'d', 3, 1});
    return MakeInput(Rows, 5, 15, true, true);
  };
  // 8 dear figures: 25 x 70 = 1750 such armies, then the exact ones win.
  auto R = SearchArmies(Input(8));
  EXPECT_FALSE(R.Truncated);
  EXPECT_EQ(R.Armies.size(), 56u);  // C(8, 5)
  EXPECT_EQ(R.Armies[0].Remaining, 0);
  // 10 dear figures: 25 x 210 = 5250, so the list fills 1 point off first.
  R = SearchArmies(Input(10));
  EXPECT_TRUE(R.Truncated);
  ASSERT_EQ(R.Armies.size(), 5000u);
  EXPECT_EQ(R.Armies.back().Remaining, 1);
  const TReference Ref(Input(10));
  for (std::size_t I = 0; I < 5000; ++I) ASSERT_TRUE(SameArmy(R.Armies[I], Ref.Results[I])) << I;
}

TEST(ArmySearch, ProgressEveryOuterRowAndPollEveryTenthRowDeeper) {
  std::vector<THandRow> Rows;
  for (int I = 0; I < 25; ++I) Rows.push_back({'a', 1, 1});
  std::vector<std::string> Captions;
  std::vector<int> Maxima;
  int Polls = 0;
  TArmySearchHooks Hooks;
  Hooks.ShowProgress = [&](int Pos, int Max, const std::string& Caption) {
    Captions.push_back(Caption);
    Maxima.push_back(Max);
    return false;
  };
  Hooks.ProgressCancelled = [&] {
    ++Polls;
    return false;
  };
  const auto R = SearchArmies(MakeInput(Rows, 2, 100, true, false), Hooks, false);
  ASSERT_EQ(Captions.size(), 25u);
  EXPECT_EQ(Captions[0], "0 of 25 (0 armies so far)");
  EXPECT_EQ(Captions[3], "3 of 25 (69 armies so far)");  // 24 + 23 + 22 pairs before row 3
  EXPECT_EQ(Maxima[0], 24);
  // Second level after row i walks rows i+1..24; rows 10 and 20 are polled.
  int Expected = 0;
  for (int I = 0; I < 25; ++I) {
    for (int J = I + 1; J < 25; ++J) Expected += (J % 10 == 0);
  }
  EXPECT_EQ(Polls, Expected);
  EXPECT_EQ(R.Armies.size(), 300u);
}

TEST(ArmySearch, CancelEndsTheWholeSearchWithTheArmiesFound) {
  std::vector<THandRow> Rows;
  for (int I = 0; I < 30; ++I) Rows.push_back({'a', 1, 1});
  TArmySearchHooks Hooks;
  Hooks.ShowProgress = [](int Pos, int, const std::string&) { return Pos == 2; };
  auto R = SearchArmies(MakeInput(Rows, 2, 100, true, false), Hooks);
  EXPECT_TRUE(R.Cancelled);
  EXPECT_EQ(R.Armies.size(), 29u + 28u);  // the pairs starting at rows 0 and 1

  // A poll deeper down ends every level, not only its own.
  int Polls = 0;
  Hooks.ShowProgress = nullptr;
  Hooks.ProgressCancelled = [&] { return ++Polls == 1; };
  R = SearchArmies(MakeInput(Rows, 3, 100, true, false), Hooks, false);
  EXPECT_TRUE(R.Cancelled);
  EXPECT_EQ(Polls, 1);

  // The pruned search polls by the work it does, however few rows it enters.
  std::vector<THandRow> Many;
  for (int I = 0; I < 60; ++I) Many.push_back({'a', 90 + 3 * I, 0});
  const auto In = MakeInput(Many, 20, 5000, true, true);
  const auto Whole = SearchArmies(In);
  Polls = 0;
  Hooks.ProgressCancelled = [&] { return ++Polls == 3; };
  R = SearchArmies(In, Hooks);
  EXPECT_TRUE(R.Cancelled);
  EXPECT_EQ(Polls, 3);
  EXPECT_LT(R.Examined, Whole.Examined);
  EXPECT_FALSE(Whole.Cancelled);
}

TEST(ArmySearch, RejectsBadInput) {
  TArmySearchInput In = MakeInput({{'a', 1, 1}}, 1, 10, true, true);
  In.Counts.clear();
  EXPECT_THROW(SearchArmies(In), std::invalid_argument);
  for (int Figs : {0, 21, -3}) {
    EXPECT_THROW(SearchArmies(MakeInput({{'a', 1, 1}}, Figs, 10, true, true)),
                 std::invalid_argument);
  }
  EXPECT_TRUE(SearchArmies(MakeInput({}, 20, 10, true, true)).Armies.empty());
}

namespace {
using ArmySearchOnMap = ListsTest;
}

TEST_F(ArmySearchOnMap, InputFollowsTheShownRowsAndTheListCounts) {
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.SetCount("C001", 2);
  Inventory.SetCount("H001", 2);  // unique: still one per army
  Inventory.SetCount("I001", 1);
  TFigureListMap Map(Inventory, "inventorylistview", true);  // shows counts above 0
  ASSERT_EQ(Map.Count(), 3);
  const TMapArmySearch Search = ArmySearchFromMap(Map, 3, 200, false, false);
  ASSERT_EQ(Search.Figures.size(), 3u);
  for (int Row = 0; Row < 3; ++Row) {
    const IFigure& F = *Search.Figures[Row];
    EXPECT_EQ(F.GetNum(), Map.FigureAt(Row)->GetNum());
    EXPECT_EQ(Search.Input.Counts[Row], Inventory.CountOf(F.GetNum()));
    EXPECT_EQ(Search.Input.Points[Row], F.GetPoints());
    EXPECT_EQ(Search.Input.Unique[Row], F.IsUnique() ? 1 : 0);
  }
  EXPECT_EQ(Search.Input.MaxFigures, 3);
  EXPECT_EQ(Search.Input.MaxPoints, 200);

  const TArmySearchResult R = SearchArmies(Search.Input);
  std::vector<std::string> All;
  for (const TArmy& A : R.Armies) {
    std::string Line;
    for (const std::string& Entry : ArmyEntryLines(A, Search.Figures)) Line += Entry + "; ";
    All.push_back(Line);
  }
  // Two Ashfalls at 30 and one Gloomwarden at 100 fit; a second Gloomwarden
  // never does. Ten armies of one to three figures in all.
  EXPECT_EQ(All.size(), 10u);
  EXPECT_EQ(std::count_if(All.begin(), All.end(),
                          [](const std::string& Line) {
                            return Line.find("2x Rookie Avengers Ashfall; ") != std::string::npos &&
                                   Line.find("Unique Mystics Gloomwarden; ") != std::string::npos;
                          }),
            1);
  for (const std::string& Line : All) EXPECT_EQ(Line.find("2x Unique"), std::string::npos) << Line;
}

TEST_F(ArmySearchOnMap, ProgressWindowShowsEveryOuterRowAndClosesAfterwards) {
  TFigureListMap Map(FGame->GetMaster(), "masterlistview", false);
  const TMapArmySearch Search = ArmySearchFromMap(Map, 1, 30, true, true);
  const TArmySearchResult R = SearchArmiesWithProgress(Search.Input);
  const int N = Map.Count();
  ASSERT_EQ(FPrompts->Progress.size(), static_cast<std::size_t>(N + 1));
  EXPECT_EQ(FPrompts->Progress[0],
            "0 of " + std::to_string(N) + " (0 armies so far) " + "0/" + std::to_string(N - 1));
  EXPECT_EQ(FPrompts->Progress.back(), "closed");
  EXPECT_EQ(ArmySearchStatus(R), "1 Armies");  // the one 30-point figure
}

// Every army the randomizer proposes passes the army check: a figure and its
// virtual figures are one actual figure, unique or owned a number of times.
TEST_F(ArmySearchOnMap, EveryArmyFoundIsLegalAndOwned) {
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.SetCount("C001", 2);
  Inventory.SetCount("I001", 1);
  Inventory.SetCount("H001", 1);
  Inventory.SetCount("X001", 1);  // and so its virtual figures X001a and X001b
  TFigureListMap Owned(Inventory, "inventorylistview", true);
  TFigureListMap Master(FGame->GetMaster(), "masterlistview", false);
  Owned.SetShowVirtual(true);
  Master.SetShowVirtual(true);
  ASSERT_GE(Owned.RowOf("X001a"), 0);
  ASSERT_GE(Owned.RowOf("X001b"), 0);

  struct TCase {
    TFigureListMap* Map;
    int MaxFigs, MaxPoints;
    bool Exact, BestFit;
  };
  const TCase Cases[] = {
      {&Owned, 4, 700, false, false}, {&Owned, 2, 600, true, true},    {&Owned, 3, 700, true, true},
      {&Master, 2, 600, true, true},  {&Master, 3, 650, false, false},
  };
  int Armies = 0;
  for (const TCase& C : Cases) {
    const TMapArmySearch Search =
        ArmySearchFromMap(*C.Map, C.MaxFigs, C.MaxPoints, C.Exact, C.BestFit);
    const TArmySearchResult R = SearchArmies(Search.Input);
    EXPECT_FALSE(R.Armies.empty());
    for (const TArmy& A : R.Armies) {
      ++Armies;
      TFigListArmy Army;
      std::string Spelled;
      for (int E = 0; E < A.EntryCount; ++E) {
        const IFigurePtr& F = Search.Figures[A.Entries[E].Row];
        Army.AddCount(F->GetNum(), A.Entries[E].Count);
        Spelled += std::to_string(A.Entries[E].Count) + "x" + F->GetNum() + " ";
      }
      Army.Validate();
      if (C.Map == &Owned) {
        EXPECT_EQ(Army.GetWarnings(), "") << Spelled;
        EXPECT_EQ(Army.GetMissing()->Count(), 0) << Spelled;
      } else {
        // The master list holds arch enemies and figures nobody owns, which the randomizer
        // does not look at; it never doubles a unique figure.
        EXPECT_EQ(Army.GetWarnings().find("duplicate"), std::string::npos) << Spelled;
      }
    }
  }
  EXPECT_GT(Armies, 20);
  // The closest two figures to 600 points once were Colossus Nine twice over (300 + 200).
  const TMapArmySearch Best = ArmySearchFromMap(Master, 2, 600, true, true);
  const TArmySearchResult R = SearchArmies(Best.Input);
  ASSERT_EQ(R.Armies.size(), 1u);
  EXPECT_EQ(R.Armies[0].Points, 400);
  std::set<std::string> Numbers;
  for (int E = 0; E < R.Armies[0].EntryCount; ++E)
    Numbers.insert(Best.Figures[R.Armies[0].Entries[E].Row]->GetNum());
  EXPECT_EQ(Numbers, (std::set<std::string>{"H001", "X001"}));
}
