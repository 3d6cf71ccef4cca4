/*
 * Checks how the wizard divides saved armies among three lists as they draw on one inventory:
 * those chosen to stand together, those that can still be built from what is left, and those that
 * cannot. The tests save army files first and then open the wizard, directly or through the main
 * window's menu. Moving an army in or out of the chosen list sorts the others again, so each check
 * depends on the moves before it.
 */
#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "WindowFixture.h"
#include "ui/formConcurrentArmyWizardDef.h"

namespace {

class ConcurrentArmyWizardTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    GetConfig()->SetLastArmy("Alpha");
  }
  // Call this before the wizard opens, since the tests expect it to find the armies already in the
  // folder.
  void SaveArmy(const std::string& Name, const std::vector<std::pair<std::string, int>>& Counts) {
    TFigListArmy Army;
    for (const auto& [Num, N] : Counts) Army.AddCount(Num, N);
    Army.SaveAs(FGame->GetArmyFolder() + Name + ".xml");
  }
  // Each row as "name | figs" or "name | figs | missing".
  static QStringList Rows(const QTreeWidget* List) {
    // The number of cells follows the list's own columns, so the same helper yields two parts for
    // the available list and three for the depleted one.
    QStringList Texts;
    for (int Row = 0; Row < List->topLevelItemCount(); ++Row) {
      QStringList Cells;
      for (int Col = 0; Col < List->columnCount(); ++Col)
        Cells << List->topLevelItem(Row)->text(Col);
      Texts << Cells.join(QStringLiteral(" | "));
    }
    return Texts;
  }
  // The name must match exactly one row. A failed assertion leaves only this helper, and the
  // calling test goes on with the old selection.
  static void Pick(QTreeWidget* List, const QString& Name) {
    const QList<QTreeWidgetItem*> Found = List->findItems(Name, Qt::MatchExactly, 0);
    ASSERT_EQ(Found.size(), 1);
    List->setCurrentItem(Found.first());
  }
};

// With one I001 and one C001 owned, Alpha (I001) and Bravo (both) can each be built alone but not
// together. Charlie needs three I002, of which there are none, and so is depleted from the start.
TEST_F(ConcurrentArmyWizardTest, MovingArmiesAcrossSortsTheOthersIntoAvailableAndDepleted) {
  FGame->GetInventory().AddCount("I001", 1);
  FGame->GetInventory().AddCount("C001", 1);
  SaveArmy("Alpha", {{"I001", 1}});
  SaveArmy("Bravo", {{"I001", 1}, {"C001", 1}});
  SaveArmy("Charlie", {{"I002", 3}});
  TformConcurrentArmyWizard Wizard;
  EXPECT_EQ(Wizard.windowTitle(), QStringLiteral("Concurrent Army Wizard"));
  EXPECT_EQ(Rows(Wizard.lvAvailable),
            (QStringList{"Alpha | Rookie Quill", "Bravo | Rookie Ashfall, Rookie Quill"}));
  EXPECT_EQ(Rows(Wizard.lvDepleted),
            QStringList{"Charlie | 3x Rookie Tessellate | 3 Rookie Tessellate"});
  // Include needs a selected army and Clear needs a chosen one, and a new wizard has neither.
  EXPECT_FALSE(Wizard.acInclude->isEnabled());
  EXPECT_FALSE(Wizard.acClear->isEnabled());

  Pick(Wizard.lvAvailable, QStringLiteral("Alpha"));
  ASSERT_TRUE(Wizard.acInclude->isEnabled());
  Wizard.sbInclude->click();
  EXPECT_EQ(Rows(Wizard.lvConcurrent), QStringList{"Alpha | Rookie Quill"});
  // Alpha has taken the only I001, so Bravo falls short although its C001 is still free.
  EXPECT_TRUE(Rows(Wizard.lvAvailable).isEmpty());
  // One piece short of Quill: the title alone.
  EXPECT_EQ(Rows(Wizard.lvDepleted),
            (QStringList{"Bravo | Rookie Ashfall, Rookie Quill | Rookie Quill",
                         "Charlie | 3x Rookie Tessellate | 3 Rookie Tessellate"}));
  EXPECT_TRUE(Wizard.acClear->isEnabled());

  Pick(Wizard.lvConcurrent, QStringLiteral("Alpha"));
  Wizard.sbExclude->click();
  EXPECT_TRUE(Rows(Wizard.lvConcurrent).isEmpty());
  // Taking Alpha out gives its I001 back, and Bravo can be built again.
  EXPECT_EQ(Wizard.lvAvailable->topLevelItemCount(), 2);

  // Bravo in first: Alpha is depleted now; clearing brings both back.
  Pick(Wizard.lvAvailable, QStringLiteral("Bravo"));
  // A double click must do the same as the include button. The signal is emitted by hand with the
  // row just picked.
  emit Wizard.lvAvailable->itemDoubleClicked(Wizard.lvAvailable->currentItem(), 0);
  EXPECT_EQ(Rows(Wizard.lvConcurrent).size(), 1);
  EXPECT_EQ(Rows(Wizard.lvDepleted).first(), QStringLiteral("Alpha | Rookie Quill | Rookie Quill"));
  Wizard.sbClear->click();
  EXPECT_TRUE(Rows(Wizard.lvConcurrent).isEmpty());
  EXPECT_EQ(Wizard.lvAvailable->topLevelItemCount(), 2);

  // Columns fit their widest text.
  const QFontMetrics Metrics(Wizard.lvDepleted->font());
  // Only Charlie is depleted after the clearing, so its missing text sets the width, with 20
  // pixels added. The list's own font has to be used for the measurement.
  EXPECT_EQ(Wizard.lvDepleted->columnWidth(2),
            Metrics.horizontalAdvance(QStringLiteral("3 Rookie Tessellate")) + 20);
}

TEST_F(ConcurrentArmyWizardTest, TheToolsMenuOpensItModally) {
  SaveArmy("Alpha", {{"I001", 1}});
  CreateWindows();
  QAction* Entry = formBrenmar->findChild<QAction*>(QStringLiteral("miConcurrentArmyWizard"));
  ASSERT_TRUE(Entry);
  EXPECT_TRUE(Entry->isEnabled());
  // Starts at -1, so that a dialog that never came up cannot be taken for one with an empty list.
  int Depleted = -1;
  // Must be set up before the trigger, which does not return until the modal wizard is closed. The
  // handler therefore has to click Close itself.
  WhenModal([&Depleted](QWidget* Modal) {
    auto* Wizard = qobject_cast<TformConcurrentArmyWizard*>(Modal);
    ASSERT_TRUE(Wizard);
    Depleted = Wizard->lvDepleted->topLevelItemCount();
    Wizard->btClose->click();
  });
  Entry->trigger();
  // The test adds no figures to the inventory, so Alpha cannot be built.
  EXPECT_EQ(Depleted, 1);
  // Closing the wizard has stored its size.
  EXPECT_FALSE(Setting("formConcurrentArmyWizard", "WIDTH").empty());
}

}  // namespace
