// The program worked from the keyboard alone: mnemonics, shortcuts, the focus and its frame.
// Keys go through QTest, which sends them the way the window system does, shortcuts included.
#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <map>

#include "WindowFixture.h"
#include "ui/formEditNameDef.h"
#include "ui/platform/CheckListBox.h"
#include "ui/platform/SidePanel.h"

namespace {

// Takes the shortcut events a button would get, so a press can be seen without its effects.
class TShortcutCatcher : public QObject {
 public:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::Shortcut) return false;
    Caught[Watched] = static_cast<QShortcutEvent*>(Event)->isAmbiguous() ? "ambiguous" : "clear";
    return true;
  }
  std::map<QObject*, std::string> Caught;
};

class KeyboardTest : public WindowTest {
 protected:
  void Open() {
    // The trades tutorial would open its own window on the first visit to the trades view.
    GetConfig()->WriteString(MainWindowSection, "Tutorial5", "done");
    CreateWindows();
    formBrenmar->RestoreLayout();
    formBrenmar->resize(1200, 800);
    formBrenmar->show();
    formBrenmar->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(formBrenmar));
    // Where a fresh start leaves the keyboard: on the view tabs.
    formBrenmar->tcMain->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return formBrenmar->tcMain->hasFocus(); }));
  }
  // F6 until the list of Pane has the focus; false when it never comes.
  bool CycleTo(TListPane* Pane) {
    for (int I = 0; I < 3 && Focus() != GridOf(Pane); ++I) Press(Qt::Key_F6);
    return Focus() == GridOf(Pane);
  }
  // A key as the player types it, to whatever has the focus.
  static void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    // The event loop runs between two keys, as it does while a player types.
    ProcessPending();
    RunIdle();
    QWidget* Target = QApplication::focusWidget();
    if (!Target) Target = QApplication::activeWindow();
    ASSERT_NE(Target, nullptr);
    QTest::keyClick(Target, Key, Modifiers);
  }
  static void Type(const QString& Text) { QTest::keyClicks(QApplication::focusWidget(), Text); }
  static QWidget* Focus() { return QApplication::focusWidget(); }
  QLineEdit* NameMask(TListPane* Pane) { return Pane->GetListView()->GetFilterPanel()->edNameMask; }
  QWidget* GridOf(TListPane* Pane) { return &Pane->GetListView()->GetGrid(); }
};

}  // namespace

TEST_F(KeyboardTest, EveryCaptionedButtonOfEveryViewAnswersItsMnemonicAlone) {
  Open();
  TShortcutCatcher Catcher;
  bool SawAddToInventory = false;
  for (int View = 0; View < 6; ++View) {
    formBrenmar->tcMain->setCurrentIndex(View);
    ProcessPending();
    RunIdle();
    for (QAbstractButton* Button : formBrenmar->findChildren<QAbstractButton*>()) {
      const QKeySequence Mnemonic = QKeySequence::mnemonic(Button->text());
      if (Mnemonic.isEmpty() || Button->window() != formBrenmar ||
          !Button->isVisibleTo(formBrenmar) || !Button->isEnabled())
        continue;
      SawAddToInventory |= Button == formMaster->btAddToInventory;
      Catcher.Caught.clear();
      Button->installEventFilter(&Catcher);
      const QKeyCombination Keys = Mnemonic[0];
      Press(Keys.key(), Keys.keyboardModifiers());
      Button->removeEventFilter(&Catcher);
      EXPECT_EQ(Catcher.Caught[Button], "clear")
          << "view " << View << ": " << Button->text().toStdString();
    }
  }
  EXPECT_TRUE(SawAddToInventory);
}

TEST_F(KeyboardTest, AltIAddsToTheInventoryAndAltAToTheArmy) {
  Open();
  Press(Qt::Key_2, Qt::ControlModifier);
  ASSERT_EQ(formBrenmar->CurrentView(), 1);
  formMaster->GetListView()->SelectFigure(Figure("I001"));
  GridOf(formMaster)->setFocus();
  Press(Qt::Key_I, Qt::AltModifier);
  EXPECT_TRUE(WaitUntil([&] { return FGame->GetInventory().CountOf("I001") == 1; }));

  Press(Qt::Key_4, Qt::ControlModifier);
  ASSERT_EQ(formBrenmar->CurrentView(), 3);
  formInventory->GetListView()->SelectFigure(Figure("I001"));
  GridOf(formInventory)->setFocus();
  Press(Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(WaitUntil([&] { return FGame->GetArmy().CountOf("I001") == 1; }));
}

TEST_F(KeyboardTest, ShortcutsChooseTheViewThePaneAndItsNameMask) {
  Open();
  for (int View = 5; View >= 0; --View) {
    Press(static_cast<Qt::Key>(Qt::Key_1 + View), Qt::ControlModifier);
    EXPECT_EQ(formBrenmar->CurrentView(), View);
  }
  Press(Qt::Key_2, Qt::ControlModifier);
  // From the tab bar F6 enters the upper pane, then goes round the panes of the view.
  formBrenmar->tcMain->setFocus();
  Press(Qt::Key_F6);
  EXPECT_EQ(Focus(), GridOf(formMaster));
  Press(Qt::Key_F6);
  EXPECT_EQ(Focus(), GridOf(formInventory));
  Press(Qt::Key_F6);
  EXPECT_EQ(Focus(), GridOf(formMaster));
  Press(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), GridOf(formInventory));

  // Ctrl+F opens the focused pane's filter panel at its name mask; Enter goes back to the list.
  TSidePanel& Side = formInventory->GetListView()->GetFilterSide();
  if (Side.IsExpanded()) Side.OnToggle();
  GridOf(formInventory)->setFocus();
  Press(Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(Side.IsExpanded());
  EXPECT_EQ(Focus(), NameMask(formInventory));
  Press(Qt::Key_Return);
  EXPECT_EQ(Focus(), GridOf(formInventory));
}

TEST_F(KeyboardTest, CtrlSSavesTheListOfTheFocusedPane) {
  Open();
  Press(Qt::Key_4, Qt::ControlModifier);
  FGame->GetArmy().AddCount("C001", 1);
  FGame->GetInventory().AddCount("C001", 1);
  ASSERT_TRUE(FGame->GetArmy().IsModified());
  GridOf(formArmy)->setFocus();
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(FGame->GetArmy().IsModified());
  EXPECT_TRUE(FGame->GetInventory().IsModified());
}

TEST_F(KeyboardTest, AFocusedFilterControlScrollsIntoSight) {
  Open();
  // The frame round the focused grid is looked at in the screenshots: a grab of the grid
  // paints it without the window's focus.
  TSidePanel& Side = formMaster->GetListView()->GetFilterSide();
  if (!Side.IsExpanded()) Side.OnToggle();
  TformFigureListFilter& Filter = *formMaster->GetListView()->GetFilterPanel();
  ProcessPending();
  ASSERT_GT(Filter.pnClient->height(), Filter.viewport()->height());
  Filter.cbColumns->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return Filter.cbColumns->hasFocus(); }));
  const QRect Shown(Filter.cbColumns->mapTo(Filter.viewport(), QPoint(0, 0)), QSize(1, 1));
  EXPECT_TRUE(Filter.viewport()->rect().intersects(Shown));
  EXPECT_GT(Filter.verticalScrollBar()->value(), 0);
}

// A player's first steps without the mouse: find a figure by name in the inventory view, add
// two copies, make an army, add the figure to it and save it.
TEST_F(KeyboardTest, AWholeEveningWithoutTheMouse) {
  Open();
  Press(Qt::Key_2, Qt::ControlModifier);
  ASSERT_EQ(formBrenmar->CurrentView(), 1);
  ASSERT_TRUE(CycleTo(formMaster));
  Press(Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(Focus(), NameMask(formMaster));
  Type(QStringLiteral("Quill"));
  Press(Qt::Key_Return);
  ASSERT_EQ(Focus(), GridOf(formMaster));
  ASSERT_NE(formMaster->GetListView()->GetSelectedFigure(), nullptr);
  EXPECT_EQ(formMaster->GetListView()->GetSelectedFigure()->GetNum(), "I001");
  Press(Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(WaitUntil([&] { return FGame->GetInventory().CountOf("I001") == 1; }));
  Press(Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(WaitUntil([&] { return FGame->GetInventory().CountOf("I001") == 2; }));

  // The army view; Shift+Tab from the army list back to its New button.
  Press(Qt::Key_4, Qt::ControlModifier);
  ASSERT_EQ(formBrenmar->CurrentView(), 3);
  ASSERT_TRUE(CycleTo(formArmy));
  for (int I = 0; I < 40 && Focus() != formArmy->sbNew; ++I) Press(Qt::Key_Backtab);
  ASSERT_EQ(Focus(), formArmy->sbNew);
  WhenModal([](QWidget* Dialog) {
    // The name box has the keyboard once the dialog is up.
    auto* Name = Dialog->findChild<QLineEdit*>();
    ASSERT_NE(Name, nullptr);
    QTest::keyClicks(Name, QStringLiteral("Keyboard Army"));
    QTest::keyClick(Name, Qt::Key_Return);
    if (Dialog->isVisible()) static_cast<QDialog*>(Dialog)->reject();
  });
  Press(Qt::Key_Space);
  ProcessPending();
  // The window system gives the main window back its activation as the dialog closes; the
  // offscreen platform leaves that to the program.
  formBrenmar->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(formBrenmar));
  ASSERT_EQ(FGame->GetArmy().DisplayName(), "Keyboard Army");

  // Back in the inventory above, the figure is still the current one: Alt+A adds it.
  Press(Qt::Key_F6, Qt::ShiftModifier);
  ASSERT_TRUE(CycleTo(formInventory));
  Press(Qt::Key_F, Qt::ControlModifier);
  Type(QStringLiteral("Quill"));
  Press(Qt::Key_Return);
  Press(Qt::Key_A, Qt::AltModifier);
  ASSERT_TRUE(WaitUntil([&] { return FGame->GetArmy().CountOf("I001") == 1; }));

  ASSERT_TRUE(CycleTo(formArmy));
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(FGame->GetArmy().IsModified());
  const std::string Saved = FGame->GetArmy().GetFileName();
  ASSERT_TRUE(std::filesystem::exists(Saved));
  EXPECT_NE(ReadFileBytes(Saved).find("I001"), std::string::npos);
}
