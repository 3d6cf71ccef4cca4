/*
 * Drives the grid, the column measuring, the side panel and the arrow button directly, without the
 * main window. The grid cases share one visible grid whose OnClick logs the current row; they add
 * callbacks of their own, move by call or by sent events, and then read the logs. The grid counts
 * its header as row 0 while the Qt model beneath holds data rows only, so grid row 50 is model row
 * 49. Moves made by SetRow stay silent, which lets the log show what the player did.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <vector>

#include "GuiTestSupport.h"
#include "ui/platform/ArrowButton.h"
#include "ui/platform/ColumnWidths.h"
#include "ui/platform/DrawGrid.h"
#include "ui/platform/SidePanel.h"

namespace {

struct TGridFixture : ::testing::Test {
  void SetUp() override {
    // At 190 pixels high the grid cannot show all 100 data rows, so setting the top row has
    // something to scroll.
    Grid.resize(400, 16 * 10 + 30);
    Grid.SetColCount(3);
    Grid.SetRowCount(101);
    // Row() is read inside the callback, so the log also proves that the current row has already
    // changed when OnClick runs.
    Grid.OnClick = [this] { Clicks.push_back(Grid.Row()); };
    Grid.show();
    ProcessPending();
  }
  // The result is in viewport coordinates, so clicks must go to Grid.viewport(). Row starts at 1:
  // row 7 is model row 6, and the header row 0 has no model index.
  QPoint CellCenter(int Col, int Row) {
    return Grid.visualRect(Grid.model()->index(Row - 1, Col)).center();
  }
  TDrawGrid Grid;
  std::vector<int> Clicks;
};

}  // namespace

TEST_F(TGridFixture, RowZeroIsTheHeaderAndSetRowSelectsWithoutAClick) {
  EXPECT_EQ(Grid.RowCount(), 101);
  EXPECT_EQ(Grid.model()->rowCount(), 100);
  Grid.SetRow(50);
  EXPECT_EQ(Grid.Row(), 50);
  EXPECT_TRUE(Grid.selectionModel()->isRowSelected(49, QModelIndex()));
  EXPECT_TRUE(Clicks.empty());
  // Rows beyond the grid are ignored.
  Grid.SetRow(101);
  // Valid rows run from 1 to 100: 0 is the header and 101 is one past the end, so both leave row
  // 50 current.
  Grid.SetRow(0);
  EXPECT_EQ(Grid.Row(), 50);

  Grid.SetTopRow(40);
  EXPECT_EQ(Grid.TopRow(), 40);
  EXPECT_GE(Grid.VisibleRowCount(), 5);
}

TEST_F(TGridFixture, KeyboardAndMouseMovesReportAClick) {
  Grid.setFocus();
  // SetRow reports nothing, so the single click logged next comes from the Down key, which moves 3
  // to 4.
  Grid.SetRow(3);
  TypeKey(&Grid, Qt::Key_Down);
  ASSERT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(Clicks[0], 4);

  Click(Grid.viewport(), CellCenter(1, 2));
  ASSERT_EQ(Clicks.size(), 2u);
  EXPECT_EQ(Clicks[1], 2);
  // Clicking the current row again still reports, as the figure panel expects.
  Click(Grid.viewport(), CellCenter(0, 2));
  EXPECT_EQ(Clicks.size(), 3u);
}

TEST_F(TGridFixture, KeyPressHandlerCanSwallowAKey) {
  std::vector<QChar> Seen;
  Grid.OnKeyPress = [&](QObject* Sender, QChar& Key) {
    EXPECT_EQ(Sender, &Grid);
    Seen.push_back(Key);
    // Key is passed by reference; setting it to a null QChar is how a handler swallows it.
    if (Key == QChar('+')) Key = QChar();
  };
  Grid.SetRow(5);
  TypeKey(&Grid, Qt::Key_Plus, QStringLiteral("+"));
  TypeKey(&Grid, Qt::Key_Down);  // no text: not a key press for the handler
  TypeKey(&Grid, Qt::Key_Minus, QStringLiteral("-"));
  EXPECT_EQ(Seen, (std::vector<QChar>{QChar('+'), QChar('-')}));
  // One step from row 5, made by Down; neither plus nor minus moved the selection.
  EXPECT_EQ(Grid.Row(), 6);
}

TEST_F(TGridFixture, RightButtonAndDoubleClickReachTheOwner) {
  std::vector<std::pair<int, int>> Downs;
  int Doubles = 0;
  Grid.OnMouseDown = [&](Qt::MouseButton Button, int Col, int Row) {
    // The callback also hears other buttons, so only right presses are logged.
    if (Button == Qt::RightButton) Downs.push_back({Col, Row});
  };
  Grid.OnDblClick = [&] { ++Doubles; };
  Click(Grid.viewport(), CellCenter(2, 7), Qt::RightButton);
  ASSERT_EQ(Downs.size(), 1u);
  EXPECT_EQ(Downs[0], std::make_pair(2, 7));
  SendMouse(Grid.viewport(), QEvent::MouseButtonDblClick, CellCenter(0, 3));
  EXPECT_EQ(Doubles, 1);
}

TEST_F(TGridFixture, DraggedColumnIsReportedAndTheGridKeepsItsOwnOrder) {
  std::vector<std::pair<int, int>> Moves;
  Grid.OnColumnMoved = [&](int From, int To) { Moves.push_back({From, To}); };
  // Three different widths show which column went where: 30, 50, 70 become 70, 30, 50 when the
  // last moves to the front.
  Grid.SetColWidth(0, 30);
  Grid.SetColWidth(1, 50);
  Grid.SetColWidth(2, 70);
  Grid.horizontalHeader()->moveSection(2, 0);  // what a drag does when it ends
  ASSERT_EQ(Moves.size(), 1u);
  EXPECT_EQ(Moves[0], std::make_pair(2, 0));
  // The header is put back in its own order after the report, so the owner has to reorder its
  // columns from the From and To it was given.
  for (int I = 0; I < 3; ++I) EXPECT_EQ(Grid.horizontalHeader()->logicalIndex(I), I);
  // The widths went with the dragged column.
  EXPECT_EQ(Grid.ColWidth(0), 70);
  EXPECT_EQ(Grid.ColWidth(1), 30);
  EXPECT_EQ(Grid.ColWidth(2), 50);
}

TEST_F(TGridFixture, HeaderClickNamesTheColumnAndHeaderCellsArePaintedAsFixedRowZero) {
  std::vector<int> HeaderClicks;
  std::vector<std::pair<int, int>> Painted;
  Grid.OnHeaderClick = [&](int Col) { HeaderClicks.push_back(Col); };
  Grid.OnDrawCell = [&](QPainter& Painter, int Col, int Row, const QRect& Rect,
                        TGridDrawState State) {
    // Checked on each paint: the header row, and no other, is marked Fixed.
    EXPECT_EQ(State.Fixed, Row == 0);
    Painted.push_back({Col, Row});
    Painter.fillRect(Rect, Qt::white);
  };
  Grid.SetColWidth(0, 60);
  QHeaderView* Header = Grid.horizontalHeader();
  // The header has its own viewport and coordinates. Ten pixels in, the press is clear of the
  // section's edge, where a header would take it for a resize.
  Click(Header->viewport(), QPoint(Header->sectionViewportPosition(1) + 10, 5));
  EXPECT_EQ(HeaderClicks, std::vector<int>{1});
  // grab() paints at once, so Painted is filled before it is searched.
  Grid.grab();
  EXPECT_NE(std::find(Painted.begin(), Painted.end(), std::make_pair(1, 0)), Painted.end());
  EXPECT_NE(std::find(Painted.begin(), Painted.end(), std::make_pair(2, 1)), Painted.end());
}

TEST_F(TGridFixture, RowCountChangesKeepColumnWidths) {
  // Width 0 hides a column and must survive as 0, not fall back to a default width.
  Grid.SetColWidth(1, 0);
  Grid.SetColWidth(2, 90);
  Grid.SetRowCount(20001);
  Grid.SetRow(20000);
  EXPECT_EQ(Grid.Row(), 20000);
  // This shrinks the grid to two data rows while row 20000 is current.
  Grid.SetRowCount(3);
  EXPECT_EQ(Grid.ColWidth(1), 0);
  EXPECT_EQ(Grid.ColWidth(2), 90);
  // With only the header left no data row can be current, and Row() gives 0.
  Grid.SetRowCount(1);
  EXPECT_EQ(Grid.Row(), 0);
  EXPECT_EQ(Grid.ColWidth(2), 90);
}

TEST(ColumnWidths, WidestOfASampleAndSparseColumnsAreNotTakenForEmpty) {
  const QFont Font;
  const QFontMetrics Metrics(Font);
  EXPECT_EQ(WidestTextWidth(Metrics, 0, [](int) { return QStringLiteral("x"); }), 0);
  EXPECT_EQ(WidestTextWidth(Metrics, 20000, [](int) { return QString(); }), 0);

  const QString Long = QStringLiteral("The longest name of all");
  // The longest text is in the very last row, 19999, so a sample that stops short of the end would
  // miss it. The exact match below also shows that no padding is added.
  const int Wide = WidestTextWidth(
      Metrics, 20000, [&](int Row) { return Row == 19999 ? Long : QString::number(Row); });
  EXPECT_EQ(Wide, Metrics.horizontalAdvance(Long));

  // One filled cell that no even sample would hit.
  const int Sparse = WidestTextWidth(
      Metrics, 20000, [](int Row) { return Row == 12345 ? QStringLiteral("only") : QString(); });
  EXPECT_EQ(Sparse, Metrics.horizontalAdvance(QStringLiteral("only")));
}

TEST(SidePanel, CollapsedShowsOnlyTheButtonAndTheButtonSitsOnTheInnerEdge) {
  QWidget Host;
  Host.resize(600, 300);
  // Both panels are children of Host but live on the stack. Declared after it, they are destroyed
  // first and leave its child list, so Host does not delete them.
  TSidePanel Left(TSidePanel::TSide::Left, QStringLiteral("filter panel"), &Host);
  TSidePanel Right(TSidePanel::TSide::Right, QStringLiteral("statistics panel"), &Host);
  auto* Form = new QWidget;
  Form->resize(200, 100);
  Left.DockForm(Form);
  // The form, the grip that widens it and the button.
  const int Open = 200 + TSidePanel::GripWidth + TSidePanel::ButtonWidth;
  // The open width is known while the panel is still collapsed, and Expand is given it below.
  EXPECT_EQ(Left.ExpandedWidth(), Open);
  EXPECT_EQ(Left.Button()->toolTip(), QStringLiteral("Click to show filter panel"));
  Host.show();
  ProcessPending();
  EXPECT_EQ(Left.width(), TSidePanel::ButtonWidth);
  EXPECT_FALSE(Left.IsExpanded());

  int Toggles = 0;
  Left.OnToggle = [&] { ++Toggles; };
  Left.Button()->click();
  EXPECT_EQ(Toggles, 1);

  Left.Expand(Left.ExpandedWidth());
  // No form is docked on the right, so its width is given outright.
  Right.Expand(352);
  ProcessPending();
  EXPECT_EQ(Left.width(), Open);
  EXPECT_TRUE(Left.IsExpanded());
  // The inner edge faces the middle of the window: right of the dock area for the left panel, left
  // of it for the right one.
  EXPECT_GT(Left.Button()->x(), Left.DockArea()->x());
  EXPECT_LT(Right.Button()->x(), Right.DockArea()->x());
  Left.Collapse();
  ProcessPending();
  EXPECT_EQ(Left.width(), TSidePanel::ButtonWidth);
}

TEST(ArrowButton, FaceClicksAndTheArrowOpensTheMenu) {
  TArrowButton Button;
  QMenu Menu;
  Menu.addAction(QStringLiteral("one"));
  // QToolButton does not take ownership of its menu, so the menu can live on the stack.
  Button.SetDropDownMenu(&Menu);
  // This mode splits the button: the face emits clicked, and only the arrow opens the menu.
  EXPECT_EQ(Button.popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_EQ(Button.menu(), &Menu);
  int Clicks = 0;
  QObject::connect(&Button, &QToolButton::clicked, [&] { ++Clicks; });
  Button.click();
  EXPECT_EQ(Clicks, 1);
}
