// Copy Army as Text and Paste Army, and the New Figure window.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>

#include "WindowFixture.h"
#include "lists/PlayerFigures.h"
#include "ui/ListUndoGroup.h"
#include "ui/formNewFigureDef.h"
#include "ui/formPasteArmyDef.h"

namespace {

class ShareWindowsTest : public WindowTest {
 protected:
  // The last army is named before CreateWindows because the windows, and the heading the copy test
  // expects, take their army from that setting. RestoreLayout comes next, and only then is the
  // inventory and army view triggered on the finished window.
  void Start() {
    GetConfig()->SetLastArmy("Strike");
    CreateWindows();
    formBrenmar->RestoreLayout();
    formBrenmar->acInventoryArmyView->trigger();
  }
};

TEST_F(ShareWindowsTest, CopyThenPasteMakesTheSameArmyAsOneUndoableStep) {
  Start();
  FGame->GetArmy().AddCount("C003", 2);
  FGame->GetArmy().AddCount("X001b", 1);
  FGame->GetArmy().Save();
  // The menu's formats: plain text, Markdown, BBCode.
  const QList<QAction*> Formats = formArmy->pmCopyAsText->actions();
  ASSERT_EQ(Formats.size(), 3);
  // The size check above stops the test before this index could run past the end of the list.
  // Entry 1 is Markdown, so the text starts with a "## " heading that carries the army's name.
  Formats[1]->trigger();
  const QString Markdown = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(Markdown.startsWith(QStringLiteral("## Strike\n"))) << Markdown.toStdString();
  EXPECT_TRUE(Markdown.contains(QStringLiteral("- 2 x Veteran Ashfall (C003) - 120 pts")));

  // The added line names no known figure, so it must land in lbUnmatched. The matched list counts
  // lines and not pieces: 2 of C003 and 1 of X001b make two rows.
  QGuiApplication::clipboard()->setText(Markdown + QStringLiteral("\nthree Zorns\n"));
  // The answer has to be set up before acPasteArmy is triggered, as it runs while the dialog is
  // open and its click on btMake is what ends the dialog.
  WhenModal([](QWidget* Modal) {
    auto* Form = qobject_cast<TformPasteArmy*>(Modal);
    ASSERT_TRUE(Form);
    EXPECT_EQ(Form->lbMatched->count(), 2);
    EXPECT_EQ(Form->lbUnmatched->count(), 1);
    // The army's own name is taken.
    EXPECT_FALSE(Form->btMake->isEnabled());
    EXPECT_TRUE(Form->lblNameTaken->text().contains(QStringLiteral("exists already")));
    Form->edName->setText(QStringLiteral("Copied"));
    ASSERT_TRUE(Form->btMake->isEnabled());
    Form->btMake->click();
  });
  formArmy->acPasteArmy->trigger();
  TFigListArmy& Army = FGame->GetArmy();
  EXPECT_EQ(Army.DisplayName(), "Copied");
  EXPECT_EQ(Army.CountOf("C003"), 2);
  EXPECT_EQ(Army.CountOf("X001b"), 1);

  // The Edit menu undoes the army's steps while the army pane has the focus.
  formBrenmar->ListUndo->Activate(Army);
  ASSERT_TRUE(formBrenmar->ListUndo->UndoAction()->isEnabled());
  // One trigger must take out both figures, which shows that the paste was recorded as a single
  // step and not as one step per figure.
  formBrenmar->ListUndo->UndoAction()->trigger();
  EXPECT_EQ(Army.CountOf("C003"), 0);
  EXPECT_EQ(Army.CountOf("X001b"), 0);
}

TEST_F(ShareWindowsTest, NewFigureShowsInTheMasterListAndRefusesAFaultyDial) {
  Start();
  TformNewFigure& Form = *formBrenmar->formNewFigure;
  WhenModal([&Form](QWidget*) {
    Form.edNumber->setText(QStringLiteral("Z100"));
    Form.edName->setText(QStringLiteral("Marsh Lantern"));
    Form.sePoints->setValue(35);
    Form.seClicks->setValue(3);
    // Each row is one dial value and each column one click. The "x" in row 3, column 2 is the only
    // fault the first save reports; the empty cell in row 2 is accepted.
    const char* Values[4][3] = {
        {"8", "7", "7"}, {"9", "9", "8"}, {"16", "", "15"}, {"2", "2", "x"}};
    for (int R = 0; R < 4; ++R)
      for (int C = 0; C < 3; ++C)
        Form.tvDial->setItem(R, C, new QTableWidgetItem(QString::fromLatin1(Values[R][C])));
    Form.tvDial->setItem(4, 0, new QTableWidgetItem(QStringLiteral("Flight; Toughness")));
    Form.btSave->click();
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Form.lblFault->text(), QStringLiteral("damage \"x\" is not a whole number"));
    // The table keeps the items it was given, so correcting this one cell is enough for the second
    // save to go through in the same opening of the window.
    Form.tvDial->item(3, 2)->setText(QStringLiteral("1"));
    // A picture of the window to look at, where a folder for it is named.
    if (const char* Folder = std::getenv("TAVROLAN_SHOTS"))
      Form.grab().save(QString::fromLocal8Bit(Folder) + QStringLiteral("/newfigure.png"));
    Form.btSave->click();
  });
  formBrenmar->miNewFigure->trigger();
  const IFigurePtr Figure = FGame->GetMaster().GetFigure("Z100");
  ASSERT_TRUE(Figure);
  EXPECT_EQ(Figure->GetClickCount(), 3);
  EXPECT_TRUE(Figure->IsPlayerAdded());
  // RowOf counts rows from 1 and gives 0 for a figure that is not shown, so anything above 0 means
  // the master list has a row for Z100.
  EXPECT_GT(RowOf(*formMaster->GetListView(), "Z100"), 0);
  FGame->GetInventory().AddCount("Z100", 2);
  EXPECT_EQ(FGame->GetInventory().CountOf("Z100"), 2);
  // A new TPlayerFigures is built from the file, so these checks see what was written to disk and
  // not the game's copy in memory. The three children match the three clicks.
  const TPlayerFigures Saved(InFolder("hcmyfigs.xml"));
  ASSERT_TRUE(Saved.Find("Z100"));
  EXPECT_EQ(Saved.Find("Z100")->Children().size(), 3u);
}

}  // namespace
