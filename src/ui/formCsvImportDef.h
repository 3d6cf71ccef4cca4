#pragma once
// The inventory from a spreadsheet: the player says which column of a CSV file holds the
// figure (by number or by name) and which the count, sees which rows match a figure and
// which do not, and chooses to replace the inventory's counts or add to them. The main
// window creates it once and runs it from the Tools menu.
#include <QDialog>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
struct TCsvTable;
struct TCsvImport;

class TformCsvImport : public QDialog {
  Q_OBJECT
 public:
  explicit TformCsvImport(QWidget* Parent = nullptr);
  ~TformCsvImport() override;

  // Reads the file and guesses the columns; a file that is no CSV is told in an error box
  // and gives false.
  bool LoadFile(const QString& FileName);
  // LoadFile, then the window; on "Import" the counts go into the current inventory.
  void Execute(const QString& FileName);
  // Puts the matched rows into the current inventory as the options say.
  void Import();

  QLabel* lblFile;
  QComboBox* cbFigureColumn;
  QComboBox* cbFigureKind;
  QComboBox* cbCountColumn;
  QCheckBox* cbHeader;
  QRadioButton* rbReplace;
  QRadioButton* rbAdd;
  QTableWidget* tvPreview;
  QLabel* lblSummary;
  QDialogButtonBox* bbButtons;
  QPushButton* btImport;

 private:
  // The columns' captions follow the header row (or their numbers without one).
  void FillColumns();
  // Matches the rows anew and shows the outcome.
  void RefreshPreview();

  std::unique_ptr<TCsvTable> FTable;
  std::unique_ptr<TCsvImport> FImport;
};
