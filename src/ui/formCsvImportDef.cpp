/*
 * Takes the player from a CSV file to changed inventory counts. Execute loads the file, runs the
 * dialog and applies the import only if it was accepted. LoadFile parses the file into FTable and
 * presets the choices; each change of column, kind or header then makes RefreshPreview match the
 * table again into FImport, which leaves the counts alone. Import applies that same FImport, so
 * the preview and the result rest on one matching.
 */
#include "ui/formCsvImportDef.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/FileUtils.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/CsvImport.h"
#include "lists/FigureListDef.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/PathConvert.h"
#include "ui/platform/TextConvert.h"

namespace {

// The preview shows this many rows of the file, and every row that matches no figure.
constexpr int PreviewRows = 200;

// Hands back the widget with its own type, so that a member can be created and named in one step
// of the initialiser list.
template <class TWidget>
TWidget* Named(TWidget* Widget, const QString& Name, const QString& Accessible) {
  Widget->setObjectName(Name);
  Widget->setAccessibleName(Accessible);
  return Widget;
}

}  // namespace

TformCsvImport::TformCsvImport(QWidget* Parent)
    : QDialog(Parent),
      lblFile(new QLabel(this)),
      cbFigureColumn(Named(new QComboBox(this), QStringLiteral("cbFigureColumn"),
                           QStringLiteral("Figure column"))),
      cbFigureKind(Named(new QComboBox(this), QStringLiteral("cbFigureKind"),
                         QStringLiteral("The figure column holds"))),
      cbCountColumn(Named(new QComboBox(this), QStringLiteral("cbCountColumn"),
                          QStringLiteral("Count column"))),
      cbHeader(Named(new QCheckBox(QStringLiteral("The first row is a header"), this),
                     QStringLiteral("cbHeader"), QStringLiteral("The first row is a header"))),
      rbReplace(Named(new QRadioButton(QStringLiteral("Replace the inventory's counts"), this),
                      QStringLiteral("rbReplace"),
                      QStringLiteral("Replace the inventory's counts"))),
      rbAdd(Named(new QRadioButton(QStringLiteral("Add to the inventory's counts"), this),
                  QStringLiteral("rbAdd"), QStringLiteral("Add to the inventory's counts"))),
      tvPreview(
          Named(new QTableWidget(this), QStringLiteral("tvPreview"), QStringLiteral("Preview"))),
      lblSummary(new QLabel(this)),
      bbButtons(new QDialogButtonBox(QDialogButtonBox::Cancel, this)) {
  setObjectName(QStringLiteral("formCsvImport"));
  setWindowTitle(QStringLiteral("Import Inventory from CSV"));
  lblFile->setObjectName(QStringLiteral("lblFile"));
  lblSummary->setObjectName(QStringLiteral("lblSummary"));
  lblSummary->setWordWrap(true);
  // The order counts: RefreshPreview takes index 1 as the name and any other index as the number.
  cbFigureKind->addItems({QStringLiteral("Figure number"), QStringLiteral("Figure name")});
  // Both radio buttons have the same parent, so Qt keeps them exclusive; checking one here means
  // that a mode is chosen from the start.
  rbReplace->setChecked(true);
  // The accept role makes a click emit accepted, which ends exec() with Accepted.
  btImport = bbButtons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
  Named(btImport, QStringLiteral("btImport"), QStringLiteral("Import"));
  Named(bbButtons->button(QDialogButtonBox::Cancel), QStringLiteral("btCancel"),
        QStringLiteral("Cancel"));
  tvPreview->setColumnCount(4);
  tvPreview->setHorizontalHeaderLabels({QStringLiteral("Row"), QStringLiteral("Figure"),
                                        QStringLiteral("Count"), QStringLiteral("Match")});
  tvPreview->verticalHeader()->hide();
  // The preview is for reading only: cells are filled from FTable, and nothing is read back from
  // them.
  tvPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvPreview->horizontalHeader()->setStretchLastSection(true);
  // The table's corner button (select all) is a button of the window too.
  for (auto* Corner : tvPreview->findChildren<QAbstractButton*>())
    Corner->setAccessibleName(QStringLiteral("Select all rows"));

  auto* Form = new QFormLayout;
  auto* FigureRow = new QHBoxLayout;
  FigureRow->addWidget(cbFigureColumn, 1);
  FigureRow->addWidget(cbFigureKind);
  Form->addRow(QStringLiteral("File:"), lblFile);
  // A row holding a layout gets no buddy of its own: the label is given one, so that its
  // mnemonic works and is not shown as text.
  auto* FigureLabel = new QLabel(QStringLiteral("&Figure column:"), this);
  FigureLabel->setBuddy(cbFigureColumn);
  Form->addRow(FigureLabel, FigureRow);
  Form->addRow(QStringLiteral("&Count column:"), cbCountColumn);
  Form->addRow(QString(), cbHeader);
  auto* Mode = new QHBoxLayout;
  Mode->addWidget(rbReplace);
  Mode->addWidget(rbAdd);
  Mode->addStretch();
  Form->addRow(QStringLiteral("Counts:"), Mode);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Form);
  Layout->addWidget(tvPreview, 1);
  Layout->addWidget(lblSummary);
  Layout->addWidget(bbButtons);
  resize(620, 480);

  connect(bbButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(bbButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The two mode buttons are not connected: replace or add does not alter the matching, only how
  // Import applies it.
  for (QComboBox* Box : {cbFigureColumn, cbFigureKind, cbCountColumn})
    connect(Box, &QComboBox::currentIndexChanged, this, &TformCsvImport::RefreshPreview);
  // The header choice also changes the column captions, so the boxes are refilled before the rows
  // are matched. FillColumns blocks their signals, which leaves one refresh per click.
  connect(cbHeader, &QCheckBox::toggled, this, [this] {
    FillColumns();
    RefreshPreview();
  });
}

TformCsvImport::~TformCsvImport() = default;

bool TformCsvImport::LoadFile(const QString& FileName) {
  try {
    // Reading and parsing finish before the assignment, so if either throws, the table loaded
    // before stays in place.
    FTable = std::make_unique<TCsvTable>(ParseCsv(ReadFileBytes(PathFromQString(FileName))));
  } catch (const std::exception& Error) {
    ShowError(
        QStringLiteral("\"%1\" cannot be imported: %2").arg(FileName, ToQString(Error.what())));
    return false;
  }
  lblFile->setText(FileName);
  // The usual layout: the figure in the first column, the count in the last.
  const int Last = std::max(0, FTable->ColumnCount() - 1);
  {
    // Without the block, the toggle would refill the boxes and match the rows before the columns
    // are chosen. Last is the supposed count column: 3 for a file of 4 columns, 0 for one with
    // none.
    const QSignalBlocker Block(cbHeader);
    cbHeader->setChecked(CsvHasHeader(*FTable, Last));
  }
  // The boxes need their items before an index can be set. FillColumns keeps the earlier choice,
  // so the defaults for the new file are set after it.
  FillColumns();
  {
    // Two index changes would cause two refreshes; with both blocked, the single call below does
    // the work.
    const QSignalBlocker BlockFigure(cbFigureColumn);
    const QSignalBlocker BlockCount(cbCountColumn);
    cbFigureColumn->setCurrentIndex(0);
    cbCountColumn->setCurrentIndex(Last);
  }
  RefreshPreview();
  return true;
}

void TformCsvImport::Execute(const QString& FileName) {
  // If loading fails, the dialog does not open; if it is cancelled, Import is not reached.
  if (LoadFile(FileName) && exec() == QDialog::Accepted) Import();
}

void TformCsvImport::FillColumns() {
  const int Columns = FTable ? FTable->ColumnCount() : 0;
  const bool Header = cbHeader->isChecked() && FTable && !FTable->Rows.empty();
  for (QComboBox* Box : {cbFigureColumn, cbCountColumn}) {
    // Clearing and refilling a box changes its current index, and each change would otherwise
    // match the rows with half-filled boxes.
    const QSignalBlocker Block(Box);
    const int Kept = Box->currentIndex();
    Box->clear();
    for (int C = 0; C < Columns; ++C) {
      QString Caption = QStringLiteral("Column %1").arg(C + 1);
      const auto& First = FTable->Rows.front();
      // The first row may be shorter than the widest one, or have an empty cell; the caption then
      // stays plain, such as "Column 3".
      if (Header && C < static_cast<int>(First.size()) && !First[C].empty())
        Caption += QStringLiteral(": ") + ToQString(First[C]);
      Box->addItem(Caption);
    }
    // Keeps the choice where it still fits: index 5 becomes 2 in a file of 3 columns, and -1 from
    // an empty box becomes 0.
    Box->setCurrentIndex(std::clamp(Kept, 0, std::max(0, Columns - 1)));
  }
}

void TformCsvImport::RefreshPreview() {
  // The boxes can send changes before a file has been loaded.
  if (!FTable) return;
  TCsvMapping Mapping;
  Mapping.KeyColumn = cbFigureColumn->currentIndex();
  Mapping.KeyKind = cbFigureKind->currentIndex() == 1 ? ckName : ckNumber;
  Mapping.CountColumn = cbCountColumn->currentIndex();
  Mapping.HeaderRow = cbHeader->isChecked();
  FImport = std::make_unique<TCsvImport>(MatchCsv(*FTable, Mapping));

  // The rows of the file in order, up to PreviewRows; rows that match nothing are always
  // shown, since they are what the player has to look at.
  std::unordered_map<int, QString> Outcome;
  // Rows in the import result are numbered from 1, while FTable counts from 0, hence the R + 1 in
  // the lookups below.
  for (const auto& [Row, Num] : FImport->MatchedRows) {
    const IFigurePtr Figure = GetGame().GetMaster().GetFigure(Num);
    // Shows the figure's title, or its number if the master list returns no figure.
    Outcome[Row] = Figure ? ToQString(Figure->GetTitle()) : ToQString(Num);
  }
  std::unordered_set<int> Bad;
  // Entered after the matched rows, so a reason for rejection replaces a title under the same row
  // number.
  for (const TCsvRejected& Row : FImport->Unmatched) {
    Outcome[Row.Row] = ToQString(Row.Reason);
    Bad.insert(Row.Row);
  }
  std::vector<int> Shown;
  // In a file of 1000 rows without a header, where only row 900 matches nothing, rows 1 to 200 and
  // row 900 are shown, 201 lines in all. Unmatched rows among the first ones count towards the
  // 200.
  for (int R = Mapping.HeaderRow ? 1 : 0; R < static_cast<int>(FTable->Rows.size()); ++R)
    if (Bad.contains(R + 1) || static_cast<int>(Shown.size()) < PreviewRows) Shown.push_back(R);
  // The rows must exist before setItem can place anything in them.
  tvPreview->setRowCount(static_cast<int>(Shown.size()));
  for (int Line = 0; Line < static_cast<int>(Shown.size()); ++Line) {
    const int R = Shown[static_cast<std::size_t>(Line)];
    const auto& Row = FTable->Rows[static_cast<std::size_t>(R)];
    // Rows may differ in length; a column that this row lacks, or an index of -1 from an empty
    // box, gives an empty text.
    const auto Cell = [&](int Column) {
      return Column >= 0 && Column < static_cast<int>(Row.size())
                 ? ToQString(Row[static_cast<std::size_t>(Column)])
                 : QString();
    };
    // A row that is neither matched nor rejected gets an empty text in the last column, as the
    // lookup creates a blank entry.
    const QString Texts[] = {QString::number(R + 1), Cell(Mapping.KeyColumn),
                             Cell(Mapping.CountColumn), Outcome[R + 1]};
    for (int C = 0; C < 4; ++C) {
      auto* Item = new QTableWidgetItem(Texts[C]);
      if (Bad.contains(R + 1)) Item->setForeground(Qt::red);
      // The table owns the item and deletes the one it replaces, so a refresh needs no clearing
      // first.
      tvPreview->setItem(Line, C, Item);
    }
  }
  tvPreview->resizeColumnsToContents();
  lblSummary->setText(ToQString(DescribeCsvImport(*FImport, Mapping.KeyKind)));
  // One matched row is enough to import; unmatched rows do not block it.
  btImport->setEnabled(!FImport->Matched.empty());
}

void TformCsvImport::Import() {
  if (!FImport) return;
  // The mode is read only now, so a change made after the last preview still counts.
  ApplyCsvImport(GetGame().GetInventory(), *FImport, rbAdd->isChecked());
}
