/*
 * Works the army pane through its actions, boxes and lists, and checks what follows in the current
 * army, in the army files and in the neighbouring panes and status bars. A test first writes the
 * lists it needs; Start() then makes the windows and opens the view of inventory and army, and
 * later changes to FGame's army show up in the pane. Answers to modal prompts are set up before
 * the action that opens them, because the action returns only when the prompt has closed. The last
 * tests swap in a database of sixty equal figures, so that the randomizer's search is long enough
 * to be cancelled or cut off.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <climits>
#include <filesystem>

#include "WindowFixture.h"
#include "ui/ListUndoGroup.h"
#include "ui/WindowPrompts.h"
#include "ui/formProgressDef.h"
#include "ui/platform/ElidedLabel.h"

namespace {

// Tests begin with "Strike" as the last army. Where no file of that name has been saved, the pane
// starts with an empty army called Strike.
class ArmyPaneTest : public WindowTest {
 protected:
  // The base class comes first because the settings written here are set up by it. The name must
  // be in them before the windows are made.
  void SetUp() override {
    WindowTest::SetUp();
    GetConfig()->SetLastArmy("Strike");
  }
  // Called after the files and counts a test needs are in place. The window is laid out but not
  // shown; tests that measure places or scrolling call show() themselves.
  void Start() {
    CreateWindows();
    formBrenmar->RestoreLayout();
    formBrenmar->acInventoryArmyView->trigger();
  }
  // Saves an army of the given counts under Name before the windows exist.
  void SaveArmy(const std::string& Name, const std::vector<std::pair<std::string, int>>& Counts) {
    // A separate army object is filled and saved, so the game's current army stays as it is.
    // Folder and name are joined without a separator, which relies on the folder's text ending in
    // one.
    TFigListArmy Army;
    for (const auto& [Num, N] : Counts) Army.AddCount(Num, N);
    Army.SaveAs(FGame->GetArmyFolder() + Name + ".xml");
  }
  TStatusBar& Bar() { return *formArmy->sbArmy; }
  // Panels count from 0: legality, figures and points, points left, and the reason why an army is
  // illegal.
  QString Panel(int Index) { return Bar().PanelText(Index); }
  bool Red(int Index) { return Bar().PanelColor(Index) == QColor(Qt::red); }
  static QStringList Items(const QListWidget* List) {
    QStringList Texts;
    for (int Row = 0; Row < List->count(); ++Row) Texts << List->item(Row)->text();
    return Texts;
  }
  // Names come from the model behind the view, in the order of its rows, so comparing them also
  // checks the sorting.
  QStringList ArmyNames() {
    QStringList Names;
    const QAbstractItemModel* Model = formArmy->lvArmy->model();
    for (int Row = 0; Row < Model->rowCount(); ++Row)
      Names << Model->index(Row, 0).data().toString();
    return Names;
  }
  // Making a row current is what a click or an arrow key does, and it opens that army.
  void SelectArmy(int Row) {
    QTreeView* List = formArmy->lvArmy;
    List->setCurrentIndex(List->model()->index(Row, 0));
  }
  // Must be called before the action that asks for the name. The name is captured by copy because
  // the handler runs after this function has returned.
  static void AnswerName(const QString& Name) {
    WhenModal([Name](QWidget* Prompt) {
      auto* Edit = Prompt->findChild<QLineEdit*>(QStringLiteral("edName"));
      TypeText(Edit, Name);
      TypeKey(Edit, Qt::Key_Return);
    });
  }
};

TEST_F(ArmyPaneTest, ArmyListDrawsIllegalArmiesRedAndIncompleteOnesInItalics) {
  FGame->GetInventory().AddCount("I001", 2);
  FGame->GetInventory().AddCount("H001", 2);
  FGame->GetInventory().Save();
  SaveArmy("Fine", {{"I001", 1}});
  SaveArmy("Lacking", {{"I002", 1}});
  SaveArmy("Twins", {{"H001", 2}});
  // Strike has both faults: two copies of the unique H001 make it illegal, and C001 is not owned.
  // Twins has only the first, as both its copies are owned, and Lacking only the second.
  SaveArmy("Strike", {{"H001", 2}, {"C001", 1}});
  Start();
  ASSERT_EQ(ArmyNames(), (QStringList{"Fine", "Lacking", "Strike", "Twins"}));
  const QAbstractItemModel* Model = formArmy->lvArmy->model();
  // Colour and font are read from the model's roles, so nothing needs to be painted for this
  // check.
  const auto IsRed = [Model](int Row) {
    return Model->index(Row, 0).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red);
  };
  const auto IsItalic = [Model](int Row) {
    return Model->index(Row, 0).data(Qt::FontRole).value<QFont>().italic();
  };
  EXPECT_FALSE(IsRed(0));
  EXPECT_FALSE(IsItalic(0));
  EXPECT_FALSE(IsRed(1));
  EXPECT_TRUE(IsItalic(1));
  EXPECT_TRUE(IsRed(2));
  EXPECT_TRUE(IsItalic(2));
  EXPECT_TRUE(IsRed(3));
  EXPECT_FALSE(IsItalic(3));
  // Column 1 holds the points: two copies of H001 at 100 each.
  EXPECT_EQ(Model->index(3, 1).data().toString(), QStringLiteral("200"));
  // The current army is the selected row.
  EXPECT_EQ(formArmy->lvArmy->currentIndex().row(), 2);

  // After the inventory changes and the snapshots are rebuilt, a repaint shows them.
  FGame->GetInventory().AddCount("I002", 1);
  FGame->LoadArmyStats(false);
  EXPECT_FALSE(IsItalic(1));
}

TEST_F(ArmyPaneTest, StatusPanelsMissingFiguresAndMainWindowTotals) {
  Start();
  TformArmy& Pane = *formArmy;
  // With a target of 300, the two H001 at 100 and one I001 at 25 added below make 225 points and
  // leave 75.
  Pane.cbPoints->setCurrentText(QStringLiteral("300"));
  EXPECT_EQ(FGame->GetArmy().GetPointLimit(), 300);
  EXPECT_EQ(Panel(0), QStringLiteral(" Army is legal"));
  EXPECT_FALSE(Red(0));
  EXPECT_EQ(Pane.lblInventory->text(),
            QStringLiteral("You have everything you need to build this army"));
  EXPECT_TRUE(Pane.lbInventory->isHidden());

  FGame->GetArmy().AddCount("H001", 2);
  FGame->GetArmy().AddCount("I001", 1);
  EXPECT_EQ(Panel(0), QStringLiteral(" Army is illegal"));
  EXPECT_TRUE(Red(0));
  EXPECT_EQ(Panel(1), QStringLiteral(" 3 figs at 225 points"));
  EXPECT_FALSE(Red(1));
  EXPECT_EQ(Panel(2), QStringLiteral(" 75 points left"));
  EXPECT_FALSE(Red(2));
  EXPECT_EQ(Panel(3), QStringLiteral(" Army contains duplicate uniques"));
  EXPECT_TRUE(Red(3));
  EXPECT_EQ(Bar().PanelWidth(0), Bar().TextWidth(Panel(0)) + 12);
  EXPECT_TRUE(Pane.lblInventory->isHidden());
  EXPECT_FALSE(Pane.lbInventory->isHidden());
  // Nothing is owned, so both figures are missing. The list has one line for each figure, not for
  // each copy: two lines for three copies.
  EXPECT_EQ(Items(Pane.lbInventory).size(), 2);
  EXPECT_EQ(Pane.gbInventory->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_TRUE(Pane.gbInventory->font().bold());
  EXPECT_EQ(Pane.lblArmyName->text(), QStringLiteral("Strike"));

  // Panels 5 to 7 of the main window count what the army pane lists.
  EXPECT_EQ(formBrenmar->sbMain->PanelText(5), QStringLiteral(" Army figures: 2"));
  // Figures and copies are counted apart: H001 twice and I001 once are 2 figures but a count of 3.
  EXPECT_EQ(formBrenmar->sbMain->PanelText(6), QStringLiteral(" Army figure count: 3"));
  EXPECT_EQ(formBrenmar->sbMain->PanelText(7), QStringLiteral(" Army points: 225"));

  // Over the target, the army stays legal and the points left turn red; a target that is not
  // a number counts as 0 and stays in the box as typed.
  FGame->GetArmy().RemoveCount("H001", 1);
  // One H001, one I001 and X001 come to 425 points: 125 over the target of 300, and 425 over once
  // the target counts as 0.
  FGame->GetArmy().AddCount("X001", 1);
  EXPECT_EQ(Panel(0), QStringLiteral(" Army is legal"));
  EXPECT_EQ(Panel(2), QStringLiteral(" -125 points left"));
  EXPECT_TRUE(Red(2));
  EXPECT_TRUE(Panel(3).isEmpty());
  // setEditText() changes only the text of the box, as typing does, without choosing an entry of
  // its list.
  Pane.cbPoints->setEditText(QStringLiteral("lots"));
  EXPECT_EQ(Pane.cbPoints->currentText(), QStringLiteral("lots"));
  EXPECT_EQ(Panel(2), QStringLiteral(" -425 points left"));
  EXPECT_EQ(FGame->GetArmy().GetPointLimit(), 0);

  // Counting through the pane's own buttons; the document buttons answer once connected.
  Pane.GetListView()->SelectFigure(Figure("I001"));
  RunIdle();
  EXPECT_TRUE(Pane.btScorecard->isEnabled());
  EXPECT_TRUE(Pane.btCribsheet->isEnabled());
  EXPECT_TRUE(Pane.acReport->isEnabled());
  ASSERT_TRUE(Pane.acMore->isEnabled());
  Pane.acMore->trigger();
  EXPECT_EQ(FGame->GetArmy().CountOf("I001"), 2);
  Pane.acLess->trigger();
  Pane.acLess->trigger();
  // Two copies are gone after the second Less; the third finds none and the count stays at 0.
  Pane.acLess->trigger();
  EXPECT_EQ(FGame->GetArmy().CountOf("I001"), 0);
}

TEST_F(ArmyPaneTest, AnArmyWithoutTargetCountsAgainstTheFirstPreset) {
  SaveArmy("Strike", {{"I001", 2}});
  Start();
  // Two I001 cost 50, so against the 100 shown in the box 50 points are left.
  EXPECT_EQ(formArmy->cbPoints->currentText(), QStringLiteral("100"));
  EXPECT_EQ(Panel(2), QStringLiteral(" 50 points left"));
  // Showing the preset must not write it to the army. Otherwise merely opening an army would count
  // as a change and ask to be saved.
  EXPECT_EQ(FGame->GetArmy().GetPointLimit(), 0);
  EXPECT_FALSE(FGame->GetArmy().IsModified());
}

TEST_F(ArmyPaneTest, FilterInventoryFollowsThePointsLeft) {
  Start();
  TformArmy& Pane = *formArmy;
  // Every value the signal carries is recorded in order, so both the number of signals and their
  // values can be checked.
  std::vector<int> Limits;
  QObject::connect(&Pane, &TformArmy::PointsLimitChanged,
                   [&Limits](int Value) { Limits.push_back(Value); });
  QSpinBox* MaxPoints = formInventory->GetListView()->GetListStatsPanel()->sePoints;
  Pane.cbPoints->setCurrentText(QStringLiteral("60"));
  FGame->GetArmy().AddCount("I001", 1);
  // While the box is unchecked, changes to the target or the army send nothing.
  EXPECT_EQ(static_cast<int>(Limits.size()), 0);

  Pane.cbFilterInventory->setChecked(true);
  ASSERT_EQ(static_cast<int>(Limits.size()), 2);
  // Checking the box first sends the largest int, which stands for no limit, and then the real
  // one.
  EXPECT_EQ(Limits[0], INT_MAX);
  // The value sent is one more than the points left, an upper bound that is itself not allowed: 60
  // - 25 leaves 35, so 36 is sent and the filter shows 35.
  EXPECT_EQ(Limits[1], 36);
  EXPECT_EQ(MaxPoints->value(), 35);

  FGame->GetArmy().AddCount("C002", 1);  // 10 points over
  // The same sum goes below zero: 10 points over gives -10 + 1 = -9. The filter's box stops at 0.
  EXPECT_EQ(Limits.back(), -9);
  EXPECT_EQ(MaxPoints->value(), 0);

  Pane.cbFilterInventory->setChecked(false);
  // The negative of the largest int tells the receiver that the filter has ended, a value apart
  // from any real limit.
  EXPECT_EQ(Limits.back(), -INT_MAX);
  const int Count = static_cast<int>(Limits.size());
  FGame->GetArmy().AddCount("I002", 1);
  // After that, changes to the army send nothing again.
  EXPECT_EQ(static_cast<int>(Limits.size()), Count);
  EXPECT_EQ(MaxPoints->value(), 0);
}

// Clearing the filters, with the button of the inventory's filter panel or with Clear All
// Filters, ends Filter Inventory: its box unchecks, and no Points filter comes back at the next
// change of the army.
TEST_F(ArmyPaneTest, ClearingTheInventoryFiltersUnchecksFilterInventory) {
  FGame->GetInventory().AddCount("C003", 1);  // 60 points
  FGame->GetInventory().AddCount("I001", 1);  // 25 points
  Start();
  TformArmy& Pane = *formArmy;
  TFigureListMap& Owned = formInventory->GetListView()->GetMap();
  Pane.cbPoints->setCurrentText(QStringLiteral("50"));
  // The first round clears with the filter panel's own button, the second with the main window's
  // button for all filters.
  for (int Way = 0; Way < 2; ++Way) {
    SCOPED_TRACE(Way);
    Pane.cbFilterInventory->setChecked(true);
    // RowOf() is negative for a figure the filter hides: C003 at 60 points is over the 50 left,
    // I001 at 25 is not.
    ASSERT_LT(Owned.RowOf("C003"), 0);  // only Quill fits the 50 points left
    ASSERT_GE(Owned.RowOf("I001"), 0);
    if (Way == 0)
      formInventory->GetListView()->GetFilterPanel()->btClearFilters->click();
    else
      formBrenmar->btClearAllFilters->click();
    EXPECT_FALSE(Pane.cbFilterInventory->isChecked());
    EXPECT_GE(Owned.RowOf("C003"), 0);
    // A change of the army is the moment when a filter still following the points left would hide
    // C003 again.
    FGame->GetArmy().AddCount("I002", 1);
    EXPECT_GE(Owned.RowOf("C003"), 0);
    // I002 is taken out so the second round starts with 50 points left again. With its 30 points
    // still in the army only 20 would be left, and I001 would be hidden as well.
    FGame->GetArmy().RemoveCount("I002", 1);
  }
}

// A fresh start writes the current army's file; the army is then listed and selected at once.
TEST_F(WindowTest, AFreshStartListsItsArmyAmongTheAvailableArmies) {
  // Built on WindowTest itself, because the army fixture would already have written a last army to
  // the settings.
  ASSERT_TRUE(GetConfig()->IsFresh());
  CreateWindows();
  formBrenmar->RestoreLayout();
  // The list is empty up to here, so the row found afterwards comes from SetUpFreshStart().
  EXPECT_EQ(formArmy->lvArmy->model()->rowCount(), 0);
  formBrenmar->SetUpFreshStart();
  EXPECT_TRUE(std::filesystem::exists(FGame->GetArmy().GetFileName()));
  ASSERT_EQ(formArmy->lvArmy->model()->rowCount(), 1);
  EXPECT_EQ(formArmy->lvArmy->model()->index(0, 0).data().toString(),
            QString::fromStdString(FGame->GetArmy().DisplayName()));
  EXPECT_EQ(formArmy->lvArmy->currentIndex().row(), 0);
}

// However long the army's name, the window keeps its width and the point box and Filter
// Inventory their places; the name is cut with an ellipsis and read whole.
TEST_F(ArmyPaneTest, ALongArmyNameIsCutAndMovesNothing) {
  Start();
  formBrenmar->resize(1000, 700);
  formBrenmar->show();
  ProcessPending();
  const int Window = formBrenmar->width();
  // The least width is compared as well as the present one: a label that asks for room for its
  // whole text would raise it even while the window keeps its size.
  const int Least = formBrenmar->minimumSizeHint().width();
  // Places are taken in the main window's coordinates, so a shift of any panel in between shows
  // too.
  const QPoint Points = formArmy->cbPoints->mapTo(formBrenmar, QPoint());
  const QPoint Filter = formArmy->cbFilterInventory->mapTo(formBrenmar, QPoint());
  for (const QString& Name : {QStringLiteral("Keyboard Army"),
                              QStringLiteral("Saturday Night Tournament at the Comic Shop"),
                              QStringLiteral("Saturday Night Tournament at the Comic Shop, the "
                                             "one downtown behind the old railway station"),
                              QStringLiteral("a")}) {
    SCOPED_TRACE(Name.toStdString());
    formArmy->OpenArmyByName(Name);
    ProcessPending();
    EXPECT_EQ(formArmy->lblArmyName->text(), Name);
    EXPECT_EQ(formArmy->lblArmyName->accessibleName(), Name);
    EXPECT_EQ(formBrenmar->width(), Window);
    EXPECT_EQ(formBrenmar->minimumSizeHint().width(), Least);
    EXPECT_EQ(formArmy->cbPoints->mapTo(formBrenmar, QPoint()), Points);
    EXPECT_EQ(formArmy->cbFilterInventory->mapTo(formBrenmar, QPoint()), Filter);
    // Which names fit depends on the font, so the test does not demand a cut. Where there is one,
    // the text must end in the ellipsis character and the tool tip must give the whole name.
    const QString Shown = formArmy->lblArmyName->ShownText();
    if (Shown != Name) {
      EXPECT_TRUE(Shown.endsWith(QChar(0x2026)));
      EXPECT_EQ(formArmy->lblArmyName->toolTip(), Name);
    }
  }
  // The last name is short and must be shown whole again, with nothing left of the cut before it.
  EXPECT_TRUE(formArmy->lblArmyName->ShownText() == QStringLiteral("a"));
}

TEST_F(ArmyPaneTest, NewSaveSaveAsOpenAndDeleteDownToMyArmy) {
  SaveArmy("Strike", {{"C001", 1}});
  Start();
  TformArmy& Pane = *formArmy;
  // The answer is prepared first, as the New action does not return until its prompt is closed.
  AnswerName(QStringLiteral("Saturday"));
  Pane.acNew->trigger();
  EXPECT_EQ(FGame->GetArmy().DisplayName(), "Saturday");
  EXPECT_TRUE(std::filesystem::exists(Army("Saturday.xml")));
  EXPECT_EQ(ArmyNames(), (QStringList{"Saturday", "Strike"}));
  EXPECT_EQ(Pane.lblArmyName->text(), QStringLiteral("Saturday"));

  FGame->GetArmy().AddCount("I001", 1);
  formArmy->GetListView()->GetListStatsPanel()->meNotes->setPlainText(
      QStringLiteral("two lines\nof notes"));
  RunIdle();
  ASSERT_TRUE(Pane.acSave->isEnabled());
  Pane.acSave->trigger();
  EXPECT_TRUE(FPrompts->Asked.empty());  // saved without asking
  const std::string Saved = Read(Army("Saturday.xml"));
  EXPECT_NE(Saved.find("id=\"I001\""), std::string::npos);
  // The list shows the points as saved: one I001 at 25.
  EXPECT_EQ(formArmy->lvArmy->model()->index(0, 1).data().toString(), QStringLiteral("25"));

  AnswerName(QStringLiteral("Sunday"));
  Pane.acSaveAs->trigger();
  EXPECT_EQ(FGame->GetArmy().DisplayName(), "Sunday");
  EXPECT_EQ(ArmyNames(), (QStringList{"Saturday", "Strike", "Sunday"}));
  // Save As has already made Sunday the current army, while the name remembered as the last army
  // is still Saturday.
  EXPECT_EQ(GetConfig()->GetLastArmy(), "Saturday");

  // Selecting another army opens it, with its own notes.
  SelectArmy(0);
  // The notes were saved with Saturday before Save As, so reopening the file brings them back.
  EXPECT_EQ(FGame->GetArmy().DisplayName(), "Saturday");
  EXPECT_EQ(Pane.GetListView()->GetListStatsPanel()->meNotes->toPlainText(),
            QStringLiteral("two lines\nof notes"));
  SelectArmy(1);
  EXPECT_EQ(FGame->GetArmy().DisplayName(), "Strike");
  // Strike has no notes. Both the box and the army are checked, so notes left over from Saturday
  // would be noticed in either place.
  EXPECT_TRUE(Pane.GetListView()->GetListStatsPanel()->meNotes->toPlainText().isEmpty());
  EXPECT_TRUE(FGame->GetArmy().GetNotes().empty());

  // Deleting opens the first army left; deleting the last one makes "my army".
  FBoxes.DefaultAnswer = true;
  // Strike goes first and Saturday opens, being the first left. The two deletions below take
  // Saturday and then Sunday, after which no army remains and "my army" is made with a file of its
  // own.
  Pane.acDelete->trigger();
  EXPECT_FALSE(std::filesystem::exists(Army("Strike.xml")));
  EXPECT_EQ(FGame->GetArmy().DisplayName(), "Saturday");
  Pane.acDelete->trigger();
  Pane.acDelete->trigger();
  EXPECT_EQ(FGame->GetArmy().DisplayName(), "my army");
  EXPECT_EQ(ArmyNames(), QStringList{"my army"});
  EXPECT_TRUE(std::filesystem::exists(Army("my army.xml")));
  EXPECT_EQ(Pane.lblArmyName->text(), QStringLiteral("my army"));
}

// The army sorted by Count: a figure that gets fewer copies moves down the grid, and the
// selection and the view follow it, so the next Less takes from the same figure.
TEST_F(ArmyPaneTest, LessKeepsTheChangedFigureSelectedAndInViewAsItMoves) {
  // Each figure has a different number of copies, 1 to 7, so sorting by Count gives one definite
  // order with I002 at the top.
  SaveArmy(
      "Strike",
      {{"C001", 1}, {"C002", 2}, {"C003", 3}, {"H001", 4}, {"H002", 5}, {"I001", 6}, {"I002", 7}});
  Start();
  IFigureListView& View = *formArmy->GetListView();
  TDrawGrid& Grid = View.GetGrid();
  TFigureListMap& Map = View.GetMap();
  // A number column's first direction puts the highest first.
  Map.ToggleSort(AttributeOfKind(akCount));
  // The direction the first toggle gives is not taken for granted: if it is not the one with the
  // highest first, a second toggle turns it round.
  if (Map.GetSortKeys()[0].Direction != "a") Map.ToggleSort(AttributeOfKind(akCount));
  // Laid out on a screen with room for three rows: the figure leaves the visible rows unless
  // the view follows it.
  formBrenmar->resize(1000, 700);
  formBrenmar->show();
  Grid.setFixedHeight(Grid.horizontalHeader()->height() + 3 * Grid.DefaultRowHeight() + 4);
  ProcessPending();
  ASSERT_EQ(Map.FigureAt(0)->GetNum(), "I002");
  View.SelectFigure(Figure("I002"));
  RunIdle();
  // Copies is the count expected after the click, so the seven copies go down to one in six
  // clicks.
  for (int Copies = 6; Copies >= 1; --Copies) {
    formArmy->btLess->click();
    RunIdle();
    ASSERT_EQ(FGame->GetArmy().CountOf("I002"), Copies);
    ASSERT_EQ(View.GetSelectedFigure()->GetNum(), "I002") << Copies;
    // The visible rows run from TopRow() up to, but not including, TopRow() plus the number of
    // visible rows, and the current row must lie among them after every click.
    EXPECT_GE(Grid.Row(), Grid.TopRow()) << Copies;
    EXPECT_LT(Grid.Row(), Grid.TopRow() + Grid.VisibleRowCount()) << Copies;
  }
  // At one copy it stands below every figure of more copies.
  EXPECT_GT(Grid.Row(), 5);
  // The view must really have scrolled; otherwise the checks in the loop could have passed without
  // it following anything.
  EXPECT_GT(Grid.TopRow(), 1);
  // C001 also has a single copy and stands next to I002 at the end. Its count shows that no click
  // took from the neighbour.
  EXPECT_EQ(FGame->GetArmy().CountOf("C001"), 1);
}

TEST_F(ArmyPaneTest, DeleteAsksFirstAndEditUndoBringsTheArmyBack) {
  SaveArmy("Strike", {{"C001", 1}, {"I001", 2}});
  SaveArmy("Alpha", {{"H001", 1}});
  Start();
  TformArmy& Pane = *formArmy;
  ASSERT_EQ(FGame->GetArmy().DisplayName(), "Strike");
  // The file is kept byte for byte, since undo must bring back the same file and not just an army
  // with the same figures.
  const std::string Bytes = Read(Army("Strike.xml"));

  // No: nothing goes.
  FBoxes.PresetAnswer(false);
  Pane.acDelete->trigger();
  ASSERT_EQ(FBoxes.Shown.size(), 1u);
  EXPECT_EQ(FBoxes.Shown[0].Kind, TMessageKind::Confirmation);
  EXPECT_EQ(FBoxes.Shown[0].Text, QStringLiteral("Delete the army 'Strike'?"));
  EXPECT_TRUE(std::filesystem::exists(Army("Strike.xml")));
  EXPECT_EQ(FGame->GetArmy().DisplayName(), "Strike");

  FBoxes.PresetAnswer(true);
  Pane.acDelete->trigger();
  EXPECT_FALSE(std::filesystem::exists(Army("Strike.xml")));
  // Alpha is the only army left, so it is opened in place of the deleted one.
  EXPECT_EQ(FGame->GetArmy().DisplayName(), "Alpha");
  EXPECT_EQ(ArmyNames(), QStringList{"Alpha"});

  QAction* Undo = formBrenmar->ListUndo->UndoAction();
  QAction* Redo = formBrenmar->ListUndo->RedoAction();
  ASSERT_TRUE(Undo->isEnabled());
  EXPECT_EQ(Undo->text(), QStringLiteral("Undo Delete Army"));
  Undo->trigger();
  EXPECT_EQ(Read(Army("Strike.xml")), Bytes);
  EXPECT_EQ(FGame->GetArmy().DisplayName(), "Strike");
  EXPECT_EQ(FGame->GetArmy().CountOf("I001"), 2);
  EXPECT_EQ(ArmyNames(), (QStringList{"Alpha", "Strike"}));
  EXPECT_EQ(Pane.lblArmyName->text(), QStringLiteral("Strike"));

  // Redo deletes it again without asking; a second undo brings it back once more.
  ASSERT_TRUE(Redo->isEnabled());
  Redo->trigger();
  EXPECT_FALSE(std::filesystem::exists(Army("Strike.xml")));
  EXPECT_EQ(ArmyNames(), QStringList{"Alpha"});
  // Still two questions, the one answered No and the one answered Yes: redo has added none.
  EXPECT_EQ(FBoxes.Shown.size(), 2u);
  Undo->trigger();
  EXPECT_EQ(Read(Army("Strike.xml")), Bytes);
  EXPECT_EQ(ArmyNames(), (QStringList{"Alpha", "Strike"}));
}

TEST_F(ArmyPaneTest, RandomizerFindsArmiesShowsMembersAndCopiesToTheArmy) {
  FGame->GetInventory().AddCount("I001", 2);
  FGame->GetInventory().AddCount("I002", 1);
  FGame->GetInventory().AddCount("C001", 1);
  Start();
  TformFigureListStats& Panel = *formInventory->GetListView()->GetListStatsPanel();
  EXPECT_EQ(Panel.pcMain->count(), 2);
  EXPECT_FALSE(Panel.pcMain->isTabVisible(1));  // Notes only in the army pane
  IFigurePtr Shown;
  // Catches the figure the panel wants shown, so the member chosen in the list can be compared
  // with it.
  Panel.OnShowFigure = [&Shown](const IFigurePtr& Figure) { Shown = Figure; };
  Panel.seFigs->setValue(2);
  Panel.sePoints->setValue(55);
  Panel.btGo->click();
  // Best fit, exactly two: 30 + 25 twice over, 25 + 25 falls short.
  EXPECT_EQ(Items(Panel.lbArmies), (QStringList{"2 figs at 55 pts", "2 figs at 55 pts"}));
  EXPECT_EQ(Panel.sbMain->PanelText(0), QStringLiteral("2 Armies"));
  EXPECT_FALSE(Panel.lbArmies->isHidden());
  EXPECT_FALSE(Panel.bbCopy->isHidden());
  EXPECT_TRUE(Panel.lbPartial->isHidden());
  EXPECT_EQ(Panel.lbCurrent->count(), 2);
  // Choosing a member's row is what makes the panel call OnShowFigure.
  Panel.lbCurrent->setCurrentRow(1);
  ASSERT_TRUE(Shown);
  EXPECT_EQ(Panel.lbCurrent->item(1)->text().toStdString(), Shown->GetLongTitle());

  Panel.cbBestFit->setChecked(false);
  Panel.sePoints->setValue(50);
  Panel.btGo->click();
  // At 50 points two pairs fit: two copies of I001, and I001 with C001, all at 25. Any pair with
  // the 30 points of I002 comes to 55.
  EXPECT_EQ(Items(Panel.lbArmies), (QStringList{"2 figs at 50 pts", "2 figs at 50 pts"}));
  Panel.lbArmies->setCurrentRow(0);
  // Copies of the same figure share one line with their number in front.
  EXPECT_EQ(Items(Panel.lbCurrent), QStringList{"2x Rookie X-Men Quill"});
  Panel.bbCopy->click();
  EXPECT_EQ(FGame->GetArmy().CountOf("I001"), 2);
  // The class name is needed because the local variable Panel hides the fixture's method of that
  // name.
  EXPECT_EQ(ArmyPaneTest::Panel(1), QStringLiteral(" 2 figs at 50 points"));

  // Max Points 0 finds nothing and hides the lists again.
  Panel.sePoints->setValue(0);
  Panel.btGo->click();
  EXPECT_EQ(Panel.sbMain->PanelText(0), QStringLiteral("0 Armies"));
  EXPECT_TRUE(Panel.lbArmies->isHidden());
  EXPECT_TRUE(Panel.bbCopy->isHidden());
}

// Sixty figures of ten points: the master pane's randomizer has plenty to enumerate.
class ArmySearchWindowTest : public ArmyPaneTest {
 protected:
  // Replaces the fixture's database for the tests of this class. Equal points make the number of
  // possible armies plain arithmetic.
  std::string Database() const override {
    std::string Text = "<heroclix ver=\"318\">\n";
    for (int I = 1; I <= 60; ++I) {
      char Num[8];
      // The numbers run from R001 to R060; four characters and the closing zero fit the buffer.
      std::snprintf(Num, sizeof Num, "R%03d", I);
      Text += std::string("<fig num=\"") + Num + "\" name=\"Runner " + std::to_string(I) +
              "\" rank=\"Rookie\" points=\"10\" faction=\"Avengers\" range=\"0\" rarity=\"1\">"
              "<stats speed=\"8\" attack=\"9\" defense=\"16\" damage=\"2\"/></fig>\n";
    }
    return Text + "</heroclix>\n";
  }
};

TEST_F(ArmySearchWindowTest, CancelStopsTheSearchAndListsTheArmiesFoundSoFar) {
  Start();
  // Prompts that open real windows are needed here, since the test clicks Cancel in the progress
  // window. The fixture's own prompts are put back at the end.
  SetUserPrompts(std::make_shared<TWindowPrompts>());
  TformFigureListStats& Panel = *formMaster->GetListView()->GetListStatsPanel();
  Panel.seFigs->setValue(2);
  // With the exact number switched off, armies of one figure count as well as pairs.
  Panel.cbFigs->setChecked(false);
  Panel.cbBestFit->setChecked(false);
  // Cancel is clicked while the fourth figure's armies are being formed.
  QTimer Clicker;
  // An interval of 0 fires whenever events are processed, which gives the timer its chance while
  // the click on Go is still running the search.
  Clicker.setInterval(0);
  QObject::connect(&Clicker, &QTimer::timeout, [&Clicker] {
    TformProgress* Progress = ProgressWindow();
    // The window may not exist or be visible yet, so both are checked before its title is read.
    // The title moves on with the search and tells when three figures are done.
    if (Progress && Progress->isVisible() &&
        Progress->windowTitle().startsWith(QStringLiteral("3 of 60"))) {
      Progress->btCancel->click();
      // Stopping the timer keeps it from clicking Cancel a second time.
      Clicker.stop();
    }
  });
  Clicker.start();
  Panel.btGo->click();
  // Every army that starts with one of the first three figures: 60 + 59 + 58.
  EXPECT_TRUE(Panel.Result().Cancelled);
  // The first figure gives itself alone and 59 pairs, which is 60. The second gives 59 and the
  // third 58, as pairs already formed are not repeated: 177 in all.
  EXPECT_EQ(Panel.lbArmies->count(), 177);
  EXPECT_EQ(Panel.sbMain->PanelText(0), QStringLiteral("177 Armies"));
  EXPECT_TRUE(Panel.lbPartial->isHidden());
  EXPECT_FALSE(ProgressWindow()->isVisible());
  SetUserPrompts(FPrompts);
  FreeProgressWindow();
}

TEST_F(ArmySearchWindowTest, TheResultListStopsAt5000WithItsMarks) {
  Start();
  TformFigureListStats& Panel = *formMaster->GetListView()->GetListStatsPanel();
  // Sixty figures make 60 * 59 * 58 / 6 = 34220 different sets of three, far more than the list
  // takes.
  Panel.seFigs->setValue(3);
  Panel.cbBestFit->setChecked(false);
  Panel.btGo->click();
  EXPECT_TRUE(Panel.Result().Truncated);
  EXPECT_EQ(Panel.lbArmies->count(), 5000);
  EXPECT_EQ(Panel.sbMain->PanelText(0), QStringLiteral("5000 Armies (partial)"));
  // The partial mark belongs to a list cut off at its limit; a cancelled search, as in the test
  // above, leaves it hidden.
  EXPECT_FALSE(Panel.lbPartial->isHidden());
}

}  // namespace
