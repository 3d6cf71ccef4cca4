// The program read as a screen reader reads it: through Qt's accessibility interface.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <set>
#include <vector>

#include "WindowFixture.h"
#include "game/hcconsts.h"
#include "reports/ReportSource.h"
#include "ui/DrawManagerDef.h"
#include "ui/formConcurrentArmyWizardDef.h"
#include "ui/formEditNameDef.h"
#include "ui/formFigureStatsDef.h"
#include "ui/formProgressDef.h"
#include "ui/formReportWizardDef.h"
#include "ui/formSaveDifferences.h"
#include "ui/formScoreCardFillerDef.h"
#include "ui/platform/ArrowButton.h"
#include "ui/platform/CheckListBox.h"
#include "ui/platform/SidePanel.h"

namespace {

QString Name(QAccessibleInterface* Iface) {
  return Iface ? Iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

QString Name(QObject* Object) { return Name(QAccessible::queryAccessibleInterface(Object)); }

// A widget's place in the window tree, for failure messages.
QString PathOf(QWidget* Widget) {
  QString Path;
  // Each parent is put in front of what has been gathered so far, so the path starts at the
  // outermost object and ends at the widget itself. An object without a name gives its class name,
  // which keeps every level visible.
  for (QObject* O = Widget; O; O = O->parent())
    Path = (O->objectName().isEmpty() ? QString::fromLatin1(O->metaObject()->className())
                                      : O->objectName()) +
           (Path.isEmpty() ? QString() : QStringLiteral("/") + Path);
  return Path;
}

// Shared by the tests that read a grid or list cell by cell. TableOf() gives null both for a
// widget without an interface and for one that does not read as a table, so a single check on the
// result covers both cases.
class AccessibilityTest : public WindowTest {
 protected:
  QAccessibleTableInterface* TableOf(QWidget* Widget) {
    QAccessibleInterface* Iface = QAccessible::queryAccessibleInterface(Widget);
    return Iface ? Iface->tableInterface() : nullptr;
  }
};

}  // namespace

TEST_F(AccessibilityTest, GridReadsAsTheTitlesAndTextsOfTheListReport) {
  // The counts are set before the windows are made, and two figures are owned because the test
  // reads the first two rows of the inventory pane as well.
  FGame->GetInventory().AddCount("I002", 3);
  FGame->GetInventory().AddCount("X001", 1);
  CreateWindows();
  for (TListPane* Pane :
       {static_cast<TListPane*>(formMaster), static_cast<TListPane*>(formInventory)}) {
    IFigureListView& View = *Pane->GetListView();
    QAccessibleTableInterface* Table = TableOf(&View.GetGrid());
    ASSERT_NE(Table, nullptr);
    // The expected texts come from the report made of the same map, not from literals, so grid and
    // report are held to the same columns, order and wording.
    const TReportData Report = ReportDataFromMap(View.GetMap(), TReportOptions());
    ASSERT_EQ(Table->columnCount(), static_cast<int>(Report.Columns.size()));
    ASSERT_EQ(Table->rowCount(), static_cast<int>(Report.Rows.size()));
    // Rows 0 and 1 are read below; with fewer rows the index into Report.Rows would run past its
    // end.
    ASSERT_GE(Table->rowCount(), 2);
    for (int Col = 0; Col < Table->columnCount(); ++Col) {
      const QString Title = QString::fromStdString(Report.Columns[static_cast<size_t>(Col)]);
      EXPECT_EQ(Table->columnDescription(Col), Title);
      // The title is checked by two routes: as the column's description, and as the header cell
      // that a body cell names as its own.
      QAccessibleTableCellInterface* Cell = Table->cellAt(0, Col)->tableCellInterface();
      const QList<QAccessibleInterface*> Headers = Cell->columnHeaderCells();
      ASSERT_EQ(Headers.size(), 1);
      EXPECT_EQ(Name(Headers.front()), Title);
      // Qt makes these header cells anew for each caller and keeps them nowhere: handed to
      // the accessibility cache, they are freed there.
      for (QAccessibleInterface* Header : Headers)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(Header));
    }
    // Picture-only cells (teams, set, rank, targets) read as the texts the report writes.
    for (int Row = 0; Row < 2; ++Row) {
      const TReportRow& Line = Report.Rows[static_cast<size_t>(Row)];
      for (int Col = 0; Col < Table->columnCount(); ++Col)
        EXPECT_EQ(Name(Table->cellAt(Row, Col)),
                  QString::fromStdString(Line.Values[static_cast<size_t>(Col)]))
            << Pane->objectName().toStdString() << " row " << Row << " column " << Col;
      // A whole row is announced by the long title of its figure, whichever columns are shown.
      EXPECT_EQ(Table->rowDescription(Row),
                QString::fromStdString(View.GetMap().FigureAt(Row)->GetLongTitle()));
    }
  }
}

// The events that announce the current row need a listening screen reader (an accessibility
// bridge), which the offscreen platform has not; tools/screenreader hears them over the bus.
// Here: the focus of the grid's interface is the current cell, with the text it has now.
TEST_F(AccessibilityTest, FocusIsTheCurrentCellWithItsTextOfNow) {
  FGame->GetInventory().AddCount("C001", 1);
  // A second owned figure gives the Down key a row to move to.
  FGame->GetInventory().AddCount("I001", 2);
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  IFigureListView& View = *formInventory->GetListView();
  TDrawGrid& Grid = View.GetGrid();
  Grid.setFocus();
  // Focus arrives through window events after show(), so it is waited for; keys typed earlier
  // could go nowhere.
  ASSERT_TRUE(WaitUntil([&] { return Grid.hasFocus(); }));
  // The count column is looked up by its attribute, since its place depends on the map's columns.
  // The result is -1 when the column is not shown, and the assertion below stops the test there.
  const int CountCol = [&] {
    for (int Col = 0; Col < View.GetMap().ColumnCount(); ++Col)
      if (View.GetMap().ColumnAt(Col) == AttributeOfKind(akCount)) return Col;
    return -1;
  }();
  ASSERT_GE(CountCol, 0);
  Grid.setCurrentIndex(Grid.model()->index(0, CountCol));
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(&Grid);

  // Down keeps the column and goes from row 0 to row 1, so the focused cell is the count of the
  // second figure. Its expected count is read from the inventory because the map decides which of
  // the two figures stands second.
  TypeKey(&Grid, Qt::Key_Down);
  const IFigurePtr Second = View.GetMap().FigureAt(1);
  ASSERT_EQ(View.GetSelectedFigure(), Second);
  const int Count = FGame->GetInventory().CountOf(Second->GetNum());
  EXPECT_EQ(Name(Table->focusChild()), QString::number(Count));
  // Rows are numbered from 0 without the header, so the second figure is row 1.
  EXPECT_EQ(Table->tableInterface()->selectedRows(), QList<int>{1});

  // The same table interface is asked again after the count has changed: a text remembered from
  // the first reading would still give the old number.
  TypeKey(&Grid, Qt::Key_Plus, QStringLiteral("+"));
  ASSERT_EQ(FGame->GetInventory().CountOf(Second->GetNum()), Count + 1);
  EXPECT_EQ(Name(Table->focusChild()), QString::number(Count + 1));
}

TEST_F(AccessibilityTest, GridAsksForNoTextWhileNoScreenReaderReads) {
  CreateWindows();
  int Asked = 0;
  TDrawGrid& Grid = formMaster->GetListView()->GetGrid();
  // The grid's own handlers are kept and wrapped, so it works as before while the requests are
  // counted.
  const TDrawGrid::TCellTextEvent Text = Grid.OnCellText;
  Grid.OnCellText = [&](int Col, int Row) {
    // Requests for row 0 are passed on uncounted; only rows above it add to the total.
    Asked += Row > 0 ? 1 : 0;
    return Text(Col, Row);
  };
  const TDrawGrid::TRowTextEvent RowText = Grid.OnRowText;
  Grid.OnRowText = [&](int Row) {
    ++Asked;
    return RowText(Row);
  };
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  ProcessPending();
  // grab() paints the grid into a picture at once, so drawing is covered both before and after the
  // current row moves.
  Grid.grab();
  Grid.setFocus();
  TypeKey(&Grid, Qt::Key_Down);
  Grid.grab();
  EXPECT_EQ(Asked, 0);
  // The wrappers hold references to locals of this test, so the kept handlers go back before those
  // locals end and the grid outlives them.
  Grid.OnCellText = Text;
  Grid.OnRowText = RowText;
}

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName) {
  CreateWindows();
  // Dialogs made when they are used, made here the same way, as the main window's children.
  new TformConcurrentArmyWizard(formBrenmar);
  // The main window owns these dialogs and frees them with itself. As its descendants they are
  // also found by the search below without being shown.
  new TformEditName(formBrenmar);
  new TformProgress(formBrenmar);
  new TformDoSaveDiffs(formBrenmar);
  new TformScoreCardFiller(formBrenmar);
  new TformReportWizard(FGame->GetMaster(), "master", formBrenmar);
  formBrenmar->RestoreLayout();

  // Only controls of these roles must have a name. Labels, plain panels and other roles are passed
  // over, so a new kind of control is checked only once its role stands here.
  const std::vector<QAccessible::Role> Named = {
      QAccessible::PushButton, QAccessible::CheckBox,       QAccessible::RadioButton,
      QAccessible::ComboBox,   QAccessible::EditableText,   QAccessible::SpinBox,
      QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::ButtonDropGrid,
      QAccessible::Table,      QAccessible::List,           QAccessible::PageTabList,
      QAccessible::ToolBar,    QAccessible::StatusBar,      QAccessible::Slider};
  int Checked = 0;
  // findChildren() goes through all levels and includes hidden widgets, so pages and dialogs that
  // are not open are checked too.
  for (QWidget* Widget : formBrenmar->findChildren<QWidget*>()) {
    // The text fields inside spin and combo boxes are read as part of their box; Qt's own
    // helpers (a combo box's popup, a table's corner, a menu bar's overflow) are Qt's.
    if (qobject_cast<QAbstractSpinBox*>(Widget->parentWidget()) ||
        qobject_cast<QComboBox*>(Widget->parentWidget()) ||
        Widget->objectName().startsWith(QLatin1String("qt_")) ||
        QByteArray(Widget->metaObject()->className()).startsWith("QTableCornerButton") ||
        Widget->window()->inherits("QComboBoxPrivateContainer"))
      continue;
    QAccessibleInterface* Iface = QAccessible::queryAccessibleInterface(Widget);
    if (!Iface || std::find(Named.begin(), Named.end(), Iface->role()) == Named.end()) continue;
    // Counting the controls that were really checked keeps the test from passing when the
    // conditions above skip nearly everything.
    ++Checked;
    EXPECT_FALSE(Name(Iface).trimmed().isEmpty()) << PathOf(Widget).toStdString();
  }
  EXPECT_GT(Checked, 50);
}

TEST_F(AccessibilityTest, GlyphButtonsSayWhatTheyDo) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  EXPECT_EQ(Name(formInventory->sbNew), QStringLiteral("New inventory"));
  EXPECT_EQ(Name(formInventory->sbSave), QStringLiteral("Save inventory"));
  EXPECT_EQ(Name(formTrade->sbNew), QStringLiteral("New trade list"));
  EXPECT_EQ(Name(formBrenmar->sbBug), QStringLiteral("Bug Report"));

  TSidePanel& Filters = formMaster->GetListView()->GetFilterSide();
  const QString Show = QStringLiteral("Show filter panel"),
                Hide = QStringLiteral("Hide filter panel");
  // The panel may start open or closed, so its state is read first and both names are expected in
  // relation to it.
  const bool Open = Filters.IsExpanded();
  // The name tells what a click will do, not how things stand: an open panel's button reads "Hide
  // filter panel", and after one click "Show filter panel".
  EXPECT_EQ(Name(Filters.Button()), Open ? Hide : Show);
  Filters.Button()->click();
  EXPECT_EQ(Name(Filters.Button()), Open ? Show : Hide);
  EXPECT_EQ(Name(formMaster->GetListView()->GetFilterPanel()->edNameMask),
            QStringLiteral("Name Mask"));
}

TEST_F(AccessibilityTest, CheckListItemsReadTheirTextsAndStates) {
  CreateWindows();
  TformFigureListFilter& Filter = *formMaster->GetListView()->GetFilterPanel();
  // A check list reads as a table with one item per row, so cell (0, 0) is the first item.
  QAccessibleTableInterface* Ranks = TableOf(Filter.cbRank);
  ASSERT_NE(Ranks, nullptr);
  ASSERT_GT(Filter.cbRank->count(), 0);
  QAccessibleInterface* First = Ranks->cellAt(0, 0);
  EXPECT_EQ(Name(First), Filter.cbRank->Text(0));
  EXPECT_TRUE(First->state().checkable);
  // Accessibility states are one-bit integer fields; the cast makes them comparable with the
  // list's bool.
  EXPECT_EQ(bool(First->state().checked), Filter.cbRank->IsChecked(0));

  // An ability is required, excluded or left free: three states, read out with the name.
  QAccessibleTableInterface* Abilities = TableOf(Filter.cbAbilities);
  // The cycle command takes no row, so the row it is to change is made current first.
  Filter.cbAbilities->setCurrentRow(0);
  // The cell is fetched anew for each reading, so word and state are those left by the last
  // command.
  const auto Ability = [&] { return Abilities->cellAt(0, 0); };
  EXPECT_EQ(Name(Ability()), Filter.cbAbilities->Text(0));
  // A set is used because the state the cycle starts from does not matter: three steps must bring
  // three different words, the empty one standing for an ability left free.
  std::set<QString> Heard;
  for (int I = 0; I < 3; ++I) {
    const QString Word = Ability()->text(QAccessible::Description);
    Heard.insert(Word);
    // Only a required ability reads as checked. An excluded one reads as unchecked, and its
    // description is what sets it apart from a free one.
    EXPECT_EQ(bool(Ability()->state().checked), Word == QStringLiteral("Required"));
    Filter.ApplyAbilityCommand(TformFigureListFilter::TAbilityCommand::Cycle);
  }
  EXPECT_EQ(Heard,
            (std::set<QString>{QString(), QStringLiteral("Required"), QStringLiteral("Excluded")}));
}

TEST_F(AccessibilityTest, StatusBarPanelsReadTheirTexts) {
  FGame->GetInventory().AddCount("C001", 2);
  CreateWindows();
  formBrenmar->RestoreLayout();
  QAccessibleInterface* Bar = QAccessible::queryAccessibleInterface(formBrenmar->sbMain);
  // Each panel is one child of the status bar, in the same order, which lets the loop compare them
  // by index.
  ASSERT_EQ(Bar->childCount(), formBrenmar->sbMain->PanelCount());
  QStringList Read;
  for (int I = 0; I < Bar->childCount(); ++I) {
    EXPECT_EQ(Name(Bar->child(I)), formBrenmar->sbMain->PanelText(I));
    Read << Name(Bar->child(I));
  }
  // Empty panels would match each other as well, so at least one must have text.
  EXPECT_FALSE(Read.join(QString()).isEmpty());
}

TEST_F(AccessibilityTest, StatisticsPanelReadsTheFigureAndItsDialAsATable) {
  CreateWindows();
  TformFigureStats& Stats = *formBrenmar->formFigureStats;
  const IFigurePtr Warden = Figure("H001");  // toughness on its one click
  Stats.ShowFigure(Warden, true);
  EXPECT_EQ(Name(Stats.ImgFigure), QString::fromStdString(Warden->GetLongTitle()));
  EXPECT_EQ(Name(Stats.lblNumber), QStringLiteral("Number H001"));
  EXPECT_EQ(Name(Stats.lblPoints), QStringLiteral("Points 100"));
  // The name puts a word before the label's own text, since a bare number says nothing when it is
  // read alone.
  EXPECT_EQ(Name(Stats.lblRange), QStringLiteral("Range ") + Stats.lblRange->text());
  EXPECT_EQ(Name(Stats.ImgArrow), QStringLiteral("Targets 1"));
  EXPECT_EQ(Name(Stats.ImgStars), QStringLiteral("Rank Unique"));
  EXPECT_EQ(Name(Stats.ImgFaction), QStringLiteral("Team Mystics"));

  auto* Dial = Stats.findChild<TDialGrid*>();
  ASSERT_NE(Dial, nullptr);
  EXPECT_EQ(Name(Dial), QStringLiteral("Combat dial"));
  QAccessibleTableInterface* Table = TableOf(Dial);
  ASSERT_NE(Table, nullptr);
  // The table has one row more than the figure has clicks. With the one click of H001 that makes
  // two rows: row 0 is "Click 0" and the last, row 1, is "Knocked out".
  ASSERT_EQ(Table->rowCount(), Warden->GetClickCount() + 1);
  ASSERT_EQ(Table->columnCount(), FGame->GetRowCount());
  EXPECT_EQ(Table->rowDescription(0), QStringLiteral("Click 0"));
  EXPECT_EQ(Table->rowDescription(Table->rowCount() - 1), QStringLiteral("Knocked out"));
  bool PowerRead = false;
  for (int Col = 0; Col < Table->columnCount(); ++Col) {
    const IRowPtr Row = FGame->GetRow(Col);
    EXPECT_EQ(Table->columnDescription(Col), QString::fromStdString(Row->GetName()));
    // Table columns follow the game's stat rows, so column Col is compared with the dial cell of
    // GetRow(Col) at click 0.
    const TDialCell Cell = Warden->GetDialCell(*Row, 0);
    QAccessibleInterface* Read = Table->cellAt(0, Col);
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->tableCellInterface()->rowIndex(), 0);
    EXPECT_EQ(Read->tableCellInterface()->columnIndex(), Col);
    // Tags count powers from 1 while the details count from 0, so tag 1 takes detail 0. A tag
    // outside this range is no power, and the cell reads as its text alone.
    if (Cell.Tag >= 1 && Cell.Tag <= StatAbilityCount) {
      // A power: its value, its name, and its rules as the rich hint gives them.
      PowerRead = true;
      EXPECT_EQ(Name(Read), QString::fromStdString(Cell.Text + ", " + Cell.Hint));
      EXPECT_EQ(Read->text(QAccessible::Description),
                QString::fromStdString(StatAbilityDetail(Cell.Tag - 1).Text));
    } else {
      EXPECT_EQ(Name(Read), QString::fromStdString(Cell.Text));
    }
  }
  // Without a power on the click, the branch for powers would never have been tried.
  EXPECT_TRUE(PowerRead);

  // Another figure: the table follows its clicks.
  Stats.ShowFigure(Figure("X001"), true);
  // The interface fetched for the first figure is used again: it must follow the grid and not keep
  // the rows it had then.
  EXPECT_EQ(Table->rowCount(), Figure("X001")->GetClickCount() + 1);
  Stats.ShowFigure(nullptr, true);
  // Without a figure the "Knocked out" row goes too, leaving no rows at all.
  EXPECT_EQ(Table->rowCount(), 0);
}

TEST_F(AccessibilityTest, EnterOnTheMasterListAddsTheFigureToTheInventory) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  IFigureListView& View = *formMaster->GetListView();
  TDrawGrid& Grid = View.GetGrid();
  Grid.setFocus();
  Grid.setCurrentIndex(Grid.model()->index(0, 0));
  TypeKey(&Grid, Qt::Key_Down);
  const IFigurePtr Chosen = View.GetSelectedFigure();
  ASSERT_NE(Chosen, nullptr);
  // A figure that has a base is counted under the base's number, so that is where the added copy
  // is looked for.
  const IFigurePtr Base = Chosen->GetBase() ? Chosen->GetBase() : Chosen;
  const int Before = FGame->GetInventory().CountOf(Base->GetNum());
  // Return on the main keys and Enter on the number pad are different keys to Qt, so each is typed
  // once and each must add one copy.
  TypeKey(&Grid, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(FGame->GetInventory().CountOf(Base->GetNum()), Before + 1);
  TypeKey(&Grid, Qt::Key_Enter, QStringLiteral("\r"));
  EXPECT_EQ(FGame->GetInventory().CountOf(Base->GetNum()), Before + 2);
}

TEST_F(AccessibilityTest, TabReachesEveryPaneAndPanelOfTheView) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  formBrenmar->activateWindow();
  // Keyboard focus belongs to the active window, so activation is waited for before focus is set
  // and Tab is typed.
  ASSERT_TRUE(WaitUntil([&] { return formBrenmar->isActiveWindow(); }));
  formBrenmar->formFigureStats->ShowFigure(Figure("C001"), true);
  formBrenmar->tcMain->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return formBrenmar->tcMain->hasFocus(); }));

  std::set<QWidget*> Reached;
  // 200 presses are meant to go round the whole chain. Passing a widget twice changes nothing in
  // the set, and the order in which widgets are reached is not checked.
  for (int I = 0; I < 200; ++I) {
    QWidget* Focus = QApplication::focusWidget();
    // Each Tab goes to whichever widget has the focus now, so losing the focus ends the test here.
    ASSERT_NE(Focus, nullptr);
    Reached.insert(Focus);
    TypeKey(Focus, Qt::Key_Tab);
  }
  QWidget* Expected[] = {formBrenmar->tcMain,
                         formBrenmar->btClearAllFilters,
                         formBrenmar->abStats,
                         formBrenmar->abDetails,
                         formBrenmar->sbBug,
                         &formMaster->GetListView()->GetGrid(),
                         formMaster->GetListView()->GetFilterSide().Button(),
                         formMaster->btAddToInventory,
                         &formInventory->GetListView()->GetGrid(),
                         formInventory->GetListView()->GetFilterSide().Button(),
                         formInventory->sbNew,
                         formBrenmar->formFigureStats->findChild<TDialGrid*>()};
  for (QWidget* Widget : Expected)
    EXPECT_TRUE(Reached.count(Widget)) << PathOf(Widget).toStdString();
}
