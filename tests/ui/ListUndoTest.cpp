// Undo and redo of the list changes made in the windows, through the Edit menu.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUndoStack>
#include <functional>

#include "WindowFixture.h"
#include "ui/ListUndoGroup.h"

namespace {

// Starts each test with known, saved lists and the windows open, and offers helpers that act on a
// pane and take a comparable picture of the result.
class ListUndoTest : public WindowTest {
 protected:
  // The figures are added and saved before the windows exist. The lists therefore start unmodified
  // and these additions are not undo steps: undoing everything ends at 2 of I001, not at 0.
  void SetUp() override {
    WindowTest::SetUp();
    FGame->GetInventory().AddCount("I001", 2);
    FGame->GetInventory().AddCount("I002", 1);
    FGame->GetInventory().AddCount("C001", 1);
    FGame->GetInventory().Save();
    FGame->GetArmy().Save();
    FGame->GetTrade().Save();
    CreateWindows();
    formBrenmar->RestoreLayout();
  }
  // The idle work has to run after the selection so that the pane's actions can catch up with it;
  // QAction::trigger does nothing on a disabled action.
  static void Select(TListPane* Pane, const std::string& Num) {
    Pane->GetListView()->SelectFigure(GetGame().GetMaster().GetFigure(Num));
    RunIdle();
  }
  // Selects the figure in the pane, then triggers the action.
  static std::function<void()> Press(TListPane* Pane, const char* Num, QAction* Action) {
    // Captures by value, because the returned function is called long after Press has returned.
    // The figure is selected at that call, not while the table of cases is being built.
    return [=] {
      Select(Pane, Num);
      Action->trigger();
    };
  }
  QAction* Undo() const { return formBrenmar->ListUndo->UndoAction(); }
  QAction* Redo() const { return formBrenmar->ListUndo->RedoAction(); }
  // Everything a change may touch: the three lists' files as they would be written, the
  // main status bar and the army pane's own.
  std::vector<std::string> State() const {
    // Comparing the full file text catches any difference that would reach the disk, not just a
    // wrong count.
    std::vector<std::string> Texts = {FGame->GetInventory().ToXMLText(),
                                      FGame->GetArmy().ToXMLText(), FGame->GetTrade().ToXMLText()};
    for (TStatusBar* Bar : {formBrenmar->sbMain, formArmy->sbArmy})
      for (int Panel = 0; Panel < Bar->PanelCount(); ++Panel)
        Texts.push_back(Bar->PanelText(Panel).toStdString());
    // Notes and point target are read from the controls as well, so an undo that restores the list
    // but leaves the window stale is noticed.
    Texts.push_back(
        formArmy->GetListView()->GetListStatsPanel()->meNotes->toPlainText().toStdString());
    Texts.push_back(formArmy->cbPoints->currentText().toStdString());
    return Texts;
  }
};

}  // namespace

// The cases share one set of lists and run in order. Each is changed, undone and redone, so the
// next starts from the redone state: I001 goes from 2 to 3, back to 2, and stays at 3.
TEST_F(ListUndoTest, EveryKindOfChangeUndoesAndRedoesExactly) {
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    QString Caption;
  };
  // The captions also fix the wording and the figure's name. The second case takes I002 from 1 to
  // 0, so its undo has to bring back a figure that had none left.
  const std::vector<TCase> Cases = {
      {"inventory More", Press(formInventory, "I001", formInventory->acMore),
       QStringLiteral("Undo Add 1 Quill")},
      {"inventory Less", Press(formInventory, "I002", formInventory->acLess),
       QStringLiteral("Undo Remove 1 Tessellate")},
      {"master adds to the inventory", Press(formMaster, "H001", formMaster->acAddToInventory),
       QStringLiteral("Undo Add 1 Gloomwarden")},
      {"inventory adds to the army", Press(formInventory, "C001", formInventory->acAddToArmy),
       QStringLiteral("Undo Add 1 Ashfall")},
      {"trade I want", Press(formTrade, "H002", formTrade->acMore),
       QStringLiteral("Undo Add 1 Brightmoor")},
      {"Trade all", [&] { formTrade->acTradeAll->trigger(); }, QStringLiteral("Undo Trade All")},
      {"Want all", [&] { formTrade->acWantAll->trigger(); }, QStringLiteral("Undo Want All")},
      {"army notes",
       [&] {
         // The whole text is set in one call and has to come back as one step, line break
         // included.
         formArmy->GetListView()->GetListStatsPanel()->meNotes->setPlainText(
             QStringLiteral("Hold the bridge\nthen run"));
       },
       QStringLiteral("Undo Edit Notes")},
      {"point target", [&] { formArmy->cbPoints->setEditText(QStringLiteral("300")); },
       QStringLiteral("Undo Set Point Target")},
      {"Copy to Army",
       [&] {
         // The order matters: the limits of 2 figures and 50 points are set before Go, and a row
         // is chosen before Copy.
         TformFigureListStats& Panel = *formInventory->GetListView()->GetListStatsPanel();
         Panel.seFigs->setValue(2);
         Panel.sePoints->setValue(50);
         Panel.cbBestFit->setChecked(false);
         Panel.btGo->click();
         Panel.lbArmies->setCurrentRow(0);
         Panel.bbCopy->click();
       },
       QStringLiteral("Undo Copy to Army")},
  };
  formBrenmar->acInventoryArmyView->trigger();
  for (const TCase& Case : Cases) {
    const std::vector<std::string> Before = State();
    Case.Change();
    // Idle work is run before every picture is taken, so that the status bars and panels have
    // caught up with the lists.
    RunIdle();
    const std::vector<std::string> After = State();
    // A change that did nothing would pass the undo and redo checks trivially, so the test stops
    // here instead.
    ASSERT_NE(Before, After) << Case.Name;
    EXPECT_EQ(Undo()->text(), Case.Caption) << Case.Name;
    Undo()->trigger();
    RunIdle();
    EXPECT_EQ(State(), Before) << Case.Name;
    Redo()->trigger();
    RunIdle();
    EXPECT_EQ(State(), After) << Case.Name;
  }
}

// Traces I001 through its counts: 2 as saved, 3 and 4 after More, 3 after Less. The first undo
// returns to 4, and the second goes straight to 2 because both presses of More were merged. Less
// is not merged with them.
TEST_F(ListUndoTest, BackAtTheSavedStateNothingAsksToBeSaved) {
  Select(formInventory, "I001");
  formInventory->acMore->trigger();
  formInventory->acMore->trigger();
  formInventory->acLess->trigger();
  EXPECT_TRUE(FGame->GetInventory().IsModified());
  // Two presses of More are one step.
  EXPECT_EQ(Undo()->text(), QStringLiteral("Undo Remove 1 Quill"));
  Undo()->trigger();
  EXPECT_EQ(Undo()->text(), QStringLiteral("Undo Add 2 Quill"));
  Undo()->trigger();
  EXPECT_FALSE(Undo()->isEnabled());
  // The list counts as unmodified because it is back at the saved state, although changes were
  // made since the save.
  EXPECT_FALSE(FGame->GetInventory().IsModified());
  // The Save action is updated in idle time, so it cannot be checked before this.
  RunIdle();
  EXPECT_FALSE(formInventory->acSave->isEnabled());
  FGame->GetInventory().CheckSave();
  EXPECT_TRUE(FPrompts->Asked.empty());

  // Saving keeps the steps; undoing past the save makes the list modified again.
  Redo()->trigger();
  // The redo has brought the count to 4 and that is now the saved state. Undoing to 2 therefore
  // makes the list modified, and CheckSave asks exactly once.
  FGame->GetInventory().Save();
  Undo()->trigger();
  EXPECT_TRUE(FGame->GetInventory().IsModified());
  FGame->GetInventory().CheckSave();
  EXPECT_EQ(FPrompts->Asked.size(), 1u);
}

TEST_F(ListUndoTest, TradeAllIsOneStepAndOpeningAnotherListClearsTheStack) {
  formBrenmar->acTradeOnlyView->trigger();
  const std::string Before = FGame->GetTrade().ToXMLText();
  formTrade->acTradeAll->trigger();
  QUndoStack* Stack = formBrenmar->ListUndo->StackOf(FGame->GetTrade());
  ASSERT_NE(Stack, nullptr);
  EXPECT_EQ(Stack->count(), 1);
  // Trade All leaves a negative count, which the undo below must remove completely: the file text
  // has to match the earlier one exactly.
  EXPECT_EQ(FGame->GetTrade().CountOf("H001"), -1);
  Undo()->trigger();
  EXPECT_EQ(FGame->GetTrade().ToXMLText(), Before);

  Redo()->trigger();
  // Saved first, so the list has no unsaved changes when another one is opened. The step is still
  // on the stack at this point.
  FGame->GetTrade().Save();
  FGame->OpenTrade("Another");
  // The pointer taken earlier is still used: the list keeps its stack, and opening another file
  // only empties it.
  EXPECT_EQ(Stack->count(), 0);
  EXPECT_FALSE(Undo()->isEnabled());
}

TEST_F(ListUndoTest, TheEditMenuFollowsThePaneAndTheShortcuts) {
  // The menu is looked up by its object name, not its caption, so renaming the object breaks this
  // test.
  QMenu* Edit = formBrenmar->menuBar()->findChild<QMenu*>(QStringLiteral("miEdit"));
  ASSERT_NE(Edit, nullptr);
  EXPECT_TRUE(Edit->actions().contains(Undo()));
  EXPECT_EQ(Undo()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(Redo()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
  EXPECT_TRUE(Redo()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));

  // The count is changed on the list itself, without a pane's action, and still becomes an undo
  // step with the usual caption.
  FGame->GetArmy().AddCount("I001", 1);
  EXPECT_EQ(Undo()->text(), QStringLiteral("Undo Add 1 Quill"));
  formBrenmar->acTradeOnlyView->trigger();
  EXPECT_FALSE(Undo()->isEnabled());  // the trade list has no steps
  // The army's step was kept while the trade view was showing; returning to the army makes it
  // available again, and undoing it brings the count from 1 to 0.
  formBrenmar->acArmyOnlyView->trigger();
  Undo()->trigger();
  EXPECT_EQ(FGame->GetArmy().CountOf("I001"), 0);
}
