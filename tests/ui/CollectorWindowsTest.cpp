// The collector's windows: the collection with its chart and the missing figures it leads
// to, Match Trades, and Back Up / Restore with the daily backup.
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>

#include "WindowFixture.h"
#include "core/BackupArchive.h"
#include "lists/ProgramBackup.h"
#include "lists/TradeMatch.h"
#include "ui/BackupFlows.h"
#include "ui/formCollectionDef.h"
#include "ui/formRestoreDef.h"
#include "ui/formTradeMatchDef.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with four of eight figures owned, and the totals and chart values checked below
// follow from these counts.
class CollectorWindowsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Clobberin Time complete, Infinity Challenge half, Hypertime and the special set not
    // begun.
    for (const char* Num : {"C001", "C002", "C003", "I001"}) FGame->GetInventory().AddCount(Num, 1);
    // Created last, so that the windows open on an inventory that already holds the four figures.
    CreateWindows();
  }
  QString InFolderQ(const std::string& Name) const {
    return QString::fromStdString(InFolder(Name));
  }
};

// Reads one column of the top-level rows, in the order the view shows them. Child rows, such as a
// set's rarities, are left out.
QStringList Column(QTreeWidget* View, int Column) {
  QStringList Texts;
  for (int I = 0; I < View->topLevelItemCount(); ++I) Texts << View->topLevelItem(I)->text(Column);
  return Texts;
}

// Runs from the inventory to the set table and its chart, then back from a bar or a row to the
// filtered master list. The eight figures are 2 of Infinity Challenge, 2 of Hypertime, 3 of
// Clobberin Time and 1 special. Owned are 1 + 0 + 3 + 0 = 4, hence 50.0 % in the total line.
TEST_F(CollectorWindowsTest, CollectionShowsSetsChartAndLeadsToTheMissingFigures) {
  formBrenmar->miCollection->trigger();
  TformCollection* Form = formBrenmar->formCollection;
  ASSERT_TRUE(Form->isVisible());
  EXPECT_EQ(Column(Form->tvSets, 0),
            (QStringList{"Infinity Challenge", "Hypertime", "Clobberin Time", "Special"}));
  // The same row order as the names above: 1 of 2, 0 of 2, 3 of 3 and 0 of 1.
  EXPECT_EQ(Column(Form->tvSets, 3), (QStringList{"50.0 %", "0.0 %", "100.0 %", "0.0 %"}));
  EXPECT_EQ(Form->tvSets->topLevelItem(2)->childCount(), 3);  // rarities 1, 2 and 4
  EXPECT_EQ(Form->lblTotal->text(),
            QStringLiteral("Total: 4 of 8 figures (50.0 %), 4 copies, 160 points"));

  auto* Series =
      qobject_cast<QHorizontalStackedBarSeries*>(Form->pnCompletion->chart()->series().value(0));
  ASSERT_NE(Series, nullptr);
  ASSERT_EQ(Series->count(), 2);
  // The first bar set holds the owned percentage, with one value for each set in the table.
  QBarSet* Owned = Series->barSets()[0];
  ASSERT_EQ(Owned->count(), 4);
  // The first set on top, that is, last in the chart's order.
  EXPECT_DOUBLE_EQ(Owned->at(3), 50.0);
  // A bar's index is 3 minus the table row: Clobberin Time is row 2 and so bar 1, Hypertime is row
  // 1 and so bar 2.
  EXPECT_DOUBLE_EQ(Owned->at(1), 100.0);
  EXPECT_DOUBLE_EQ(Owned->at(2), 0.0);

  // Saves a picture of the window only when the variable names a folder. Nothing is asserted here,
  // so an ordinary run skips it without loss.
  if (const char* Folder = std::getenv("TAVROLAN_SHOTS")) {
    Form->resize(640, 560);
    ProcessPending();
    Form->grab().save(QString::fromLocal8Bit(Folder) + QStringLiteral("/collection.png"));
  }

  // A click on Hypertime's bar: the master list shows what the set lacks.
  emit Series->clicked(2, Owned);
  EXPECT_EQ(formBrenmar->CurrentView(), 0);
  TFigureListMap& Master = formMaster->GetListView()->GetMap();
  ASSERT_EQ(Master.Count(), 2);
  // The two rows may come in either order, and 0 + 1 is 1 both ways. The count of 2 is asserted
  // first, so no other rows can make up the sum.
  EXPECT_EQ(Master.RowOf("H001") + Master.RowOf("H002"), 1);  // rows 0 and 1
  auto* Missing = formMaster->GetListView()->GetFilterPanel()->findChild<QCheckBox*>(
      QStringLiteral("cbMissing"));
  ASSERT_NE(Missing, nullptr);
  EXPECT_TRUE(Missing->isChecked());

  // A row does the same; the inventory's changes reach the window and the master list.
  emit Form->tvSets->itemClicked(Form->tvSets->topLevelItem(0), 0);
  // The new set takes the place of Hypertime in the filter: Infinity Challenge lacks I002 alone,
  // so one row is left.
  ASSERT_EQ(Master.Count(), 1);
  EXPECT_EQ(Master.FigureAt(0)->GetNum(), "I002");
  // No events are processed between this change and the checks, so the list and the window must
  // both follow it before AddCount returns.
  FGame->GetInventory().AddCount("I002", 1);
  EXPECT_EQ(Master.Count(), 0);
  EXPECT_EQ(Form->tvSets->topLevelItem(0)->text(3), QStringLiteral("100.0 %"));

  // The player clears it as any filter.
  formBrenmar->btClearAllFilters->click();
  EXPECT_FALSE(Missing->isChecked());
  EXPECT_FALSE(Master.GetMissingOnly());
  // No set has more than three figures, and only three figures are still missing. More than five
  // rows therefore means that the set filter and the missing filter are both gone.
  EXPECT_GT(Master.Count(), 5);
}

// In a trade list a positive count is wanted and a negative one offered. We want two H001 and
// offer one I001, they offer one H001 and want three I001, so each side has one figure for the
// other.
TEST_F(CollectorWindowsTest, MatchTradesShowsBothListsAndCopiesThem) {
  FGame->GetTrade().AddCount("H001", 2);
  FGame->GetTrade().RemoveCount("I001", 1);
  Write(InFolder("theirs.csv"), "H001,-1\nI001,3\nNobody,1\n");
  TformTradeMatch* Form = formBrenmar->formTradeMatch;
  ASSERT_TRUE(Form->LoadFile(InFolderQ("theirs.csv")));
  ASSERT_EQ(Form->tvTheyOffer->topLevelItemCount(), 1);
  EXPECT_EQ(Form->tvTheyOffer->topLevelItem(0)->text(1), QStringLiteral("Unique Gloomwarden"));
  EXPECT_EQ(Form->lblTheyOfferTotal->text(), QStringLiteral("Total: 1 figures, 100 points"));
  ASSERT_EQ(Form->tvTheyWant->topLevelItemCount(), 1);
  // They want three but we offer one, and the row shows the 1 that can change hands.
  EXPECT_EQ(Form->tvTheyWant->topLevelItem(0)->text(2), QStringLiteral("1"));
  // A name that matches no figure does not fail the load. It is listed apart, with its count put
  // into words.
  ASSERT_EQ(Form->lbUnknown->count(), 1);
  EXPECT_EQ(Form->lbUnknown->item(0)->text(), QStringLiteral("Nobody: wanted 1"));
  Form->CopyToClipboard();
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("They want, we offer:")));

  // The length is given because the bytes contain zeros: built from the literal alone, the string
  // would end after the six characters of "GIF89a" instead of holding all nine.
  Write(InFolder("picture.csv"), std::string("GIF89a\0\0\x01", 9));
  EXPECT_FALSE(Form->LoadFile(InFolderQ("picture.csv")));
  // Exactly one box also proves that the good file before it loaded without a message.
  ASSERT_EQ(FBoxes.Shown.size(), 1u);
  EXPECT_TRUE(FBoxes.Shown[0].Text.contains(QStringLiteral("neither a list file")));
}

TEST_F(CollectorWindowsTest, BackUpThenRestoreKeepsTheReplacedFileAside) {
  FGame->GetInventory().Save();
  const std::string Inventory = FGame->GetInventory().GetFileName();
  // The file's bytes as they were backed up, compared again after the restore.
  const std::string Saved = Read(Inventory);
  ASSERT_TRUE(BackUpTo(InFolderQ("saved.zip")));
  ASSERT_FALSE(FBoxes.Shown.empty());
  EXPECT_TRUE(FBoxes.Shown.back().Text.startsWith(QStringLiteral("Backed up ")));
  EXPECT_TRUE(FBoxes.Shown.back().Text.contains(QStringLiteral("1 settings file")));

  FGame->GetInventory().AddCount("H002", 4);
  FGame->GetInventory().Save();
  // The newer content, which has to survive twice: untouched by the refused archive, and then in
  // the file set aside.
  const std::string Changed = Read(Inventory);
  TformRestore* Form = formBrenmar->formRestore;

  // A damaged archive is refused and nothing changes.
  Write(InFolder("broken.zip"), Read(InFolder("saved.zip")).substr(0, 60));
  // The copy keeps only the first 60 bytes, while a zip has its central directory at the end, so
  // the archive cannot be listed.
  EXPECT_FALSE(Form->LoadArchive(InFolderQ("broken.zip")));
  EXPECT_TRUE(FBoxes.Shown.back().Text.contains(QStringLiteral("Nothing was changed")));
  EXPECT_EQ(Read(Inventory), Changed);

  ASSERT_TRUE(Form->LoadArchive(InFolderQ("saved.zip")));
  QStringList Lines;
  for (int I = 0; I < Form->lbEntries->count(); ++I) Lines << Form->lbEntries->item(I)->text();
  EXPECT_TRUE(Lines.contains(QStringLiteral("replace HCInventories/") +
                             QString::fromStdString(fs::path(Inventory).filename().string())))
      << Lines.join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(Form->lblSummary->text().contains(QStringLiteral("1 replaced")));
  bool Closed = false;
  // The flag is read straight after Restore returns, so the signal has to be emitted within that
  // call.
  QObject::connect(formBrenmar->formRestore, &TformRestore::Restored, [&Closed] { Closed = true; });
  ASSERT_TRUE(Form->Restore());
  EXPECT_TRUE(Closed);
  EXPECT_EQ(Read(Inventory), Saved);
  // The replaced file stays in the same folder, with its extension exchanged for a numbered one: a
  // file with the stem "Mine" would become "Mine.replaced-1.bak".
  const std::string Aside = (fs::path(Inventory).parent_path() /
                             (fs::path(Inventory).stem().string() + ".replaced-1.bak"))
                                .string();
  EXPECT_EQ(Read(Aside), Changed);
  // What the program held is not written over the restored files as it closes.
  EXPECT_FALSE(FGame->GetInventory().IsModified());
}

// Turns the daily backup on before the window is shown, because the first show is what starts it.
// One zip must result, and the "lastdaily" setting must be filled in.
TEST_F(CollectorWindowsTest, DailyBackupAtTheFirstShowOfADay) {
  formBrenmar->DailyBackupAtFirstShow = true;
  formBrenmar->show();
  ProcessPending();
  int Archives = 0;
  for (const auto& Entry : fs::directory_iterator(DailyBackupFolder(*FGame)))
    Archives += Entry.path().extension() == ".zip";
  EXPECT_EQ(Archives, 1);
  EXPECT_FALSE(Setting("backup", "lastdaily").empty());
}

}  // namespace
