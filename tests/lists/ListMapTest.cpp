// The list map: filters and their settings, sort order, grouping by sculpt,
// columns and cell texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ListsFixture.h"
#include "lists/FigureListMapDef.h"

namespace {

// Shared helpers that reduce a map to plain vectors of figure numbers or attribute indexes, so
// that one comparison covers both content and order.
class ListMap : public ListsTest {
 protected:
  // The map's methods take attribute indexes, which are looked up here by XML name. Literal
  // settings such as "4,a" in the tests below still depend on the order of the attributes.
  int Attr(const std::string& Xml) const { return FGame->FindAttribute(Xml)->GetIndex(); }

  // The rows as numbers, in order.
  static std::vector<std::string> Rows(const TFigureListMap& Map) {
    std::vector<std::string> Out;
    for (int R = 0; R < Map.Count(); ++R) Out.push_back(Map.FigureAt(R)->GetNum());
    return Out;
  }
  static std::vector<int> Columns(const TFigureListMap& Map) {
    std::vector<int> Out;
    for (int C = 0; C < Map.ColumnCount(); ++C) Out.push_back(Map.ColumnAt(C));
    return Out;
  }
  // Reads the stored text directly, so a test sees what was written to the settings and not what
  // the map holds in memory.
  std::string Setting(const std::string& Section, const std::string& Key) const {
    return GetConfig()->ReadString(Section, Key);
  }
  using Nums = std::vector<std::string>;
};

TEST_F(ListMap, FreshSettingsSelectEverythingAndCountOnlyWhereCountsShow) {
  TFigListInventory& Inventory = FGame->GetInventory();
  // The section names the place where the map keeps its settings, and the last argument says
  // whether counts are shown.
  TFigureListMap Map(Inventory, "inventorylistview", true);
  EXPECT_TRUE(Map.GetNumFilterEnabled(Attr("count")));
  EXPECT_EQ(Map.GetNumFilterComparator(Attr("count")), '>');
  EXPECT_EQ(Map.GetNumFilterValue(Attr("count")), 0);
  EXPECT_FALSE(Map.GetNumFilterEnabled(Attr("points")));
  EXPECT_EQ(Map.GetFactionSet().count(), 25u);
  EXPECT_EQ(Map.GetRankSet().count(), 5u);
  EXPECT_EQ(Map.GetExpansionSet().count(), 6u);
  EXPECT_EQ(Map.GetMountSet().count(), 2u);
  EXPECT_TRUE(Map.GetIncludeAbilities().Empty());
  EXPECT_FALSE(Map.GetShowVirtual());
  EXPECT_FALSE(Map.GetGroupBySculpt());
  EXPECT_FALSE(Map.IsTradeList());
  // Every set starts full, but the count filter asks for more than 0 and nothing is owned yet, so
  // there are no rows.
  EXPECT_EQ(Map.Count(), 0);

  TNotifyCounter Rebuilds(Map.GetRowListeners());
  Inventory.AddCount("C002", 1);  // the map follows its list
  EXPECT_EQ(Rebuilds.Count, 1);
  EXPECT_EQ(Rows(Map), Nums{"C002"});

  // Count column where counts show; never Trade, Want or the hidden Mount.
  std::vector<int> Expected;
  // Columns are expected in attribute order, which is how a map without stored columns lists them.
  for (int A = 0; A < FGame->GetAttributeCount(); ++A)
    if (A != Attr("trade") && A != Attr("want") && A != Attr("mount")) Expected.push_back(A);
  EXPECT_EQ(Columns(Map), Expected);

  TFigureListMap Master(FGame->GetMaster(), "masterlistview", false);
  EXPECT_FALSE(Master.GetNumFilterEnabled(Attr("count")));
  EXPECT_EQ(Master.Count(), 8);  // virtual figures hidden
  // Count is the first attribute, so erasing the first element takes out the column that a map
  // without counts must not have.
  Expected.erase(Expected.begin());
  EXPECT_EQ(Columns(Master), Expected);
  TFigureListMap Trades(FGame->GetTrade(), "tradelistview", true);
  // A trade list shows counts but starts without the count filter: its counts come from the
  // inventory, and a wanted figure that is not owned would otherwise be hidden.
  EXPECT_FALSE(Trades.GetNumFilterEnabled(Attr("count")));
  EXPECT_TRUE(Trades.IsTradeList());
  EXPECT_TRUE(Trades.AttributeApplies(Attr("want")));
}

TEST_F(ListMap, FiltersKeepTheFiguresThatPassAll) {
  TFigureListMap Map(FGame->GetMaster(), "masterlistview", false);
  TIndexSet None;
  // The index set is written as text with comma-separated indexes; the second argument is the
  // number of factions.
  const TIndexSet Mystics =
      IndexSetFromText(std::to_string(14) /* Mystics */, FGame->GetFactionCount());
  const TIndexSet Brotherhood = IndexSetFromText("3", FGame->GetFactionCount());
  const struct {
    const char* Name;
    std::function<void(TFigureListMap&)> Set;
    Nums Rows;
  } Cases[] = {
      {"no faction", [&](TFigureListMap& M) { M.SetFactionSet(None); }, {}},
      {"one faction", [&](TFigureListMap& M) { M.SetFactionSet(Mystics); }, {"H001", "H002"}},
      {"second faction counts", [&](TFigureListMap& M) { M.SetFactionSet(Brotherhood); }, {"I002"}},
      {"rank",
       [&](TFigureListMap& M) { M.SetRankSet(IndexSetFromText("2,4", 5)); },
       {"C003", "X001"}},
      {"expansion",
       [&](TFigureListMap& M) { M.SetExpansionSet(IndexSetFromText("5", 6)); },
       {"X001"}},
      {"mount",
       [&](TFigureListMap& M) { M.SetMountSet(IndexSetFromText("0", 2)); },
       {"C001", "C002", "C003", "H001", "H002", "I001", "I002"}},
      {"name in any case", [&](TFigureListMap& M) { M.SetNameMask("FeAtH"); }, {"I001"}},
      {"name of several",
       [&](TFigureListMap& M) { M.SetNameMask("Ashf"); },
       {"C001", "C002", "C003"}},
      {"with ability",
       [&](TFigureListMap& M) { M.SetIncludeAbilities(AbilitySetFromText("flight")); },
       {"I002"}},
      {"without abilities",
       [&](TFigureListMap& M) {
         // Both filters apply together: a figure must have rank index 3 and also get past the
         // excluded abilities.
         M.SetExcludeAbilities(AbilitySetFromText("flight,toughness"));
         M.SetRankSet(IndexSetFromText("3", 5));
       },
       {"H002"}},
      {"virtual figures",
       [&](TFigureListMap& M) {
         // The expansion case above uses the same set and gets X001 alone, so the two extra rows
         // come from showing virtual figures.
         M.SetShowVirtual(true);
         M.SetExpansionSet(IndexSetFromText("5", 6));
       },
       {"X001", "X001a", "X001b"}},
      {"points below",
       [&](TFigureListMap& M) {
         // The comparison is strict and the limit sits just above C001, which costs 30 points and
         // still passes.
         M.SetNumFilterEnabled(Attr("points"), true);
         M.SetNumFilterComparator(Attr("points"), '<');
         M.SetNumFilterValue(Attr("points"), 31);
       },
       {"I001", "I002", "C001"}},
      {"empty cells never pass",
       [&](TFigureListMap& M) {
         // If an empty cell were read as 0 it would pass, as 0 is greater than -5. No rows at all
         // means that empty text is not taken for a number.
         M.SetNumFilterEnabled(Attr("archenemy"), true);
         M.SetNumFilterComparator(Attr("archenemy"), '>');
         M.SetNumFilterValue(Attr("archenemy"), -5);
       },
       {}},
  };
  for (const auto& Case : Cases) {
    // Setters store their filter in the section, so without the reload the next map would start
    // with the filters of the case before.
    GetConfig()->Reload();  // back to no stored settings
    TFigureListMap Fresh(FGame->GetMaster(), "masterlistview", false);
    Fresh.ToggleSort(Attr("points"));
    Fresh.ToggleSort(Attr("points"));  // lowest points first, then numbers
    // The bracket lets a case set several filters and still have the rows rebuilt once, when it
    // closes.
    Fresh.BeginUpdate();
    Case.Set(Fresh);
    Fresh.EndUpdate();
    auto Got = Rows(Fresh);
    auto Want = Case.Rows;
    // Both sides are sorted, so this test checks which figures pass and not the order in which the
    // map shows them.
    std::sort(Got.begin(), Got.end());
    std::sort(Want.begin(), Want.end());
    EXPECT_EQ(Got, Want) << Case.Name;
  }
}

TEST_F(ListMap, MyTradesKeepsFiguresWantedOrOffered) {
  // A positive number in the trade list is a want and a negative one an offer. C001 is owned but
  // neither, so it must drop out.
  FGame->GetTrade().AddCount("C003", 1);
  FGame->GetTrade().RemoveCount("I001", 2);
  FGame->GetInventory().AddCount("C001", 1);
  TFigureListMap Map(FGame->GetInventory(), "inventorylistview", true);
  Map.BeginUpdate();
  // Neither traded figure is owned, so the count filter would remove both of the expected rows.
  Map.SetNumFilterEnabled(Attr("count"), false);
  Map.SetMyTrades(true);
  Map.EndUpdate();
  EXPECT_EQ(Rows(Map), (Nums{"I001", "C003"}));
  EXPECT_EQ(Setting("inventorylistview", "mytrades"), "-1");
}

TEST_F(ListMap, HeaderClicksSortAndAreStored) {
  TFigureListMap Map(FGame->GetMaster(), "masterlistview", false);
  const int Points = Attr("points"), Name = Attr("name");
  // The first click on points sorts from the highest down, while the first click on the name goes
  // from A to Z; a second click on the same header reverses the order.
  Map.ToggleSort(Points);
  EXPECT_EQ(Map.PrimarySortAttribute(), Points);
  EXPECT_EQ(Map.FigureAt(0)->GetNum(), "X001");  // highest first
  EXPECT_EQ(Map.FigureAt(7)->GetPoints(), 25);
  Map.ToggleSort(Points);
  EXPECT_EQ(Map.FigureAt(0)->GetPoints(), 25);  // lowest first
  EXPECT_EQ(Map.FigureAt(7)->GetNum(), "X001");
  Map.ToggleSort(Name);  // A to Z, points second
  EXPECT_EQ(Rows(Map), (Nums{"C001", "C002", "C003", "H002", "X001", "H001", "I001", "I002"}));

  const std::string Stored = Setting("masterlistview", "sortkeys");
  // Each key is an attribute index and a direction, the latest click first. For points the letter
  // d stands for lowest first, because their first click, stored as a, puts the highest first. The
  // count key from the default chain follows as "0,a".
  EXPECT_EQ(Stored.substr(0, 19), "\"4,a\",\"10,d\",\"0,a\",");
  EXPECT_EQ(Stored, Map.SortKeysText());
  TFigureListMap Again(FGame->GetMaster(), "masterlistview", false);
  EXPECT_EQ(Rows(Again), Rows(Map));
  // Three clicks leave one key per attribute, so a click moves the existing key to the front and
  // does not add a second one.
  EXPECT_EQ(Again.GetSortKeys().size(), static_cast<size_t>(FGame->GetAttributeCount()));
}

TEST_F(ListMap, StoredSortKeysReplaceTheDefaultChain) {
  // An entry without a comma is dropped, which leaves two of the three. The default chain is not
  // appended to a stored one.
  GetConfig()->WriteString("masterlistview", "sortkeys", "\"10,a\",\"junk\",\"x,d\"");
  TFigureListMap Map(FGame->GetMaster(), "masterlistview", false);
  ASSERT_EQ(Map.GetSortKeys().size(), 2u);
  EXPECT_EQ(Map.GetSortKeys()[1].Attribute, 0);  // not a number: 0
  EXPECT_EQ(Map.GetSortKeys()[1].Direction, "d");
}

TEST_F(ListMap, NumberOrderKeepsVirtualFiguresBesideTheirBase) {
  TFigureListMap Map(FGame->GetMaster(), "masterlistview", false);
  Map.SetShowVirtual(true);
  Map.ToggleSort(Attr("num"));
  // Expansions by sort key, then numbers; a base and its virtual figures by clicks.
  EXPECT_EQ(Rows(Map), (Nums{"I001", "I002", "H001", "H002", "C001", "C002", "C003", "X001b",
                             "X001a", "X001"}));
  // Rank, unlike points, begins with the lowest value on the first click, so the rows run from
  // rank 0 to rank 4.
  Map.ToggleSort(Attr("rank"));
  EXPECT_EQ(Map.FigureAt(0)->GetRank(), 0);
  EXPECT_EQ(Map.FigureAt(Map.Count() - 1)->GetRank(), 4);
}

TEST_F(ListMap, GroupingBySculptSumsTheGroup) {
  TFigListInventory& Inventory = FGame->GetInventory();
  // C001 to C003 share one sculpt, so their group sums to 1 + 2 + 0 = 3.
  Inventory.AddCount("C001", 1);
  Inventory.AddCount("C002", 2);
  Inventory.AddCount("H001", 2);
  // Adding X001 also brings its virtual figures into the list, yet the sum for its sculpt must
  // stay at 1.
  Inventory.AddCount("X001", 1);  // virtual figures do not add to the sum
  TFigureListMap Map(Inventory, "inventorylistview", true);
  Map.BeginUpdate();
  Map.SetNumFilterEnabled(Attr("count"), false);
  Map.SetShowVirtual(true);
  Map.SetGroupBySculpt(true);
  Map.EndUpdate();
  // The default order: the Count column first, highest first.
  EXPECT_EQ(Rows(Map), (Nums{"H001", "C001", "X001", "I001", "I002", "H002"}));
  EXPECT_EQ(Map.ValueText(*Figure("C001"), Attr("sculptcount")), "3");
  // C003 is not owned itself; any figure of the group gives the sum of the whole group.
  EXPECT_EQ(Map.ValueText(*Figure("C003"), Attr("sculptcount")), "3");
  EXPECT_EQ(Map.ValueText(*Figure("X001"), Attr("sculptcount")), "1");
  EXPECT_EQ(Map.ValueText(*Figure("I001"), Attr("sculptcount")), "0");

  Map.BeginUpdate();
  Map.SetNumFilterEnabled(Attr("sculptcount"), true);
  Map.SetNumFilterComparator(Attr("sculptcount"), '>');
  // The filter looks at the group's sum: 3 passes, while the 2 of H001 is not greater than 2.
  Map.SetNumFilterValue(Attr("sculptcount"), 2);
  Map.EndUpdate();
  EXPECT_EQ(Rows(Map), Nums{"C001"});
}

TEST_F(ListMap, TradeCellsAndCountsFromTheInventory) {
  FGame->GetInventory().AddCount("C002", 5);
  TFigListTrade& Trade = FGame->GetTrade();
  // Removing from a trade list at 0 goes below zero: -2 is shown as 2 in the trade column and as 0
  // in the want column.
  Trade.RemoveCount("C002", 2);
  Trade.AddCount("H001", 3);
  TFigureListMap Map(Trade, "tradelistview", true);
  const struct {
    const char* Num;
    const char* Xml;
    const char* Text;
  } Cells[] = {{"C002", "trade", "2"},      {"C002", "want", "0"},   {"C002", "count", "5"},
               {"H001", "trade", "0"},      {"H001", "want", "3"},   {"H001", "count", "0"},
               {"C002", "name", "Ashfall"}, {"C002", "points", "45"}};
  for (const auto& Cell : Cells)
    EXPECT_EQ(Map.ValueText(*Figure(Cell.Num), Attr(Cell.Xml)).Str(), Cell.Text)
        << Cell.Num << " " << Cell.Xml;
  EXPECT_EQ(Map.CountFor(*Figure("C002")), 5);
  // H001 is wanted three times but not owned, so it adds nothing; only the five owned C002 at 45
  // points count.
  EXPECT_EQ(Map.TotalPoints(), 5 * 45);  // every row, at the inventory's count

  // No value is set, so the comparison uses the filter's default; the 3 wanted of H001 pass and
  // the 0 of C002 does not.
  Map.SetNumFilterEnabled(Attr("want"), true);
  Map.SetNumFilterComparator(Attr("want"), '>');
  EXPECT_EQ(Rows(Map), Nums{"H001"});
}

TEST_F(ListMap, ColumnsAreStoredAndOnlyApplyingOnesKept) {
  TFigureListMap Map(FGame->GetInventory(), "inventorylistview", true);
  TNotifyCounter Changes(Map.GetColumnListeners());
  // The list is a copy, so deleting and inserting leaves the map's columns alone until SetColumns
  // takes it over.
  IIntListPtr Moved = Map.CopyColumns();
  const int Name = Moved->GetInteger(2);
  Moved->Delete(2);
  Moved->Insert(0, Name);  // moved to the front
  Map.SetColumns(*Moved);
  EXPECT_EQ(Changes.Count, 1);
  EXPECT_EQ(Map.ColumnAt(0), Name);
  EXPECT_EQ(Setting("inventorylistview", "columns"), Moved->GetText());
  TFigureListMap Again(FGame->GetInventory(), "inventorylistview", true);
  EXPECT_EQ(Columns(Again), Columns(Map));

  // The marker makes a write visible: if SetColumns stored the same columns again, the marker
  // would be overwritten.
  GetConfig()->WriteString("inventorylistview", "columns", "marker");
  Map.SetColumns(*Moved);  // unchanged: no notification, no write
  EXPECT_EQ(Changes.Count, 1);
  EXPECT_EQ(Setting("inventorylistview", "columns"), "marker");

  // Trade and mount do not apply to an inventory list and 99 is no attribute. Nothing is left, so
  // the map falls back to the number column instead of showing none.
  IIntListPtr Inapplicable = NewIntList();
  Inapplicable->Add(Attr("trade"));
  Inapplicable->Add(Attr("mount"));
  Inapplicable->Add(99);
  Map.SetColumns(*Inapplicable);
  EXPECT_EQ(Columns(Map), std::vector<int>{Attr("num")});

  // Stored columns pass the same check: 99 is out of range, and 1 and 0 do not apply to the master
  // list, where counts are not shown.
  GetConfig()->WriteString("masterlistview", "columns", "4\r\n99\r\n1\r\n0\r\n10\r\n");
  TFigureListMap Master(FGame->GetMaster(), "masterlistview", false);
  EXPECT_EQ(Columns(Master), (std::vector<int>{4, 10}));
}

TEST_F(ListMap, EveryFilterIsStoredAndRestored) {
  {
    // The first map lives only in this block, so the second one can get its filters from nowhere
    // but the settings.
    TFigureListMap Map(FGame->GetArmy(), "armylistview", true);
    Map.BeginUpdate();
    Map.SetNameMask("Ash");
    Map.SetFactionSet(IndexSetFromText("0,3", 25));
    // An empty set is stored as nil, which keeps it apart from a missing setting, for which every
    // rank is selected.
    Map.SetRankSet(TIndexSet());
    Map.SetExpansionSet(IndexSetFromText("1", 6));
    Map.SetMountSet(IndexSetFromText("0,1", 2));
    // The abilities are given in one order and stored in another, flight first, so the stored text
    // does not depend on how the set was written.
    Map.SetIncludeAbilities(AbilitySetFromText("toughness,flight"));
    Map.SetExcludeAbilities(AbilitySetFromText("aquatic"));
    Map.SetShowVirtual(true);
    Map.SetGroupBySculpt(true);
    Map.SetNumFilterEnabled(Attr("points"), true);
    Map.SetNumFilterComparator(Attr("points"), '<');
    Map.SetNumFilterValue(Attr("points"), -50);
    Map.SetNumFilterEnabled(Attr("count"), false);
    Map.EndUpdate();
  }
  // The keys of a numeric filter are the attribute's XML name followed by enabled, comparator or
  // value. Switches are stored as -1 for on and 0 for off.
  const struct {
    const char* Key;
    const char* Text;
  } Stored[] = {{"namemaskstring", "Ash"},
                {"factionmask", "0,3"},
                {"rankmask", "nil"},
                {"expansionmask", "1"},
                {"mountedmask", "0,1"},
                {"statmask", "flight,toughness"},
                {"statmaskexcluded", "aquatic"},
                {"showvirtual", "-1"},
                {"group", "-1"},
                {"pointsenabled", "-1"},
                {"pointscomparator", "<"},
                {"pointsvalue", "-50"},
                {"countenabled", "0"}};
  for (const auto& S : Stored) EXPECT_EQ(Setting("armylistview", S.Key), S.Text) << S.Key;

  TFigureListMap Map(FGame->GetArmy(), "armylistview", true);
  EXPECT_EQ(Map.GetNameMask(), "Ash");
  EXPECT_EQ(Map.GetFactionSet().count(), 2u);
  EXPECT_TRUE(Map.GetRankSet().none());
  EXPECT_EQ(AbilitySetToText(Map.GetIncludeAbilities()), "flight,toughness");
  EXPECT_TRUE(Map.GetShowVirtual() && Map.GetGroupBySculpt());
  EXPECT_EQ(Map.GetNumFilterValue(Attr("points")), -50);
  EXPECT_FALSE(Map.GetNumFilterEnabled(Attr("count")));

  Map.ResetNumFilter(Attr("points"));  // in memory only
  EXPECT_FALSE(Map.GetNumFilterEnabled(Attr("points")));
  // A new map on the same section still finds the points filter on, which shows that the reset did
  // not reach the settings.
  TFigureListMap Restarted(FGame->GetArmy(), "armylistview", true);
  EXPECT_TRUE(Restarted.GetNumFilterEnabled(Attr("points")));
  EXPECT_EQ(Restarted.GetNumFilterComparator(Attr("points")), '<');
}

TEST_F(ListMap, StoredSwitchesAndValuesThatAreNotClean) {
  // A whole number other than 0 or the word true in any case switches on; everything else here is
  // off, even 1x, which only begins with a number.
  const struct {
    const char* Text;
    bool On;
  } Switches[] = {{"-1", true}, {"7", true}, {"TRUE", true}, {"True", true},
                  {"0", false}, {"", false}, {"yes", false}, {"1x", false}};
  for (const auto& S : Switches) {
    GetConfig()->WriteString("masterlistview", "showvirtual", S.Text);
    // The same texts go into a numeric value as well, so creating the map must cope with an empty
    // text or a word there without throwing.
    GetConfig()->WriteString("masterlistview", "pointsvalue", S.Text);
    TFigureListMap Map(FGame->GetMaster(), "masterlistview", false);
    EXPECT_EQ(Map.GetShowVirtual(), S.On) << S.Text;
  }
  // The digits at the front are not used on their own: the whole text fails as a number and the
  // value becomes 0, not 12.
  GetConfig()->WriteString("masterlistview", "pointsvalue", "12abc");
  GetConfig()->WriteString("masterlistview", "pointscomparator", "<=");
  TFigureListMap Map(FGame->GetMaster(), "masterlistview", false);
  EXPECT_EQ(Map.GetNumFilterValue(Attr("points")), 0);
  EXPECT_EQ(Map.GetNumFilterComparator(Attr("points")), '<');
}

TEST_F(ListMap, NumericFilterText) {
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and .5 gives 0. Blanks around a
  // number and a plus sign are accepted, a comma is not. Text that is no number, a value too large
  // and an unknown comparator do not pass.
  const struct {
    const char* Text;
    char Comparator;
    int Value;
    bool Passes;
  } Cases[] = {
      {"5", '=', 5, true},      {"5", '<', 6, true},
      {"5", '>', 5, false},     {"2.5", '=', 2, true},
      {"3.5", '=', 4, true},    {"-2.5", '=', -2, true},
      {"2.51", '=', 3, true},   {"2.49999", '=', 2, true},
      {" 7 ", '=', 7, true},    {"+7", '=', 7, true},
      {".5", '=', 0, true},     {"", '>', -100, false},
      {"abc", '<', 100, false}, {"1,5", '<', 100, false},
      {"5", '?', 5, false},     {"99999999999999999999", '>', 0, false},
  };
  for (const auto& Case : Cases) {
    TNumFilter Filter;
    Filter.Enabled = true;
    Filter.Comparator = Case.Comparator;
    Filter.Value = Case.Value;
    EXPECT_EQ(NumFilterMatches(Filter, Case.Text), Case.Passes) << "'" << Case.Text << "'";
    Filter.Enabled = false;
    // A filter that is switched off lets every text through, including those that fail whenever it
    // is on.
    EXPECT_TRUE(NumFilterMatches(Filter, Case.Text));
  }
}

TEST_F(ListMap, BracketsRebuildOnceAndTheMapLeavesTheListAlone) {
  auto Map = std::make_unique<TFigureListMap>(FGame->GetMaster(), "masterlistview", false);
  TNotifyCounter Rebuilds(Map->GetRowListeners());
  Map->BeginUpdate();
  Map->SetNameMask("a");
  Map->SetShowVirtual(true);
  // Brackets nest: closing the inner one does nothing yet, and only the outermost close rebuilds
  // and notifies.
  Map->BeginUpdate();
  Map->EndUpdate();
  EXPECT_EQ(Rebuilds.Count, 0);
  Map->EndUpdate();
  EXPECT_EQ(Rebuilds.Count, 1);
  Map->BeginUpdate();
  Map->EndUpdate();  // nothing changed: the rows stay, the listeners still hear the close
  EXPECT_EQ(Rebuilds.Count, 2);

  // A change of the list while a bracket is open shows when it closes.
  TFigListInventory& Inventory = FGame->GetInventory();
  TFigureListMap Owned(Inventory, "inventorylistview", true);
  ASSERT_EQ(Rows(Owned), Nums{});
  Owned.BeginUpdate();
  Inventory.AddCount("C002", 1);
  Inventory.AddCount("H001", 2);
  // The list has changed, but the rows are held as they were for as long as the bracket is open.
  EXPECT_EQ(Rows(Owned), Nums{});
  Owned.EndUpdate();
  // The default order puts the higher count first, so two H001 stand above one C002.
  EXPECT_EQ(Rows(Owned), (Nums{"H001", "C002"}));

  TFigListArmy Army;
  auto Watching = std::make_unique<TFigureListMap>(Army, "armylistview", true);
  // The map is destroyed while the list lives on. A listener left in the list would be called on a
  // dead object by the next change.
  Watching.reset();
  Army.AddCount("C001", 1);  // no listener left behind
  SUCCEED();
}

// A figure's statistics are worked out anew for each stat mode: Slowstart is the slower of the
// two on its first click and the faster on its best one. A sort by speed after a change of mode
// follows the new values, not those of an earlier sort.
class ListMapStatMode : public ListMap {
 protected:
  // A database of two figures whose speeds trade places: Slowstart has 7 on its first click and 10
  // at best, against a constant 9 for Steady.
  std::string Database() const override {
    return R"(<heroclix ver="318">
  <fig num="A001" name="Slowstart" rank="Rookie" points="30" faction="None" range="0" rarity="1">
    <stats speed="7" attack="9" defense="16" damage="2"/>
    <stats speed="10" attack="9" defense="16" damage="2"/>
  </fig>
  <fig num="A002" name="Steady" rank="Rookie" points="30" faction="None" range="0" rarity="1">
    <stats speed="9" attack="9" defense="16" damage="2"/>
  </fig>
</heroclix>
)";
  }
};

TEST_F(ListMapStatMode, SortByStatisticFollowsTheStatMode) {
  TFigureListMap Map(FGame->GetMaster(), "masterlistview", false);
  GetConfig()->SetStatMode(smFirstClick);
  // Setting the mode alone is not enough here: the figures' statistics are worked out again before
  // the sort reads them.
  FGame->GetMaster().RecalculateAll();
  // The header is clicked just this once, as another click would reverse the order and hide
  // whether the values were followed.
  Map.ToggleSort(Attr("speed"));  // highest first
  ASSERT_EQ(Rows(Map), (Nums{"A002", "A001"}));
  // The modes go to the best click and back, so values kept from an earlier sort would show up in
  // at least one of the two cases.
  const struct {
    int Mode;
    Nums Order;
  } Cases[] = {{smBestClick, {"A001", "A002"}}, {smFirstClick, {"A002", "A001"}}};
  for (const auto& C : Cases) {
    GetConfig()->SetStatMode(static_cast<std::uint8_t>(C.Mode));
    FGame->GetMaster().RecalculateAll();
    Map.Rebuild();
    EXPECT_EQ(Rows(Map), C.Order) << "mode " << C.Mode;
  }
}

}  // namespace
