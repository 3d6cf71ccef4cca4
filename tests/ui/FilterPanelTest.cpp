/*
 * Drives the filter panel of a figure list view with synthetic mouse and key input, then compares
 * what the view's map, the panel's widgets and the settings of the view's section hold afterwards.
 * Nearly every test builds a view on one of the game's lists and works on its map and panel; the
 * last goes through the application's inventory window instead. A counter hooked to the map's row
 * listeners shows how many rebuilds a gesture costs, and tests reset it after their setup.
 * Commands of the selection menu act on the focused list, so Focus has to come before them.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <set>

#include "ViewFixture.h"
#include "ui/formFigureListFilterDef.h"
#include "ui/platform/CheckListBox.h"
#include "ui/platform/CollapsibleGroup.h"
#include "ui/platform/SidePanel.h"

namespace {

class FilterPanelTest : public ViewTest {
 protected:
  // The selection menu needs the lists to take the focus, so the host shows.
  IFigureListViewPtr NewView(TFigList& List, bool CountsShown, const std::string& Section) {
    // The qualified call is needed because this method hides the base one of the same name;
    // without it the method would call itself without end.
    IFigureListViewPtr View = ViewTest::NewView(List, CountsShown, Section);
    FHost.show();
    return View;
  }
  // Counts the map's rebuilds from now on.
  int* CountRebuilds(TFigureListMap& Map) {
    // The count has two owners: the listener's copy keeps it valid for as long as the map may call
    // it, and FCounters keeps it valid for the test that holds the raw pointer.
    auto Count = std::make_shared<int>(0);
    FCounters.push_back(Count);
    std::string ID;
    // The ID is dropped on return, so the listener stays registered. A test starts a fresh count
    // by writing 0 through the returned pointer.
    Map.GetRowListeners()->AddListener(ID, [Count](TObject*) { ++*Count; });
    return Count.get();
  }
  // The selection menu works on the list that holds the focus.
  void Focus(QWidget* List) {
    // Qt gives keyboard focus only inside the active window, so activation comes first. It can
    // take effect later than the call, hence the wait for hasFocus().
    FHost.activateWindow();
    List->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return List->hasFocus(); }));
  }
  // The point is in viewport coordinates, so the events must go to List->viewport() and not to the
  // list itself.
  static QPoint ItemCenter(TCheckListBox* List, int Index) {
    return List->visualItemRect(List->item(Index)).center();
  }
  // Returns a pointer into the panel's own rows, or null when no row has the attribute. It stays
  // usable only while the panel and its rows exist.
  static const TformFigureListFilter::TNumericFilterRow* RowOf(const TformFigureListFilter& Panel,
                                                               int Attribute) {
    for (const auto& Row : Panel.NumericRows())
      if (Row.Attribute == Attribute) return &Row;
    return nullptr;
  }
  // Looks an item up by its data, since its position need not equal the rank or ability index.
  // Gives -1 when nothing matches, which callers check before they click.
  static int ItemOf(TCheckListBox* List, int Data) {
    for (int I = 0; I < List->count(); ++I)
      if (List->Data(I) == Data) return I;
    return -1;
  }

  std::vector<std::shared_ptr<int>> FCounters;
};

enum class TAbilityState { Free, Included, Excluded };

// Folds the map's two ability sets into one state. Included is tested first, so an ability found
// in both sets would be reported as included.
TAbilityState StateOf(const TFigureListMap& Map, int Ability) {
  if (Map.GetIncludeAbilities().Contains(Ability)) return TAbilityState::Included;
  if (Map.GetExcludeAbilities().Contains(Ability)) return TAbilityState::Excluded;
  return TAbilityState::Free;
}

// Returning a set makes comparisons independent of the sort order and of repeated numbers; tests
// that care about the number of rows use Map.Count().
std::set<std::string> RowNums(TFigureListMap& Map) {
  std::set<std::string> Result;
  for (int I = 0; I < Map.Count(); ++I) Result.insert(Map.FigureAt(I)->GetNum());
  return Result;
}

}  // namespace

TEST_F(FilterPanelTest, AbilityClicksCycleAndADoubleClickKeepsOnlyThatOne) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  TFigureListMap& Map = View->GetMap();
  TformFigureListFilter& Panel = *View->GetFilterPanel();
  TCheckListBox* List = Panel.cbAbilities;
  const int Flight = ItemOf(List, saFlight);
  ASSERT_GE(Flight, 0);
  const int All = Map.Count();
  // Attached once the view is built, so the rebuilds of its construction are not counted.
  int* Rebuilds = CountRebuilds(Map);

  // Only I002 flies.
  const struct {
    TAbilityState State;
    // An empty set means the rows of that step are not compared, not that the map should be empty.
    std::set<std::string> Rows;
  } Steps[] = {{TAbilityState::Included, {"I002"}},
               {TAbilityState::Excluded, {}},
               {TAbilityState::Free, {}}};
  for (int Step = 0; Step < 3; ++Step) {
    Click(List->viewport(), ItemCenter(List, Flight));
    EXPECT_EQ(StateOf(Map, saFlight), Steps[Step].State) << Step;
    // The counter is not reset inside the loop, so steps 0, 1 and 2 expect totals of 1, 2 and 3.
    EXPECT_EQ(*Rebuilds, Step + 1) << "one rebuild per click";
    if (!Steps[Step].Rows.empty()) {
      EXPECT_EQ(RowNums(Map), Steps[Step].Rows);
    }
  }
  // The third click brings the ability back to free, so the full row count returns and the stored
  // mask is empty again.
  EXPECT_EQ(Map.Count(), All);
  EXPECT_EQ(Setting("masterlistview", "statmask"), "");

  // Another ability excluded first; the double-click leaves Flight alone included.
  Map.SetExcludeAbilities(TAbilitySet::FromBits(uint64_t{1} << saAquatic));
  const QPoint At = ItemCenter(List, Flight);
  // Qt reports a double-click as press, release, double-click, release. The first pair is an
  // ordinary click that may already have moved Flight on in its cycle, so the double-click has to
  // set the final state outright rather than step from the current one.
  SendMouse(List->viewport(), QEvent::MouseButtonPress, At);
  SendMouse(List->viewport(), QEvent::MouseButtonRelease, At);
  SendMouse(List->viewport(), QEvent::MouseButtonDblClick, At);
  SendMouse(List->viewport(), QEvent::MouseButtonRelease, At);
  // The 1 is a uint64_t so that the shift is done in 64 bits; a plain int would overflow for high
  // ability indexes.
  EXPECT_EQ(Map.GetIncludeAbilities(), TAbilitySet::FromBits(uint64_t{1} << saFlight));
  EXPECT_TRUE(Map.GetExcludeAbilities().Empty());
  EXPECT_EQ(RowNums(Map), std::set<std::string>{"I002"});

  // The selection menu works on the focused list: Invert turns included into excluded and
  // every free ability into included, in one rebuild.
  Focus(List);
  *Rebuilds = 0;
  Panel.InvertSelection();
  EXPECT_EQ(StateOf(Map, saFlight), TAbilityState::Excluded);
  EXPECT_EQ(StateOf(Map, saAquatic), TAbilityState::Included);
  EXPECT_EQ(*Rebuilds, 1);
  // Both sets hold something here, Flight excluded and Aquatic included, so the checks below show
  // that each of them is emptied.
  Panel.SelectNone();
  EXPECT_TRUE(Map.GetIncludeAbilities().Empty());
  EXPECT_TRUE(Map.GetExcludeAbilities().Empty());
}

TEST_F(FilterPanelTest, CheckListsHandTheirSetsOverAndADoubleClickSelectsOne) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  TFigureListMap& Map = View->GetMap();
  TformFigureListFilter& Panel = *View->GetFilterPanel();
  TCheckListBox* Ranks = Panel.cbRank;
  const int Unique = FGame->GetRankIndexByName("Unique");
  const int Item = ItemOf(Ranks, Unique);
  ASSERT_GE(Item, 0);
  int* Rebuilds = CountRebuilds(Map);

  // A click on the box unchecks Unique; a click on the text only selects.
  const QRect Rect = Ranks->visualItemRect(Ranks->item(Item));
  // Five pixels from the left edge hits the check box; sixty, used further down, lands on the
  // text.
  Click(Ranks->viewport(), QPoint(Rect.left() + 5, Rect.center().y()));
  EXPECT_FALSE(Map.GetRankSet().test(static_cast<std::size_t>(Unique)));
  EXPECT_EQ(RowNums(Map).count("H001"), 0u);
  Click(Ranks->viewport(), QPoint(Rect.left() + 60, Rect.center().y()));
  // Still 1 from the first click: the click on the text must not touch the map.
  EXPECT_EQ(*Rebuilds, 1);

  // Unique was unchecked just before, so the double-click has to check it as well as uncheck the
  // rest. The count of 1 alone would not tell which rank is left; the rows do.
  SendMouse(Ranks->viewport(), QEvent::MouseButtonDblClick, Rect.center());
  EXPECT_EQ(Map.GetRankSet().count(), 1u);
  EXPECT_EQ(RowNums(Map), (std::set<std::string>{"H001", "H002"}));

  // Only one rank is checked now, so SelectAll has many items to change, yet may cost a single
  // rebuild.
  Focus(Ranks);
  *Rebuilds = 0;
  Panel.SelectAll();
  EXPECT_EQ(static_cast<int>(Map.GetRankSet().count()), FGame->GetRankCount());
  EXPECT_EQ(*Rebuilds, 1);
  // The expected text comes from the same conversion function, so this checks that the set was
  // stored, not how the text is laid out.
  EXPECT_EQ(Setting("masterlistview", "rankmask"),
            IndexSetToText(Map.GetRankSet(), FGame->GetRankCount()));
}

TEST_F(FilterPanelTest, UncheckingEveryColumnLeavesTheNumberColumn) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  TFigureListMap& Map = View->GetMap();
  TCheckListBox* Columns = View->GetFilterPanel()->cbColumns;
  ASSERT_GT(Map.ColumnCount(), 1);
  for (int I = 0; I < Columns->count(); ++I) {
    // A click on an unchecked entry would check it and add a column back, so those are skipped.
    if (!Columns->IsChecked(I)) continue;
    const QRect Rect = Columns->visualItemRect(Columns->item(I));
    const int Before = Map.ColumnCount();
    Click(Columns->viewport(), QPoint(Rect.left() + 5, Rect.center().y()));
    // Before == 1 means this click took away the last column. With three columns the clicks see 3,
    // 2 and 1, and the third ends the loop. The map has then put the number column in and the list
    // has been rearranged, so further clicks would hit other entries than intended.
    if (Before == 1) break;
  }
  const int Num = AttributeOfKind(akNum);
  ASSERT_EQ(Map.ColumnCount(), 1);
  EXPECT_EQ(Map.ColumnAt(0), Num);
  // The grid has to follow the map's fallback as well.
  EXPECT_EQ(View->GetGrid().ColCount(), 1);
  // The list follows the map: Number checked on top, the rest unchecked below.
  EXPECT_EQ(Columns->Data(0), Num);
  EXPECT_TRUE(Columns->IsChecked(0));
  for (int I = 1; I < Columns->count(); ++I) EXPECT_FALSE(Columns->IsChecked(I)) << I;
}

TEST_F(FilterPanelTest, TheColumnListKeepsItsOrderWhileThePlayerClicks) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  TFigureListMap& Map = View->GetMap();
  TCheckListBox* Columns = View->GetFilterPanel()->cbColumns;
  // Takes a snapshot of data and check state in list order, so one comparison catches both a moved
  // entry and a wrongly changed check.
  const auto Entries = [Columns] {
    std::vector<std::pair<int, bool>> Items;
    for (int I = 0; I < Columns->count(); ++I)
      Items.emplace_back(Columns->Data(I), Columns->IsChecked(I));
    return Items;
  };
  const auto ClickRow = [Columns](int Row) {
    const QRect Rect = Columns->visualItemRect(Columns->item(Row));
    Click(Columns->viewport(), QPoint(Rect.left() + 5, Rect.center().y()));
  };
  // With at least four columns, two can be unchecked and two remain, so the fallback to the number
  // column stays out of this test.
  ASSERT_GT(Map.ColumnCount(), 3);
  auto Expected = Entries();
  // Two checked entries one above the other: the first click unchecks the upper one, which
  // stays where it is, so the second click, one row down, unchecks the lower one.
  const int Upper = Map.ColumnAt(1);
  // Both attributes are read before any click, because the map's column positions shift as soon as
  // one column goes.
  const int Lower = Map.ColumnAt(2);
  ClickRow(1);
  Expected[1].second = false;
  EXPECT_EQ(Entries(), Expected);
  ClickRow(2);
  Expected[2].second = false;
  EXPECT_EQ(Entries(), Expected);
  for (int C = 0; C < Map.ColumnCount(); ++C) {
    EXPECT_NE(Map.ColumnAt(C), Upper);
    EXPECT_NE(Map.ColumnAt(C), Lower);
  }
  // Checked again, a column goes back to the place its entry holds in the list.
  ClickRow(1);
  Expected[1].second = true;
  EXPECT_EQ(Entries(), Expected);
  // Row 2 is still unchecked, so the column regains place 1 in the map, between the first column
  // and those further down, instead of being appended.
  EXPECT_EQ(Map.ColumnAt(1), Upper);
  // A column dragged in the grid reorders the list after it.
  View->GetGrid().OnColumnMoved(0, 1);
  // Moving column 0 to place 1 leaves Upper, which held place 1, at the front of both grid and
  // list.
  EXPECT_EQ(Columns->Data(0), Upper);
  EXPECT_TRUE(Columns->IsChecked(0));
}

TEST_F(FilterPanelTest, CtrlUpAndDownMoveTheSelectedColumn) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  TFigureListMap& Map = View->GetMap();
  TCheckListBox* Columns = View->GetFilterPanel()->cbColumns;
  const int First = Map.ColumnAt(0);
  const int Second = Map.ColumnAt(1);
  Columns->setCurrentRow(1);
  TypeKey(Columns, Qt::Key_Up, QString(), Qt::ControlModifier);
  EXPECT_EQ(Map.ColumnAt(0), Second);
  EXPECT_EQ(Map.ColumnAt(1), First);
  // The current row travels with the moved entry, so pressing the key again keeps moving the same
  // column.
  EXPECT_EQ(Columns->currentRow(), 0);
  EXPECT_TRUE(Columns->IsChecked(0));
  // At the top nothing moves.
  TypeKey(Columns, Qt::Key_Up, QString(), Qt::ControlModifier);
  EXPECT_EQ(Map.ColumnAt(0), Second);
  TypeKey(Columns, Qt::Key_Down, QString(), Qt::ControlModifier);
  // Down works on row 0, where the selection went with the column, and so undoes the first move
  // exactly.
  EXPECT_EQ(Map.ColumnAt(0), First);
  EXPECT_EQ(Columns->currentRow(), 1);
}

TEST_F(FilterPanelTest, NameMaskFiltersAtOnceAndTwoBlanksClearIt) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  TFigureListMap& Map = View->GetMap();
  QLineEdit* Mask = View->GetFilterPanel()->edNameMask;
  const int All = Map.Count();
  int* Rebuilds = CountRebuilds(Map);
  TypeText(Mask, QStringLiteral("Ash"));
  EXPECT_EQ(Map.GetNameMask(), "Ash");
  EXPECT_EQ(Map.Count(), 3);
  // Three characters give three rebuilds, even though only the final mask is compared with the
  // rows.
  EXPECT_EQ(*Rebuilds, 3) << "one rebuild per keystroke";
  // The blanks are typed behind "Ash", so they have to remove the whole text and not just
  // themselves.
  TypeText(Mask, QStringLiteral("  "));
  EXPECT_TRUE(Mask->text().isEmpty());
  EXPECT_EQ(Map.GetNameMask(), "");
  EXPECT_EQ(Map.Count(), All);
  EXPECT_EQ(Setting("masterlistview", "namemaskstring"), "");
}

TEST_F(FilterPanelTest, PlusAndMinusInTheNameMaskCountTheSelectedFigure) {
  TFigListInventory& Inventory = FGame->GetInventory();
  // Starting from two copies, the count goes to 3 and back to 2 and never reaches zero.
  Inventory.AddCount("I001", 2);
  IFigureListViewPtr View = NewView(Inventory, true, "inventorylistview");
  // The signs act on the selected figure, so one has to be selected before typing.
  View->SelectFigure(Figure("I001"));
  QLineEdit* Mask = View->GetFilterPanel()->edNameMask;
  TypeText(Mask, QStringLiteral("+"));
  EXPECT_EQ(Inventory.CountOf("I001"), 3);
  // The sign is consumed as a command and must not stay behind as a name filter.
  EXPECT_TRUE(Mask->text().isEmpty());
  TypeText(Mask, QStringLiteral("-"));
  EXPECT_EQ(Inventory.CountOf("I001"), 2);
}

TEST_F(FilterPanelTest, GroupsKeepTheirOrderAndStateAcrossARebuild) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  TformFigureListFilter& Panel = *View->GetFilterPanel();
  const std::vector<QString> Default = {"pnNumerics", "pnFactions",   "pnAbilities", "pnRank",
                                        "pnMounted",  "pnExpansions", "pnColumns"};
  ASSERT_EQ(Panel.GroupOrder(), Default);

  // The top group moved up stays on top, but the order is written.
  EXPECT_EQ(Setting("masterlistview", "panel_orderid"), "");
  Panel.Group("pnNumerics")->UpButton()->click();
  EXPECT_EQ(Panel.GroupOrder(), Default);
  EXPECT_EQ(Setting("masterlistview", "panel_orderid"),
            "pnNumerics,pnFactions,pnAbilities,pnRank,pnMounted,pnExpansions,pnColumns");

  TCollapsibleGroup* Ranks = Panel.Group("pnRank");
  // Read before collapsing, because afterwards height() is only that of the title.
  const int Full = Ranks->height();
  Ranks->DownButton()->click();
  Ranks->CollapseButton()->click();
  EXPECT_TRUE(Ranks->IsCollapsed());
  EXPECT_EQ(Ranks->height(), Ranks->TitleHeight());
  EXPECT_TRUE(Panel.cbRank->isHidden());
  // The setting holds the height to return to while the group is collapsed, and "0" once it is
  // expanded, as the end of this test shows.
  EXPECT_EQ(Setting("masterlistview", "pnRank"), std::to_string(Full));
  // Groups follow each other 4 pixels apart.
  TCollapsibleGroup* Mounted = Panel.Group("pnMounted");
  // The down button put pnRank below pnMounted, so its top is measured from that group's lower
  // edge.
  EXPECT_EQ(Ranks->y(), Mounted->y() + Mounted->height() + 4);

  // The next view of the section (the next start) reads the same layout back.
  IFigureListViewPtr Again = NewView(FGame->GetMaster(), false, "masterlistview");
  TformFigureListFilter& Rebuilt = *Again->GetFilterPanel();
  std::vector<QString> Moved = Default;
  // Indexes 3 and 4 are pnRank and pnMounted, the pair the down button exchanged.
  std::swap(Moved[3], Moved[4]);
  EXPECT_EQ(Rebuilt.GroupOrder(), Moved);
  TCollapsibleGroup* RanksAgain = Rebuilt.Group("pnRank");
  EXPECT_TRUE(RanksAgain->IsCollapsed());
  // The full height can only come from the settings here, since this group was built collapsed.
  EXPECT_EQ(RanksAgain->ExpandedHeight(), Full);
  EXPECT_TRUE(Rebuilt.cbRank->isHidden());

  RanksAgain->CollapseButton()->click();
  EXPECT_EQ(RanksAgain->height(), Full);
  EXPECT_FALSE(Rebuilt.cbRank->isHidden());
  EXPECT_EQ(Setting("masterlistview", "pnRank"), "0");
}

// Each switch shows where it applies and takes a line of its own: the numeric rows start below
// the last one shown.
TEST_F(FilterPanelTest, MyTradesAndMissingOnlyShowWhereTheyApplyOnLinesOfTheirOwn) {
  const struct {
    TFigList* List;
    const char* Section;
    bool Trade;
  } Cases[] = {{&FGame->GetMaster(), "masterlistview", false},
               {&FGame->GetInventory(), "inventorylistview", false},
               {&FGame->GetArmy(), "armylistview", false},
               {&FGame->GetTrade(), "tradelistview", true}};
  for (const auto& Case : Cases) {
    // Counts are shown for each list except the master list.
    IFigureListViewPtr View =
        NewView(*Case.List, Case.Trade || Case.List != &FGame->GetMaster(), Case.Section);
    TformFigureListFilter& Panel = *View->GetFilterPanel();
    View->GetFilterSide().Expand(View->GetFilterSide().ExpandedWidth());
    // isVisibleTo() looks no further up than pnNumerics, so the answer does not depend on whether
    // the side panel or the window is shown.
    EXPECT_EQ(Panel.cbMyTrades->isVisibleTo(Panel.pnNumerics), Case.Trade) << Case.Section;
    const bool Master = Case.List == &FGame->GetMaster();
    EXPECT_EQ(Panel.cbMissing->isVisibleTo(Panel.pnNumerics), Master) << Case.Section;
    ASSERT_FALSE(Panel.NumericRows().empty());
    int Bottom = 0;
    for (QCheckBox* Box : {Panel.cbGroup, Panel.cbVirtual, Panel.cbMyTrades, Panel.cbMissing}) {
      // A hidden switch takes no line, so its position is left out.
      if (!Box->isVisibleTo(Panel.pnNumerics)) continue;
      EXPECT_GE(Box->y(), Bottom) << Case.Section << " " << Box->text().toStdString();
      // QRect::bottom() is the last pixel inside the box, so 1 is added to get the first free one:
      // a box at y 10 with height 20 has bottom 29, and the next may start at 30.
      Bottom = Box->geometry().bottom() + 1;
    }
    EXPECT_GE(Panel.NumericRows().front().Check->y(), Bottom) << Case.Section;
    // Folding the general filters up and out again keeps it as it was.
    Panel.ToggleGroup(Panel.pnNumerics);
    // Unfolding must not simply show every child, or cbMyTrades would appear in views where it
    // does not apply.
    Panel.ToggleGroup(Panel.pnNumerics);
    EXPECT_EQ(Panel.cbMyTrades->isVisibleTo(Panel.pnNumerics), Case.Trade) << Case.Section;
    if (Case.Trade) {
      Panel.cbMyTrades->click();
      EXPECT_TRUE(View->GetMap().GetMyTrades());
    }
  }
}

TEST_F(FilterPanelTest, NumericRowsDriveTheMapAndClearFiltersRebuildsOnce) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  TFigureListMap& Map = View->GetMap();
  TformFigureListFilter& Panel = *View->GetFilterPanel();
  const int Points = AttributeOfKind(akPoints);
  const auto* Row = RowOf(Panel, Points);
  ASSERT_NE(Row, nullptr);
  int* Rebuilds = CountRebuilds(Map);

  Row->Value->setValue(90);
  Row->Operator->click();  // "=" to ">"
  Row->Check->click();
  // Value, operator and check each rebuild on their own, even while the row is still switched off.
  EXPECT_EQ(*Rebuilds, 3);
  EXPECT_TRUE(Map.GetNumFilterEnabled(Points));
  EXPECT_EQ(Map.GetNumFilterComparator(Points), '>');
  EXPECT_EQ(Map.GetNumFilterValue(Points), 90);
  EXPECT_EQ(RowNums(Map), (std::set<std::string>{"H001", "X001"}));

  TypeText(Panel.edNameMask, QStringLiteral("o"));
  Panel.cbGroup->click();
  // Name mask, grouping and a faction are changed on top of the Points row, so that clearing has
  // filters of several kinds to reset.
  Panel.cbFactions->SetChecked(0, false);
  *Rebuilds = 0;
  Panel.btClearFilters->click();
  // All those controls change, yet the map may rebuild only once.
  EXPECT_EQ(*Rebuilds, 1);
  EXPECT_FALSE(Map.GetNumFilterEnabled(Points));
  EXPECT_FALSE(Row->Check->isChecked());
  EXPECT_EQ(Row->Operator->text(), QStringLiteral("="));
  EXPECT_EQ(Row->Value->value(), 0);
  EXPECT_TRUE(Panel.edNameMask->text().isEmpty());
  EXPECT_FALSE(Panel.cbGroup->isChecked());
  // Clearing returns to the defaults, which is not the same as unchecking: cbVirtual is on by
  // default, cbGroup is off.
  EXPECT_TRUE(Panel.cbVirtual->isChecked());
  EXPECT_TRUE(Panel.cbFactions->IsChecked(0));
  EXPECT_EQ(Map.Count(), FGame->GetMaster().FigureCount());
}

TEST_F(FilterPanelTest, PointsLimitRemembersLimitsAndGivesTheRowBack) {
  IFigureListViewPtr View = NewView(FGame->GetInventory(), true, "inventorylistview");
  TFigureListMap& Map = View->GetMap();
  TformFigureListFilter& Panel = *View->GetFilterPanel();
  const int Points = AttributeOfKind(akPoints);
  const auto* Row = RowOf(Panel, Points);
  ASSERT_NE(Row, nullptr);
  // The user's own Points row: "> 40", off.
  Row->Operator->click();
  // The row now differs from a limit in all three parts: operator, value and check. Each can
  // therefore be seen to come back later.
  Row->Value->setValue(40);
  int* Rebuilds = CountRebuilds(Map);

  // RememberPoints goes in place of a limit and must come before the first one. It only saves the
  // user's row, so nothing is rebuilt.
  Panel.SetPointsLimit(TformFigureListFilter::RememberPoints);
  EXPECT_TRUE(Panel.HasRememberedPoints());
  EXPECT_EQ(*Rebuilds, 0);
  Panel.SetPointsLimit(61);
  EXPECT_EQ(*Rebuilds, 1) << "one rebuild for value, operator and check together";
  EXPECT_TRUE(Map.GetNumFilterEnabled(Points));
  EXPECT_EQ(Map.GetNumFilterComparator(Points), '<');
  EXPECT_EQ(Map.GetNumFilterValue(Points), 61);
  // A negative limit is raised to 0 and is not taken for one of the special values.
  Panel.SetPointsLimit(-5);
  EXPECT_EQ(Map.GetNumFilterValue(Points), 0);

  Panel.SetPointsLimit(TformFigureListFilter::RestorePoints);
  EXPECT_FALSE(Panel.HasRememberedPoints());
  EXPECT_FALSE(Map.GetNumFilterEnabled(Points));
  EXPECT_EQ(Map.GetNumFilterComparator(Points), '>');
  EXPECT_EQ(Map.GetNumFilterValue(Points), 40);
  // The button has to show the restored operator too, not just the map.
  EXPECT_EQ(Row->Operator->text(), QStringLiteral(">"));

  // Clearing while the limit holds asks the army pane to let go, gives the user's row back
  // (nobody answers here), then clears everything in one rebuild.
  Panel.SetPointsLimit(TformFigureListFilter::RememberPoints);
  Panel.SetPointsLimit(100);
  bool Asked = false;
  QObject::connect(&Panel, &TformFigureListFilter::PointsLimitReleaseWanted, [&] { Asked = true; });
  *Rebuilds = 0;
  Panel.ClearFilters();
  EXPECT_TRUE(Asked);
  EXPECT_EQ(*Rebuilds, 1);
  EXPECT_FALSE(Panel.HasRememberedPoints());
  EXPECT_FALSE(Map.GetNumFilterEnabled(Points));
  // The user's ">" was given back first and then cleared with the rest, hence "=" here.
  EXPECT_EQ(Map.GetNumFilterComparator(Points), '=');
}

TEST_F(FilterPanelTest, TheInventoryPaneDrivesItsPointsRow) {
  // The windows have to exist before formInventory is used.
  CreateWindows();
  TFigureListMap& Map = formInventory->GetListView()->GetMap();
  const int Points = AttributeOfKind(akPoints);
  bool Asked = false;
  QObject::connect(formInventory, &TformInventory::PointsLimitReleaseWanted, [&] {
    Asked = true;
    // Here the request is answered: the row is restored from inside the signal, while
    // ClearFilters() is still running. The clearing must therefore cope with the remembered row
    // being gone already when the signal returns.
    formInventory->SetPointsLimit(TformFigureListFilter::RestorePoints);
  });
  formInventory->SetPointsLimit(TformFigureListFilter::RememberPoints);
  formInventory->SetPointsLimit(50);
  EXPECT_TRUE(Map.GetNumFilterEnabled(Points));
  EXPECT_EQ(Map.GetNumFilterComparator(Points), '<');
  EXPECT_EQ(Map.GetNumFilterValue(Points), 50);
  formInventory->ClearFilters();
  EXPECT_TRUE(Asked);
  // The memory is gone and the row is off, just as when nobody answers the signal.
  EXPECT_FALSE(formInventory->GetListView()->GetFilterPanel()->HasRememberedPoints());
  EXPECT_FALSE(Map.GetNumFilterEnabled(Points));
}
