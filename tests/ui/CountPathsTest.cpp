// Every key and button that changes a figure's count goes through the list view's one step:
// the number changes by one (or to none), the rows move without being built again, the figure
// stays selected, and Edit > Undo takes the step back, again without a rebuild.
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>
#include <QUndoStack>
#include <functional>

#include "WindowFixture.h"
#include "ui/ListUndoGroup.h"

namespace {

enum TPaneKind { pkInventory, pkTrade, pkArmy };

// One way of changing a count: the pane it works in, the action itself, and the figure's count
// before and after. Before also chooses the figure, as a negative value stands for an offer in the
// trade list.
struct TCountPath {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* Name;
  TPaneKind Pane;
  std::function<void(TListPane&)> Act;
  int Before;
  int After;
};

// Sends the key to the grid itself, as the grid has the key handling under test.
void Key(TListPane& Pane, int Key, const QString& Text,
         Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  TypeKey(&Pane.GetListView()->GetGrid(), Key, Text, Modifiers);
}

// The cast is unchecked, so the button must belong to the form that the case's Pane selects: a
// TformTrade button goes with pkTrade.
template <class TPane>
void Press(TListPane& Pane, QToolButton* TPane::*Button) {
  (static_cast<TPane&>(Pane).*Button)->click();
}

class CountPathsTest : public WindowTest, public ::testing::WithParamInterface<TCountPath> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The element type is spelled out to hold both lists as pointers to their common base.
    for (TFigList* List :
         std::initializer_list<TFigList*>{&FGame->GetInventory(), &FGame->GetArmy()}) {
      List->AddCount("C001", 1);
      List->AddCount("I001", 2);
      List->AddCount("H001", 3);
    }
    // I001 is wanted twice and H001 offered once, that is, counts of 2 and -1. The trade cases can
    // so start from either side of zero.
    TFigListTrade& Trade = FGame->GetTrade();
    Trade.AddCount("I001", 2);
    Trade.RemoveCount("H001", 1);
    CreateWindows();
    formBrenmar->RestoreLayout();
    // Laid out on a screen, so that the grids know which rows they show.
    formBrenmar->resize(1000, 700);
    formBrenmar->show();
    ProcessPending();
  }
  // Switches the main window to a view that shows the pane before returning it, so that keys and
  // clicks reach a pane on screen. The army is shown beside the inventory.
  TListPane& PaneOf(TPaneKind Kind) {
    switch (Kind) {
      case pkInventory:
        formBrenmar->acInventoryOnlyView->trigger();
        return *formInventory;
      case pkTrade:
        formBrenmar->acTradeOnlyView->trigger();
        return *formTrade;
      case pkArmy:
        formBrenmar->acInventoryArmyView->trigger();
        return *formArmy;
    }
    // Reached only by a value outside the enumeration.
    return *formInventory;
  }
};

// Selects a figure, notes the rebuild count and the length of the undo history, performs the
// action, and compares. The rebuild count must stay the same to the end, through undo and redo as
// well.
TEST_P(CountPathsTest, OneStepMovedRowsUndoable) {
  const TCountPath& Path = GetParam();
  TListPane& Pane = PaneOf(Path.Pane);
  IFigureListView& View = *Pane.GetListView();
  TFigureListMap& Map = View.GetMap();
  TFigList& List = Map.GetList();
  // H001 is the one figure with a negative count, in the trade list. All other cases start from
  // I001, which has 2 in each of the lists.
  const std::string Num = Path.Before < 0 ? "H001" : "I001";
  ASSERT_EQ(List.CountOf(Num), Path.Before);
  View.SelectFigure(Figure(Num));
  // Pending idle work is finished first, so that it cannot change the selection or the rebuild
  // count in the middle of the measurement.
  RunIdle();
  ASSERT_EQ(View.GetSelectedFigure()->GetNum(), Num);
  const unsigned Rebuilds = Map.RebuildCount();
  QUndoStack* Stack = formBrenmar->ListUndo->StackOf(List);
  ASSERT_NE(Stack, nullptr);
  // Only the difference matters below, so steps already in the history do no harm.
  const int Steps = Stack->count();

  Path.Act(Pane);
  EXPECT_EQ(List.CountOf(Num), Path.After);
  EXPECT_EQ(Map.RebuildCount(), Rebuilds) << "the rows were built again";
  // One more step, however far the count moved: Shift+Delete from 2 to 0 is a single step too.
  EXPECT_EQ(Stack->count(), Steps + 1);
  // A count that drops to none can take the row out of the list. RowOf is then negative, and there
  // is no row whose selection or position could be checked.
  if (Map.RowOf(Num) >= 0) {
    EXPECT_EQ(View.GetSelectedFigure()->GetNum(), Num);
    const TDrawGrid& Grid = View.GetGrid();
    // The row may have moved, so the grid must have kept it in sight. With top row 10 and 5
    // visible rows, rows 10 to 14 pass and row 15 does not.
    EXPECT_GE(Grid.Row(), Grid.TopRow());
    EXPECT_LT(Grid.Row(), Grid.TopRow() + Grid.VisibleRowCount());
  }

  QAction* Undo = formBrenmar->ListUndo->UndoAction();
  QAction* Redo = formBrenmar->ListUndo->RedoAction();
  ASSERT_TRUE(Undo->isEnabled());
  // Undo, redo and undo again: a plus key's count runs 3, 2, 3, 2. The last undo shows that redo
  // left the step ready to be taken back.
  Undo->trigger();
  EXPECT_EQ(List.CountOf(Num), Path.Before);
  Redo->trigger();
  EXPECT_EQ(List.CountOf(Num), Path.After);
  Undo->trigger();
  EXPECT_EQ(List.CountOf(Num), Path.Before);
  EXPECT_EQ(Map.RebuildCount(), Rebuilds) << "undo and redo built the rows again";
}

// The text that goes with the key code, as a real key press carries both.
const QString Plus = QStringLiteral("+");
const QString Minus = QStringLiteral("-");

// Before and After show the rules: plus, minus and the buttons move by one, Delete takes one off,
// and Shift+Delete goes to zero from either side, 2 to 0 or -1 to 0. A minus on an offer moves
// further from zero, from -1 to -2.
INSTANTIATE_TEST_SUITE_P(
    EveryKeyAndButton, CountPathsTest,
    ::testing::Values(
        TCountPath{"InventoryPlusKey", pkInventory,
                   [](TListPane& P) { Key(P, Qt::Key_Plus, Plus); }, 2, 3},
        TCountPath{"InventoryMinusKey", pkInventory,
                   [](TListPane& P) { Key(P, Qt::Key_Minus, Minus); }, 2, 1},
        TCountPath{"InventoryDelete", pkInventory,
                   [](TListPane& P) { Key(P, Qt::Key_Delete, QString()); }, 2, 1},
        TCountPath{"InventoryShiftDelete", pkInventory,
                   [](TListPane& P) { Key(P, Qt::Key_Delete, QString(), Qt::ShiftModifier); }, 2,
                   0},
        TCountPath{"InventoryMoreButton", pkInventory,
                   [](TListPane& P) { Press(P, &TformInventory::btMore); }, 2, 3},
        TCountPath{"InventoryLessButton", pkInventory,
                   [](TListPane& P) { Press(P, &TformInventory::btLess); }, 2, 1},
        TCountPath{"TradePlusKey", pkTrade, [](TListPane& P) { Key(P, Qt::Key_Plus, Plus); }, 2, 3},
        TCountPath{"TradeMinusKeyOffers", pkTrade,
                   [](TListPane& P) { Key(P, Qt::Key_Minus, Minus); }, -1, -2},
        TCountPath{"TradeShiftDeleteOfAnOffer", pkTrade,
                   [](TListPane& P) { Key(P, Qt::Key_Delete, QString(), Qt::ShiftModifier); }, -1,
                   0},
        TCountPath{"TradeWantButton", pkTrade, [](TListPane& P) { Press(P, &TformTrade::btWant); },
                   2, 3},
        TCountPath{"TradeTradeButton", pkTrade,
                   [](TListPane& P) { Press(P, &TformTrade::btTrade); }, 2, 1},
        TCountPath{"ArmyPlusKey", pkArmy, [](TListPane& P) { Key(P, Qt::Key_Plus, Plus); }, 2, 3},
        TCountPath{"ArmyMinusKey", pkArmy, [](TListPane& P) { Key(P, Qt::Key_Minus, Minus); }, 2,
                   1},
        TCountPath{"ArmyDelete", pkArmy, [](TListPane& P) { Key(P, Qt::Key_Delete, QString()); }, 2,
                   1},
        TCountPath{"ArmyShiftDelete", pkArmy,
                   [](TListPane& P) { Key(P, Qt::Key_Delete, QString(), Qt::ShiftModifier); }, 2,
                   0},
        TCountPath{"ArmyMoreButton", pkArmy, [](TListPane& P) { Press(P, &TformArmy::btMore); }, 2,
                   3},
        TCountPath{"ArmyLessButton", pkArmy, [](TListPane& P) { Press(P, &TformArmy::btLess); }, 2,
                   1}),
    [](const ::testing::TestParamInfo<TCountPath>& Info) { return std::string(Info.param.Name); });

// Takes over the lists and PaneOf from the parameterized fixture. Its tests are plain TEST_F, so
// they have no parameter and must not call GetParam.
class CountMenuTest : public CountPathsTest {};

// Trade all and Want all step every listed figure as one step of the list's history.
TEST_F(CountMenuTest, TradeAllAndWantAllAreOneStepOverTheListedRows) {
  TListPane& Pane = PaneOf(pkTrade);
  TFigureListMap& Map = Pane.GetListView()->GetMap();
  TFigList& List = Map.GetList();
  const int Rows = Map.Count();
  // More rows than the two figures with trade counts, so the pane also lists figures with a count
  // of zero, such as C002.
  ASSERT_GT(Rows, 2);
  QUndoStack* Stack = formBrenmar->ListUndo->StackOf(List);
  const int Steps = Stack->count();
  // Each listed figure goes up by one: I001 from 2 to 3, H001 from -1 to 0 and C002 from 0 to 1.
  formTrade->btWantAll->click();
  EXPECT_EQ(List.CountOf("I001"), 3);
  EXPECT_EQ(List.CountOf("H001"), 0);
  EXPECT_EQ(List.CountOf("C002"), 1);
  EXPECT_EQ(Stack->count(), Steps + 1);
  EXPECT_EQ(Stack->undoText(), QStringLiteral("Want All"));
  // A single undo must bring all the figures back, including C002, which had no count before.
  formBrenmar->ListUndo->UndoAction()->trigger();
  EXPECT_EQ(List.CountOf("I001"), 2);
  EXPECT_EQ(List.CountOf("H001"), -1);
  EXPECT_EQ(List.CountOf("C002"), 0);
}

// The Menu key and Shift+F10 open the row's menu below the current row, with its count actions.
TEST_F(CountMenuTest, TheKeyboardOpensTheRowMenuAtTheCurrentRow) {
  TListPane& Pane = PaneOf(pkInventory);
  TDrawGrid& Grid = Pane.GetListView()->GetGrid();
  QMenu* Menu = Grid.PopupMenu();
  ASSERT_NE(Menu, nullptr);
  QStringList Names;
  for (QAction* Action : Menu->actions()) Names << Action->objectName();
  EXPECT_TRUE(Names.contains(QStringLiteral("acLess")));
  EXPECT_TRUE(Names.contains(QStringLiteral("acMore")));
  Pane.GetListView()->SelectFigure(Figure("C001"));
  const QRect Cell = Grid.visualRect(Grid.currentIndex());
  // The bottom left corner of the current cell in screen coordinates, the same system as the
  // menu's position.
  const QPoint Below = Grid.viewport()->mapToGlobal(Cell.bottomLeft());

  // The event has the keyboard as its reason and carries empty points, so the menu's place can
  // come only from the current row.
  QContextMenuEvent FromMenuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
  QApplication::sendEvent(Grid.viewport(), &FromMenuKey);
  ASSERT_TRUE(Menu->isVisible());
  // The height may differ by two pixels, and sideways the menu may open anywhere from the cell's
  // left edge onwards.
  EXPECT_NEAR(Menu->pos().y(), Below.y(), 2);
  EXPECT_GE(Menu->pos().x(), Below.x());
  // Hidden again, so that the check after Shift+F10 sees a newly opened menu and not this one.
  Menu->hide();

  TypeKey(&Grid, Qt::Key_F10, QString(), Qt::ShiftModifier);
  EXPECT_TRUE(Menu->isVisible());
  Menu->hide();
}

}  // namespace
