// The list map following a change without a rebuild of every row: a number changed with + or -
// and a name mask that narrows must leave the rows, their order and their cells exactly as a
// map built afresh on the same list and settings shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ListsFixture.h"
#include "core/Resources.h"
#include "lists/FigureListMapDef.h"

namespace {

struct TFollowCase {
  const char* Name;
  std::function<void(TFigureListMap&)> Setup;
};

// The shipped database: hundreds of figures, virtual figures, sculpts of several figures and
// many figures of equal points or names, so that the sort keys meet ties.
class ListMapFollowing : public ListsTest {
 protected:
  std::string Database() const override { return std::string(GetResource("HRCLXML")); }
  int Attr(const std::string& Xml) const { return FGame->FindAttribute(Xml)->GetIndex(); }

  // What a player sees: every row with the text of every column.
  static std::vector<std::string> Shown(const TFigureListMap& Map) {
    std::vector<std::string> Rows;
    for (int R = 0; R < Map.Count(); ++R) {
      std::string Line;
      for (int C = 0; C < Map.ColumnCount(); ++C)
        Line += Map.ValueText(*Map.FigureAt(R), Map.ColumnAt(C)).Str() + "|";
      Rows.push_back(Line);
    }
    Rows.push_back("points " + std::to_string(Map.TotalPoints()));
    for (bool SkipVirtual : {false, true}) Rows.push_back(Totals(Map, SkipVirtual));
    return Rows;
  }

  // The status bar's sums, and the same summed by figure number over the rows.
  static std::string Totals(const TFigureListMap& Map, bool SkipVirtual) {
    const TFigureListMap::TRowTotals T = Map.RowTotals(SkipVirtual);
    return TotalsText({T.Count, T.Points, T.FigurePoints, T.Offered, T.Wanted});
  }
  static std::string TotalsByNumber(const TFigureListMap& Map, bool SkipVirtual) {
    std::vector<long long> Sums(5, 0);
    for (int R = 0; R < Map.Count(); ++R) {
      const IFigure& Figure = *Map.FigureAt(R);
      if (SkipVirtual && Figure.IsVirtual()) continue;
      const int Number = Map.GetList().CountOf(Figure.GetNum());
      Sums[0] += Map.CountFor(Figure);
      Sums[1] += static_cast<long long>(Map.CountFor(Figure)) * Figure.GetPoints();
      Sums[2] += Figure.GetPoints();
      Sums[3] += std::max(0, -Number);
      Sums[4] += std::max(0, Number);
    }
    return TotalsText(Sums);
  }
  static std::string TotalsText(const std::vector<long long>& Sums) {
    std::string Text;
    for (long long Sum : Sums) Text += std::to_string(Sum) + " ";
    return Text;
  }
  static void ExpectTotalsByNumber(const TFigureListMap& Map) {
    for (bool SkipVirtual : {false, true})
      EXPECT_EQ(Totals(Map, SkipVirtual), TotalsByNumber(Map, SkipVirtual));
  }

  // The map as a rebuild from the stored settings gives it.
  static std::vector<std::string> Afresh(const TFigureListMap& Map) {
    TFigureListMap Fresh(Map.GetList(), Map.GetSection(), Map.GetCountsShown());
    return Shown(Fresh);
  }

  // Figure numbers spread over the whole database, virtual figures and their bases included.
  std::vector<std::string> Picks() const {
    std::vector<std::string> Nums;
    TFigListMaster& Master = FGame->GetMaster();
    for (int I = 0; I < Master.FigureCount(); I += 37) Nums.push_back(Master.FigureAt(I)->GetNum());
    for (int I = 0; I < Master.FigureCount(); ++I)
      if (Master.FigureAt(I)->IsVirtual()) {
        Nums.push_back(Master.FigureAt(I)->GetNum());
        Nums.push_back(Master.FigureAt(I)->GetBase()->GetNum());
      }
    return Nums;
  }
  // Every other picked figure owned, one to three times.
  std::vector<std::string> OwnPicks() const {
    const std::vector<std::string> Nums = Picks();
    for (size_t I = 0; I < Nums.size(); I += 2)
      FGame->GetInventory().SetCount(Nums[I], 1 + static_cast<int>(I % 3));
    return Nums;
  }

  // Filters, sort chains and grouping under which an inventory's map must show what a
  // rebuild shows.
  std::vector<TFollowCase> FollowCases() const {
    const int Points = Attr("points"), Count = Attr("count"), Name = Attr("name"),
              Sculpt = Attr("sculptcount");
    return {
        {"the default order, owned figures only", [](TFigureListMap&) {}},
        {"by count", [=](TFigureListMap& Map) { Map.ToggleSort(Count); }},
        {"by points, every figure and virtual figure",
         [=](TFigureListMap& Map) {
           Map.BeginUpdate();
           Map.SetNumFilterEnabled(Count, false);
           Map.SetShowVirtual(true);
           Map.ToggleSort(Points);
           Map.EndUpdate();
         }},
        {"by name under a name mask",
         [=](TFigureListMap& Map) {
           Map.BeginUpdate();
           Map.SetNameMask("e");
           Map.ToggleSort(Name);
           Map.EndUpdate();
         }},
        {"a sort the keys cannot finish",
         [=](TFigureListMap& Map) {
           GetConfig()->WriteString(Map.GetSection(), "sortkeys",
                                    "\"" + std::to_string(Points) + ",a\"");
           Map.SetNumFilterEnabled(Count, false);
         }},
        {"grouped by sculpt",
         [=](TFigureListMap& Map) {
           Map.BeginUpdate();
           Map.SetNumFilterEnabled(Count, false);
           Map.SetGroupBySculpt(true);
           Map.EndUpdate();
         }},
        {"by sculpt count",
         [=](TFigureListMap& Map) {
           Map.BeginUpdate();
           Map.SetNumFilterEnabled(Count, false);
           Map.ToggleSort(Sculpt);
           Map.EndUpdate();
         }},
        {"a sculpt count filter",
         [=](TFigureListMap& Map) {
           Map.BeginUpdate();
           Map.SetNumFilterEnabled(Sculpt, true);
           Map.SetNumFilterComparator(Sculpt, '>');
           Map.SetNumFilterValue(Sculpt, 1);
           Map.EndUpdate();
         }},
    };
  }
};

TEST_F(ListMapFollowing, CountChangesShowAsARebuildWould) {
  const std::vector<std::string> Nums = OwnPicks();
  TFigListInventory& Inventory = FGame->GetInventory();
  int Section = 0;
  for (const TFollowCase& Case : FollowCases()) {
    SCOPED_TRACE(Case.Name);
    TFigureListMap Map(Inventory, "followcase" + std::to_string(Section++), true);
    Case.Setup(Map);
    // A stored sort chain is read at creation.
    TFigureListMap Following(Inventory, Map.GetSection(), true);
    for (size_t Step = 0; Step < Nums.size(); ++Step) {
      const std::string& Num = Nums[(Step * 7) % Nums.size()];
      if (Step % 3 == 2)
        Inventory.RemoveCount(Num, 1 + static_cast<int>(Step % 2));
      else
        Inventory.AddCount(Num, 1);
      ASSERT_EQ(Shown(Following), Afresh(Following)) << "after a change of " << Num;
      ExpectTotalsByNumber(Following);
    }
  }
}

TEST_F(ListMapFollowing, TradeListsFollowWantsAndOffers) {
  const std::vector<std::string> Nums = Picks();
  FGame->GetInventory().SetCount(Nums[0], 2);
  TFigListTrade& Trade = FGame->GetTrade();
  TFigureListMap Map(Trade, "tradelistview", true);
  Map.ToggleSort(Attr("trade"));
  Map.SetMyTrades(true);
  for (size_t Step = 0; Step < Nums.size(); ++Step) {
    const std::string& Num = Nums[(Step * 5) % Nums.size()];
    if (Step % 2)
      Trade.RemoveCount(Num, 1);
    else
      Trade.AddCount(Num, 1);
    ASSERT_EQ(Shown(Map), Afresh(Map)) << "after a change of " << Num;
    ExpectTotalsByNumber(Map);
  }
}

// A header click sorts the rows it has again instead of filtering every figure anew.
TEST_F(ListMapFollowing, SortChangesShowAsARebuildWould) {
  OwnPicks();
  TFigListInventory& Inventory = FGame->GetInventory();
  const char* const Keys[] = {"points", "name", "points", "count", "sculptcount", "num", "num"};
  int Section = 0;
  for (const TFollowCase& Case : FollowCases()) {
    SCOPED_TRACE(Case.Name);
    TFigureListMap Setup(Inventory, "sortcase" + std::to_string(Section++), true);
    Case.Setup(Setup);
    // A stored sort chain is read at creation.
    TFigureListMap Map(Inventory, Setup.GetSection(), true);
    for (const char* Key : Keys) {
      Map.ToggleSort(Attr(Key));
      ASSERT_EQ(Shown(Map), Afresh(Map)) << "sorted by " << Key;
    }
  }
}

TEST_F(ListMapFollowing, NameMasksShowAsARebuildWould) {
  TFigListInventory& Inventory = FGame->GetInventory();
  TFigListMaster& Master = FGame->GetMaster();
  for (int I = 0; I < Master.FigureCount(); I += 3)
    Inventory.SetCount(Master.FigureAt(I)->GetNum(), 1);
  const char* const Typed[] = {"", "a", "aR", "ar", "arm", "ar", "a",
                               "", "3", "30", "h0", "",    "S",  "st"};
  for (bool Grouped : {false, true}) {
    SCOPED_TRACE(Grouped ? "grouped by sculpt" : "one row per figure");
    TFigureListMap Map(Inventory, Grouped ? "maskgrouped" : "maskrows", true);
    Map.BeginUpdate();
    Map.SetNumFilterEnabled(Attr("count"), false);
    Map.SetShowVirtual(true);
    Map.SetGroupBySculpt(Grouped);
    Map.EndUpdate();
    TNotifyCounter Rebuilds(Map.GetRowListeners());
    int Keys = 0;
    for (const char* Mask : Typed) {
      Map.SetNameMask(Mask);
      ++Keys;
      ASSERT_EQ(Shown(Map), Afresh(Map)) << "with the mask \"" << Mask << "\"";
    }
    EXPECT_EQ(Rebuilds.Count, Keys);  // the grid hears of every key once
  }
}

// The rows of a filter change, a name mask taken back and a header click are picked from the
// order of every figure that the map keeps; that order must follow the list's numbers where
// they decide it. Each step of the table leaves the rows as a map built afresh shows them.
TEST_F(ListMapFollowing, FilterChangesShowAsARebuildWould) {
  TFigListInventory& Inventory = FGame->GetInventory();
  TFigListMaster& Master = FGame->GetMaster();
  for (int I = 0; I < Master.FigureCount(); ++I)
    Inventory.SetCount(Master.FigureAt(I)->GetNum(), 1 + I % 3);
  const int Points = Attr("points"), Count = Attr("count"), Name = Attr("name"), Num = Attr("num");
  const auto Without = [](TIndexSet Set, int Index) { return Set.reset(Index); };
  const auto All = [](int N) {
    TIndexSet Set;
    for (int I = 0; I < N; ++I) Set.set(I);
    return Set;
  };
  const int Expansions = FGame->GetExpansionCount(), Factions = FGame->GetFactionCount();
  const std::vector<TFollowCase> Steps = {
      {"a set unchecked",
       [&](TFigureListMap& Map) { Map.SetExpansionSet(Without(All(Expansions), 1)); }},
      {"another set unchecked",
       [&](TFigureListMap& Map) { Map.SetExpansionSet(Without(Map.GetExpansionSet(), 3)); }},
      {"a set checked again",
       [&](TFigureListMap& Map) { Map.SetExpansionSet(TIndexSet(Map.GetExpansionSet()).set(1)); }},
      {"a faction unchecked",
       [&](TFigureListMap& Map) { Map.SetFactionSet(Without(All(Factions), 2)); }},
      {"by points", [&](TFigureListMap& Map) { Map.ToggleSort(Points); }},
      {"fewer than 60 points",
       [&](TFigureListMap& Map) {
         Map.SetNumFilterEnabled(Points, true);
         Map.SetNumFilterComparator(Points, '<');
         Map.SetNumFilterValue(Points, 60);
       }},
      {"fewer than 6 points", [&](TFigureListMap& Map) { Map.SetNumFilterValue(Points, 6); }},
      {"points the other way", [&](TFigureListMap& Map) { Map.ToggleSort(Points); }},
      {"a mask typed", [&](TFigureListMap& Map) { Map.SetNameMask("ar"); }},
      {"the mask taken back", [&](TFigureListMap& Map) { Map.SetNameMask("a"); }},
      {"counts changed",
       [&](TFigureListMap&) {
         for (int I = 0; I < Master.FigureCount(); I += 11)
           Inventory.AddCount(Master.FigureAt(I)->GetNum(), 1 + I % 2);
       }},
      {"by count", [&](TFigureListMap& Map) { Map.ToggleSort(Count); }},
      {"counts changed again",
       [&](TFigureListMap&) {
         for (int I = 0; I < Master.FigureCount(); I += 7)
           Inventory.RemoveCount(Master.FigureAt(I)->GetNum(), 1);
       }},
      {"every point", [&](TFigureListMap& Map) { Map.SetNumFilterEnabled(Points, false); }},
      {"no mask", [&](TFigureListMap& Map) { Map.SetNameMask(""); }},
      {"by name", [&](TFigureListMap& Map) { Map.ToggleSort(Name); }},
      {"virtual figures shown", [&](TFigureListMap& Map) { Map.SetShowVirtual(true); }},
      {"by number", [&](TFigureListMap& Map) { Map.ToggleSort(Num); }},
      {"by number the other way", [&](TFigureListMap& Map) { Map.ToggleSort(Num); }},
      {"every set", [&](TFigureListMap& Map) { Map.SetExpansionSet(All(Expansions)); }},
  };
  for (const char* Section : {"masterlistview", "inventorylistview"}) {
    SCOPED_TRACE(Section);
    TFigureListMap Map(
        std::string(Section) == "masterlistview" ? static_cast<TFigList&>(Master) : Inventory,
        Section, std::string(Section) != "masterlistview");
    for (const TFollowCase& Step : Steps) {
      Step.Setup(Map);
      ASSERT_EQ(Shown(Map), Afresh(Map)) << "after " << Step.Name;
      ExpectTotalsByNumber(Map);
    }
  }
}

}  // namespace
