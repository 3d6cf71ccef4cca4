#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <random>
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
  TArmySearchInput in;
  for (const THandRow& r : Rows) {
    in.Points.push_back(r.Points);
    in.Counts.push_back(r.Count);
    in.Unique.push_back(r.Unique ? 1 : 0);
  }
  in.MaxFigures = MaxFigures;
  in.MaxPoints = MaxPoints;
  in.Exact = Exact;
  in.BestFit = BestFit;
  return in;
}

// "AAB" for two copies of row A and one of row B, entries in the army's order.
std::string Spell(const std::vector<THandRow>& Rows, const TArmy& Army) {
  std::string s;
  for (int e = 0; e < Army.EntryCount; ++e) {
    s.append(Army.Entries[e].Count, Rows[Army.Entries[e].Row].Name);
  }
  return s;
}

std::vector<std::string> Spell(const std::vector<THandRow>& Rows, const TArmySearchResult& R) {
  std::vector<std::string> out;
  for (const TArmy& a : R.Armies) out.push_back(Spell(Rows, a));
  return out;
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
    TArmy start;
    start.Remaining = I.MaxPoints;
    if (!I.Points.empty()) Search(start, 0, I.Counts[0]);
  }
  int Identity(int Row) const { return In.Identity.empty() ? Row : In.Identity[Row]; }
  void Search(const TArmy& Army, int Start, int StartAvail) {
    const int n = static_cast<int>(In.Points.size());
    for (int i = Start; i < n && Complete; ++i) {
      if (Results.size() >= 5000) {
        Truncated = true;
        break;
      }
      const int p = In.Points[i];
      if (!(p > 0 && p <= Army.Remaining)) continue;
      Try(Army, i, i == Start ? StartAvail : In.Counts[i]);
    }
  }
  void Try(const TArmy& Army, int I, int Avail) {
    if (StepLimit >= 0 && ++Steps > StepLimit) {
      Complete = false;
      return;
    }
    TArmy a = Army;
    if (a.EntryCount > 0 && Identity(a.Entries[a.EntryCount - 1].Row) == Identity(I)) {
      ++a.Entries[a.EntryCount - 1].Count;
    } else {
      a.Entries[a.EntryCount++] = {I, 1};
    }
    a.Points += In.Points[I];
    a.Remaining -= In.Points[I];
    ++a.FigureCount;
    if (a.FigureCount == In.MaxFigures || !In.Exact) {
      if (!In.BestFit || a.Remaining == Best) {
        Results.push_back(a);
      } else if (a.Remaining < Best) {
        Best = a.Remaining;
        Results.assign(1, a);
      }
    }
    if (a.FigureCount == In.MaxFigures) return;
    if (In.Unique[I] || Avail == 1) {
      if (I + 1 < static_cast<int>(In.Points.size())) Search(a, I + 1, In.Counts[I + 1]);
    } else {
      Search(a, I, Avail - 1);
    }
  }
};

bool SameArmy(const TArmy& A, const TArmy& B) {
  if (A.Points != B.Points || A.Remaining != B.Remaining || A.FigureCount != B.FigureCount ||
      A.EntryCount != B.EntryCount) {
    return false;
  }
  for (int e = 0; e < A.EntryCount; ++e) {
    if (A.Entries[e].Row != B.Entries[e].Row || A.Entries[e].Count != B.Entries[e].Count) {
      return false;
    }
  }
  return true;
}

}  // namespace

TEST(ArmySearch, OptionsDecideWhichArmiesAreKept) {
  // A 10, B 20, C 30 points, each owned once.
  const std::vector<THandRow> rows = {{'A', 10, 1}, {'B', 20, 1}, {'C', 30, 1}};
  struct TCase {
    int MaxFigs, MaxPoints;
    bool Exact, BestFit;
    Armies Expected;
  };
  const TCase cases[] = {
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
  for (const TCase& c : cases) {
    const auto r = SearchArmies(MakeInput(rows, c.MaxFigs, c.MaxPoints, c.Exact, c.BestFit));
    EXPECT_EQ(Spell(rows, r), c.Expected) << c.MaxFigs << " figs, " << c.MaxPoints << " pts, exact "
                                          << c.Exact << ", best fit " << c.BestFit;
    EXPECT_FALSE(r.Truncated);
  }
}

TEST(ArmySearch, CountsUniquenessAndPointsLimitCopies) {
  struct TCase {
    const char* What;
    std::vector<THandRow> Rows;
    int MaxFigs, MaxPoints;
    Armies Expected;
  };
  const TCase cases[] = {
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
  for (const TCase& c : cases) {
    const auto r = SearchArmies(MakeInput(c.Rows, c.MaxFigs, c.MaxPoints, false, false));
    EXPECT_EQ(Spell(c.Rows, r), c.Expected) << c.What;
  }
}

TEST(ArmySearch, ArmyTotalsAndEntriesFollowTheAdditions) {
  const std::vector<THandRow> rows = {{'A', 10, 2}, {'B', 25, 1}};
  const auto r = SearchArmies(MakeInput(rows, 3, 50, true, false));
  ASSERT_EQ(Spell(rows, r), Armies({"AAB"}));
  const TArmy& a = r.Armies[0];
  EXPECT_EQ(a.Points, 45);
  EXPECT_EQ(a.Remaining, 5);
  EXPECT_EQ(a.FigureCount, 3);
  ASSERT_EQ(a.EntryCount, 2);
  EXPECT_EQ(a.Entries[0].Row, 0);
  EXPECT_EQ(a.Entries[0].Count, 2);
  EXPECT_EQ(ArmyCaption(a), "3 figs at 45 pts");
  EXPECT_EQ(ArmySearchStatus(r), "1 Armies");
}

TEST(ArmySearch, RowsOfOneFigureShareAnEntry) {
  // The same figure shown in two rows: the second row's copy joins the entry
  // the first row started, because the figures are equal.
  std::vector<THandRow> rows = {{'A', 10, 1}, {'A', 10, 1}};
  auto in = MakeInput(rows, 2, 100, true, false);
  in.Identity = {7, 7};
  const auto r = SearchArmies(in);
  ASSERT_EQ(r.Armies.size(), 1u);
  EXPECT_EQ(r.Armies[0].EntryCount, 1);
  EXPECT_EQ(r.Armies[0].Entries[0].Count, 2);
}

TEST(ArmySearch, CapTruncatesAtTheNextRowExamined) {
  // 1-point figures without a limit on copies: far more than 5000 armies.
  std::vector<THandRow> rows;
  for (int i = 0; i < 20; ++i) rows.push_back({char('a' + i), 1, 0});
  for (bool prune : {false, true}) {
    const auto r = SearchArmies(MakeInput(rows, 6, 100, false, false), {}, prune);
    EXPECT_EQ(r.Armies.size(), 5000u);
    EXPECT_TRUE(r.Truncated);
    EXPECT_EQ(ArmySearchStatus(r), "5000 Armies (partial)");
    const TReference ref(MakeInput(rows, 6, 100, false, false));
    ASSERT_EQ(ref.Results.size(), 5000u);
    for (std::size_t i = 0; i < 5000; ++i) ASSERT_TRUE(SameArmy(r.Armies[i], ref.Results[i])) << i;
  }
}

TEST(ArmySearch, ReachingTheCapOnTheVeryLastStepIsNoTruncation) {
  // Exactly 5000 single-figure armies and no row left to examine afterwards.
  std::vector<THandRow> rows(5000, THandRow{'x', 1, 1});
  const auto r = SearchArmies(MakeInput(rows, 1, 10, false, false));
  EXPECT_EQ(r.Armies.size(), 5000u);
  EXPECT_FALSE(r.Truncated);
  rows.push_back({'y', 1, 1});
  EXPECT_TRUE(SearchArmies(MakeInput(rows, 1, 10, false, false)).Truncated);
}

namespace {

// Random lists of several shapes; each round draws one shape and all four
// option combinations are used in turn.
class TRandomLists {
 public:
  explicit TRandomLists(unsigned Seed) : rng_(Seed) {}

  TArmySearchInput Next(int Round) {
    TArmySearchInput in;
    switch (Round / 4 % 5) {
      case 0:  // few rows, every kind of count, zero and negative points
        Rows(in, Int(0, 14), [&] { return Int(-1, 40); });
        in.MaxFigures = Int(1, 6);
        in.MaxPoints = Int(0, 120);
        break;
      case 1:  // up to 20 figures of fewer rows
        Rows(in, Int(1, 8), [&] { return Int(0, 5) == 0 ? Int(-1, 0) : Int(2, 12); });
        in.MaxFigures = Int(1, 20);
        in.MaxPoints = Int(0, 50);
        break;
      case 2: {  // few point values: many ties, caps reached with and without best fit
        const int a = Int(1, 6), b = a + Int(1, 3);
        Rows(in, Int(5, 24), [&] { return Int(0, 2) ? a : b; });
        in.MaxFigures = Int(1, 6);
        in.MaxPoints = Int(0, 7 * b);
        break;
      }
      case 3: {
        // The first rows are one point cheaper than the rest, which any
        // number of copies may fill: every army holding one of the first
        // rows misses the goal by a point, and only later armies meet it.
        // Often 5000 of the former fill the list before the first of those.
        const int b = Int(2, 4);
        const int first = Int(1, 3), rest = Int(6, 14);
        for (int i = 0; i < first + rest; ++i) {
          if (i < first) {
            AddRow(in, b - 1, Int(0, 3) ? 1 : 2, Int(0, 3) == 0);
          } else {
            AddRow(in, b, Int(0, 4) ? Int(-1, 0) : Int(1, 6), false);
          }
        }
        in.MaxFigures = Int(4, 7);
        in.MaxPoints = in.MaxFigures * b - Int(0, 3) / 3;
        break;
      }
      default:  // more rows, wider points, a few figures
        Rows(in, Int(15, 40), [&] { return Int(-2, 60); });
        in.MaxFigures = Int(1, 4);
        in.MaxPoints = Int(0, 100);
        break;
    }
    in.Exact = Round & 1;
    in.BestFit = Round & 2;
    // Now and then one figure shown in two neighbouring rows.
    if (Int(0, 3) == 0) {
      in.Identity.resize(in.Points.size());
      for (std::size_t i = 0; i < in.Points.size(); ++i) {
        in.Identity[i] = i > 0 && Int(0, 5) == 0 ? in.Identity[i - 1] : static_cast<int>(i);
      }
    }
    return in;
  }

 private:
  int Int(int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(rng_); }
  // Counts: mostly small, some 0 or negative (any number of copies), some large.
  int Count() {
    const int kind = Int(0, 9);
    return kind < 6 ? Int(1, 3) : kind < 9 ? Int(-2, 0) : Int(4, 25);
  }
  void AddRow(TArmySearchInput& In, int Points, int Count, bool Unique) {
    In.Points.push_back(Points);
    In.Counts.push_back(Count);
    In.Unique.push_back(Unique ? 1 : 0);
  }
  template <class F>
  void Rows(TArmySearchInput& In, int N, F Points) {
    for (int i = 0; i < N; ++i) AddRow(In, Points(), Count(), Int(0, 5) == 0);
  }
  std::mt19937 rng_;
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
  TRandomLists lists(20240611);
  int compared = 0, capped = 0, cappedWithBestFit = 0;
  for (int round = 0; round < RandomRounds; ++round) {
    const TArmySearchInput in = lists.Next(round);
    const TReference ref(in, 20000);
    if (!ref.Complete) continue;
    ++compared;
    capped += ref.Truncated;
    cappedWithBestFit += ref.Truncated && in.BestFit;
    for (bool prune : {true, false}) {
      // The plain search is the same loop without the bounds; a sample of
      // the rounds is enough for it.
      if (!prune && round % 5 != 0) continue;
      const auto r = SearchArmies(in, {}, prune);
      ASSERT_EQ(r.Armies.size(), ref.Results.size()) << "round " << round << " prune " << prune;
      for (std::size_t i = 0; i < r.Armies.size(); ++i) {
        ASSERT_TRUE(SameArmy(r.Armies[i], ref.Results[i]))
            << "round " << round << " prune " << prune << " army " << i;
      }
      ASSERT_EQ(r.Truncated, ref.Truncated) << "round " << round << " prune " << prune;
      EXPECT_FALSE(r.Cancelled);
    }
  }
  // The shapes are chosen so that nearly every enumeration is short, and a
  // fair share of them reaches the cap.
  EXPECT_GT(compared, RandomRounds * 9 / 10);
  EXPECT_GT(cappedWithBestFit, RandomRounds / 100);
  EXPECT_GT(capped, cappedWithBestFit);
}

TEST(ArmySearch, CapReachedBeforeACloserArmyEndsTheSearch) {
  // 25 two-point figures, then dear three-point ones; five figures to 15
  // points. Every army of one two-point and four three-point figures (25 x
  // C(dear, 4)) is 1 point off and comes before the first army of five
  // three-point figures, which fits exactly.
  auto input = [](int Dear) {
    std::vector<THandRow> rows;
    for (int i = 0; i < 25; ++i) rows.push_back({'c', 2, 1});
    for (int i = 0; i < Dear; ++i) rows.push_back({'d', 3, 1});
    return MakeInput(rows, 5, 15, true, true);
  };
  // 8 dear figures: 25 x 70 = 1750 such armies, then the exact ones win.
  auto r = SearchArmies(input(8));
  EXPECT_FALSE(r.Truncated);
  EXPECT_EQ(r.Armies.size(), 56u);  // C(8, 5)
  EXPECT_EQ(r.Armies[0].Remaining, 0);
  // 10 dear figures: 25 x 210 = 5250, so the list fills 1 point off first.
  r = SearchArmies(input(10));
  EXPECT_TRUE(r.Truncated);
  ASSERT_EQ(r.Armies.size(), 5000u);
  EXPECT_EQ(r.Armies.back().Remaining, 1);
  const TReference ref(input(10));
  for (std::size_t i = 0; i < 5000; ++i) ASSERT_TRUE(SameArmy(r.Armies[i], ref.Results[i])) << i;
}

TEST(ArmySearch, ProgressEveryOuterRowAndPollEveryTenthRowDeeper) {
  std::vector<THandRow> rows;
  for (int i = 0; i < 25; ++i) rows.push_back({'a', 1, 1});
  std::vector<std::string> captions;
  std::vector<int> maxima;
  int polls = 0;
  TArmySearchHooks hooks;
  hooks.ShowProgress = [&](int Pos, int Max, const std::string& Caption) {
    captions.push_back(Caption);
    maxima.push_back(Max);
    return false;
  };
  hooks.ProgressCancelled = [&] {
    ++polls;
    return false;
  };
  const auto r = SearchArmies(MakeInput(rows, 2, 100, true, false), hooks, false);
  ASSERT_EQ(captions.size(), 25u);
  EXPECT_EQ(captions[0], "0 of 25 (0 armies so far)");
  EXPECT_EQ(captions[3], "3 of 25 (69 armies so far)");  // 24 + 23 + 22 pairs before row 3
  EXPECT_EQ(maxima[0], 24);
  // Second level after row i walks rows i+1..24; rows 10 and 20 are polled.
  int expected = 0;
  for (int i = 0; i < 25; ++i) {
    for (int j = i + 1; j < 25; ++j) expected += (j % 10 == 0);
  }
  EXPECT_EQ(polls, expected);
  EXPECT_EQ(r.Armies.size(), 300u);
}

TEST(ArmySearch, CancelEndsTheWholeSearchWithTheArmiesFound) {
  std::vector<THandRow> rows;
  for (int i = 0; i < 30; ++i) rows.push_back({'a', 1, 1});
  TArmySearchHooks hooks;
  hooks.ShowProgress = [](int Pos, int, const std::string&) { return Pos == 2; };
  auto r = SearchArmies(MakeInput(rows, 2, 100, true, false), hooks);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(r.Armies.size(), 29u + 28u);  // the pairs starting at rows 0 and 1

  // A poll deeper down ends every level, not only its own.
  int polls = 0;
  hooks.ShowProgress = nullptr;
  hooks.ProgressCancelled = [&] { return ++polls == 1; };
  r = SearchArmies(MakeInput(rows, 3, 100, true, false), hooks, false);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(polls, 1);

  // The pruned search polls by the work it does, however few rows it enters.
  std::vector<THandRow> many;
  for (int i = 0; i < 60; ++i) many.push_back({'a', 90 + 3 * i, 0});
  const auto in = MakeInput(many, 20, 5000, true, true);
  const auto whole = SearchArmies(in);
  polls = 0;
  hooks.ProgressCancelled = [&] { return ++polls == 3; };
  r = SearchArmies(in, hooks);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(polls, 3);
  EXPECT_LT(r.Examined, whole.Examined);
  EXPECT_FALSE(whole.Cancelled);
}

TEST(ArmySearch, RejectsBadInput) {
  TArmySearchInput in = MakeInput({{'a', 1, 1}}, 1, 10, true, true);
  in.Counts.clear();
  EXPECT_THROW(SearchArmies(in), std::invalid_argument);
  for (int figs : {0, 21, -3}) {
    EXPECT_THROW(SearchArmies(MakeInput({{'a', 1, 1}}, figs, 10, true, true)),
                 std::invalid_argument);
  }
  EXPECT_TRUE(SearchArmies(MakeInput({}, 20, 10, true, true)).Armies.empty());
}

namespace {
using ArmySearchOnMap = ListsTest;
}

TEST_F(ArmySearchOnMap, InputFollowsTheShownRowsAndTheListCounts) {
  TFigListInventory& inventory = Game->GetInventory();
  inventory.SetCount("C001", 2);
  inventory.SetCount("H001", 2);  // unique: still one per army
  inventory.SetCount("I001", 1);
  TFigureListMap map(inventory, "inventorylistview", true);  // shows counts above 0
  ASSERT_EQ(map.Count(), 3);
  const TMapArmySearch search = ArmySearchFromMap(map, 3, 200, false, false);
  ASSERT_EQ(search.Figures.size(), 3u);
  for (int row = 0; row < 3; ++row) {
    const IFigure& f = *search.Figures[row];
    EXPECT_EQ(f.GetNum(), map.FigureAt(row)->GetNum());
    EXPECT_EQ(search.Input.Counts[row], inventory.CountOf(f.GetNum()));
    EXPECT_EQ(search.Input.Points[row], f.GetPoints());
    EXPECT_EQ(search.Input.Unique[row], f.IsUnique() ? 1 : 0);
  }
  EXPECT_EQ(search.Input.MaxFigures, 3);
  EXPECT_EQ(search.Input.MaxPoints, 200);

  const TArmySearchResult r = SearchArmies(search.Input);
  std::vector<std::string> all;
  for (const TArmy& a : r.Armies) {
    std::string line;
    for (const std::string& entry : ArmyEntryLines(a, search.Figures)) line += entry + "; ";
    all.push_back(line);
  }
  // Two Ashfalls at 30 and one Gloomwarden at 100 fit; a second Gloomwarden
  // never does. Ten armies of one to three figures in all.
  EXPECT_EQ(all.size(), 10u);
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const std::string& Line) {
                            return Line.find("2x Rookie Avengers Ashfall; ") != std::string::npos &&
                                   Line.find("Unique Mystics Gloomwarden; ") != std::string::npos;
                          }),
            1);
  for (const std::string& line : all) EXPECT_EQ(line.find("2x Unique"), std::string::npos) << line;
}

TEST_F(ArmySearchOnMap, ProgressWindowShowsEveryOuterRowAndClosesAfterwards) {
  TFigureListMap map(Game->GetMaster(), "masterlistview", false);
  const TMapArmySearch search = ArmySearchFromMap(map, 1, 30, true, true);
  const TArmySearchResult r = SearchArmiesWithProgress(search.Input);
  const int n = map.Count();
  ASSERT_EQ(Prompts->Progress.size(), static_cast<std::size_t>(n + 1));
  EXPECT_EQ(Prompts->Progress[0],
            "0 of " + std::to_string(n) + " (0 armies so far) " + "0/" + std::to_string(n - 1));
  EXPECT_EQ(Prompts->Progress.back(), "closed");
  EXPECT_EQ(ArmySearchStatus(r), "1 Armies");  // the one 30-point figure
}
