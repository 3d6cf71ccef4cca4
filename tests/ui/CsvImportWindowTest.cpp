// The window that fills the inventory from a CSV file.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <filesystem>

#include "WindowFixture.h"
#include "ui/ListUndoGroup.h"
#include "ui/formCsvImportDef.h"

namespace {

// Gives each case a game holding two of H001, the windows built over it, and a way to turn CSV
// text into a file that LoadFile can open.
class CsvImportWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // H001 is in none of the CSV texts below, so its count tells the modes apart: Add leaves it at
    // 2, Replace takes it to 0.
    FGame->GetInventory().AddCount("H001", 2);
    CreateWindows();
    // Borrowed from the main window, so it is valid only once CreateWindows has run, and the
    // fixture does not delete it.
    FForm = formBrenmar->formCsvImport;
  }
  QString WriteCsv(const std::string& Name, const std::string& Text) const {
    const std::string File = InFolder(Name);
    Write(File, Text);
    return QString::fromStdString(File);
  }
  TformCsvImport* FForm = nullptr;
};

}  // namespace

TEST_F(CsvImportWindowTest, PreviewShowsMatchesAndRowsThatMatchNothing) {
  ASSERT_TRUE(FForm->LoadFile(WriteCsv("mine.csv", "Name;Set;Owned\nQuill;x;2\nNobody;x;1\n")));
  EXPECT_TRUE(FForm->cbHeader->isChecked());
  EXPECT_EQ(FForm->cbFigureColumn->currentText(), QStringLiteral("Column 1: Name"));
  EXPECT_EQ(FForm->cbCountColumn->currentText(), QStringLiteral("Column 3: Owned"));
  // Numbers first: no row matches.
  EXPECT_FALSE(FForm->btImport->isEnabled());
  // Index 1 matches by name instead of number. The preview follows at once, without loading the
  // file again.
  FForm->cbFigureKind->setCurrentIndex(1);
  // The header line is not counted. Stopping here on failure matters, because item() returns null
  // for a cell that does not exist.
  ASSERT_EQ(FForm->tvPreview->rowCount(), 2);
  EXPECT_EQ(FForm->tvPreview->item(0, 3)->text(), QStringLiteral("Rookie Quill"));
  EXPECT_EQ(FForm->tvPreview->item(1, 1)->text(), QStringLiteral("Nobody"));
  EXPECT_EQ(FForm->tvPreview->item(1, 3)->text(), QStringLiteral("matches no figure"));
  EXPECT_EQ(FForm->tvPreview->item(1, 3)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(FForm->lblSummary->text(),
            QStringLiteral("1 of 2 rows are imported (1 figure); left out: 1 matches no figure."));
  EXPECT_TRUE(FForm->btImport->isEnabled());

  // Add keeps the inventory's own counts; the import is one step to undo.
  FForm->rbAdd->setChecked(true);
  FForm->Import();
  EXPECT_EQ(FGame->GetInventory().CountOf("I001"), 2);
  EXPECT_EQ(FGame->GetInventory().CountOf("H001"), 2);
  EXPECT_EQ(formBrenmar->ListUndo->UndoAction()->text(), QStringLiteral("Undo Import CSV"));
  // Undoing also resets the ground for Replace: with I001 back at 0, the 2 expected below can only
  // come from the second import.
  formBrenmar->ListUndo->UndoAction()->trigger();
  EXPECT_EQ(FGame->GetInventory().CountOf("I001"), 0);

  FForm->rbReplace->setChecked(true);
  FForm->Import();
  EXPECT_EQ(FGame->GetInventory().CountOf("I001"), 2);
  EXPECT_EQ(FGame->GetInventory().CountOf("H001"), 0);
}

// A row that matched a figure but had a bad count is not counted among those matching none.
TEST_F(CsvImportWindowTest, TheSummaryTellsEachReasonARowIsLeftOut) {
  ASSERT_TRUE(FForm->LoadFile(
      WriteCsv("mine.csv", "Name;Set;Owned\nQuill;x;2\nNobody;x;1\nTessellate;x;many\n")));
  // By number all three rows would fail for the same reason. By name, Tessellate finds its figure
  // and fails on "many" alone.
  FForm->cbFigureKind->setCurrentIndex(1);
  EXPECT_EQ(FForm->lblSummary->text(),
            QStringLiteral("1 of 3 rows are imported (1 figure); left out: 1 matches no figure, 1 "
                           "has a count that is not a number from 0 to 1000000."));
}

// A lone row whose count is no whole number names a figure: it is a row that cannot be
// imported, not a header, and a file with no row to import changes nothing.
TEST_F(CsvImportWindowTest, ARowWithABadCountIsNoHeaderAndNothingIsImported) {
  // The whole inventory as text, so a change to any entry shows, not just to the figure in the
  // file.
  const std::string Before = FGame->GetInventory().ToXMLText();
  ASSERT_TRUE(FForm->LoadFile(WriteCsv("one.csv", "I002,4.0\n")));
  EXPECT_FALSE(FForm->cbHeader->isChecked());
  ASSERT_EQ(FForm->tvPreview->rowCount(), 1);
  EXPECT_EQ(FForm->tvPreview->item(0, 1)->text(), QStringLiteral("I002"));
  EXPECT_EQ(FForm->tvPreview->item(0, 3)->foreground().color(), QColor(Qt::red));
  EXPECT_FALSE(FForm->btImport->isEnabled());
  // Replace is the telling mode: run with no rows, it would drop the two H001, while Add would
  // change nothing even if it ran.
  FForm->rbReplace->setChecked(true);
  FForm->Import();
  EXPECT_EQ(FGame->GetInventory().ToXMLText(), Before);
}

TEST_F(CsvImportWindowTest, AFileThatIsNoCsvIsToldAndChangesNothing) {
  const std::string Before = FGame->GetInventory().ToXMLText();
  // The length of 9 keeps the two zero bytes and the last byte; without it the string would end
  // after the six characters of "GIF89a".
  EXPECT_FALSE(FForm->LoadFile(WriteCsv("picture.csv", std::string("GIF89a\0\0\x01", 9))));
  ASSERT_EQ(FBoxes.Shown.size(), 1u);
  EXPECT_TRUE(FBoxes.Shown[0].Text.contains(QStringLiteral("not a CSV file")));
  EXPECT_EQ(FGame->GetInventory().ToXMLText(), Before);
}

TEST_F(CsvImportWindowTest, EveryControlHasAnAccessibleName) {
  // The search is recursive, so controls nested in group boxes or other containers are checked
  // too.
  for (QWidget* Control : FForm->findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(Control) && !qobject_cast<QLineEdit*>(Control) &&
        !qobject_cast<QComboBox*>(Control))
      continue;
    // EXPECT lets the loop go on, so one run lists each unnamed control by its object name.
    EXPECT_FALSE(Control->accessibleName().isEmpty()) << Control->objectName().toStdString();
  }
}
