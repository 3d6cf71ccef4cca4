#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "ViewFixture.h"
#include "ui/formFigureListFilterDef.h"
#include "ui/platform/SidePanel.h"

namespace {

using ListViewTest = ViewTest;

QChar Press(IFigureListView& View, QChar Key) {
  View.GetGrid().OnKeyPress(&View.GetGrid(), Key);
  return Key;
}

}  // namespace

TEST_F(ListViewTest, PlusAndMinusCountTheSelectedFigureAndKeepItSelected) {
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.AddCount("C001", 1);
  Inventory.AddCount("I001", 2);
  Inventory.AddCount("H001", 1);
  IFigureListViewPtr View = NewView(Inventory, true, "inventorylistview");
  ASSERT_EQ(View->GetMap().Count(), 3);

  View->SelectFigure(Figure("I001"));
  EXPECT_TRUE(Press(*View, QChar('+')).isNull());
  EXPECT_EQ(Inventory.CountOf("I001"), 3);
  EXPECT_EQ(View->GetSelectedFigure()->GetNum(), "I001");

  // Down to 0 the count filter drops the row; the row now at that place is selected, the
  // first row when no row is there any more.
  View->SelectFigure(Figure("C001"));
  const int Row = View->GetGrid().Row();
  EXPECT_TRUE(Press(*View, QChar('-')).isNull());
  EXPECT_EQ(Inventory.CountOf("C001"), 0);
  ASSERT_EQ(View->GetMap().Count(), 2);
  EXPECT_EQ(View->GetGrid().Row(), Row <= 2 ? Row : 1);
  EXPECT_NE(View->GetSelectedFigure()->GetNum(), "C001");

  // Other keys pass, and with counting switched off + and - pass too.
  EXPECT_EQ(Press(*View, QChar('x')), QChar('x'));
  View->SetCountsEditable(false);
  EXPECT_EQ(Press(*View, QChar('+')), QChar('+'));
  EXPECT_EQ(Inventory.CountOf("I001"), 3);
}

TEST_F(ListViewTest, TheMasterListPassesPlusAndMinusOn) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  View->SelectFigure(Figure("H001"));
  ASSERT_EQ(View->GetSelectedFigure()->GetNum(), "H001");
  EXPECT_EQ(Press(*View, QChar('+')), QChar('+'));
  EXPECT_EQ(Press(*View, QChar('-')), QChar('-'));
  EXPECT_EQ(FGame->GetMaster().CountOf("H001"), 1);
}

TEST_F(ListViewTest, AnEmptyListShowsOnlyTheHeaderWithEveryColumnHidden) {
  IFigureListViewPtr View = NewView(FGame->GetInventory(), true, "inventorylistview");
  TDrawGrid& Grid = View->GetGrid();
  EXPECT_EQ(Grid.RowCount(), 1);
  ASSERT_GT(Grid.ColCount(), 0);
  for (int Col = 0; Col < Grid.ColCount(); ++Col) EXPECT_EQ(Grid.ColWidth(Col), 0) << Col;
  EXPECT_EQ(View->GetSelectedFigure(), nullptr);
}

TEST_F(ListViewTest, HeaderClicksSortAndAMovedColumnIsStored) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  TFigureListMap& Map = View->GetMap();
  const int Points = AttributeOfKind(akPoints);
  const int Name = AttributeOfKind(akName);
  int PointsCol = -1, NameCol = -1;
  for (int I = 0; I < Map.ColumnCount(); ++I) {
    if (Map.ColumnAt(I) == Points) PointsCol = I;
    if (Map.ColumnAt(I) == Name) NameCol = I;
  }
  ASSERT_GE(PointsCol, 0);
  ASSERT_GT(NameCol, 0);

  TDrawGrid& Grid = View->GetGrid();
  Grid.OnHeaderClick(PointsCol);
  EXPECT_EQ(Map.PrimarySortAttribute(), Points);
  EXPECT_EQ(Map.FigureAt(0)->GetNum(), "X001");  // highest points first
  Grid.OnHeaderClick(PointsCol);
  EXPECT_EQ(Map.GetSortKeys()[0].Direction, "d");
  EXPECT_EQ(Map.FigureAt(0)->GetPoints(), 25);

  Grid.horizontalHeader()->moveSection(NameCol, 0);
  EXPECT_EQ(Map.ColumnAt(0), Name);
  EXPECT_EQ(Setting("masterlistview", "columns").substr(0, std::to_string(Name).size() + 1),
            std::to_string(Name) + "\r");
  // The next view of the section (the next start) shows it first.
  IFigureListViewPtr Again = NewView(FGame->GetMaster(), false, "masterlistview");
  EXPECT_EQ(Again->GetMap().ColumnAt(0), Name);
}

TEST_F(ListViewTest, SidePanelsToggleAndRememberTheirState) {
  GetConfig()->WriteString("tradelistview", "filterpanelstatus", "");
  IFigureListViewPtr View = NewView(FGame->GetTrade(), true, "tradelistview");
  TSidePanel& Filter = View->GetFilterSide();
  TSidePanel& Stats = View->GetStatsSide();
  EXPECT_FALSE(Filter.IsExpanded());
  EXPECT_EQ(Filter.Caption(), QStringLiteral(">"));
  EXPECT_EQ(Stats.Caption(), QStringLiteral("<"));

  Filter.Button()->click();
  EXPECT_TRUE(Filter.IsExpanded());
  EXPECT_EQ(Setting("tradelistview", "filterpanelstatus"), "<");
  Stats.Button()->click();
  EXPECT_TRUE(Stats.IsExpanded());
  EXPECT_EQ(Stats.width(), TSidePanel::ButtonWidth + 340);
  EXPECT_EQ(Setting("tradelistview", "statpanelstatus"), ">");

  IFigureListViewPtr Again = NewView(FGame->GetTrade(), true, "tradelistview");
  EXPECT_TRUE(Again->GetFilterSide().IsExpanded());
  EXPECT_TRUE(Again->GetStatsSide().IsExpanded());
  Again->GetStatsSide().Button()->click();
  EXPECT_FALSE(Again->GetStatsSide().IsExpanded());
  EXPECT_EQ(Setting("tradelistview", "statpanelstatus"), "<");
}

TEST_F(ListViewTest, TheSelectionStaysOnItsFigureWhileTheNameMaskNarrows) {
  IFigureListViewPtr View = NewView(FGame->GetMaster(), false, "masterlistview");
  auto* Mask = View->GetFilterPanel()->findChild<QLineEdit*>(QStringLiteral("edNameMask"));
  ASSERT_NE(Mask, nullptr);
  // By name: Ashfall (three), Brightmoor, Colossus Nine, Gloomwarden, Quill, Tessellate.
  View->GetMap().ToggleSort(AttributeOfKind(akName));
  // The player clicks a name: the current cell is in the name column.
  TFigureListMap& Map = View->GetMap();
  int NameCol = 0;
  while (NameCol < Map.ColumnCount() && Map.ColumnAt(NameCol) != AttributeOfKind(akName)) ++NameCol;
  TDrawGrid& Grid = View->GetGrid();
  Grid.setCurrentIndex(Grid.model()->index(3, NameCol));
  ASSERT_EQ(View->GetSelectedFigure()->GetNum(), "H002");  // Brightmoor
  // "m" leaves Brightmoor, Colossus Nine (a Limited Edition) and Gloomwarden: the rows from
  // Brightmoor's place on go. "mo" leaves Brightmoor alone.
  for (const char* Letter : {"m", "o"}) {
    TypeText(Mask, QString::fromLatin1(Letter));
    ASSERT_NE(View->GetSelectedFigure(), nullptr) << Mask->text().toStdString();
    EXPECT_EQ(View->GetSelectedFigure()->GetNum(), "H002") << Mask->text().toStdString();
    EXPECT_LE(Grid.rowAt(0), Grid.Row() - 1);  // and it stays in sight
  }
  // Filtered out, it gives way to the first row.
  Mask->clear();
  TypeText(Mask, QStringLiteral("w"));  // Gloomwarden only
  ASSERT_EQ(Map.Count(), 1);
  EXPECT_EQ(Grid.Row(), 1);
  EXPECT_EQ(View->GetSelectedFigure()->GetNum(), "H001");
}
