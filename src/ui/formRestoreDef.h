#pragma once
// Restore: what a backup archive holds and what it would replace, before anything changes;
// on Restore the files go back, each replaced file kept aside first. An archive that is
// damaged, of another program or with an entry outside the program's folders is refused
// in an error box. The main window creates it once and runs it from the Builder menu.
#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
struct TRestorePlan;

class TformRestore : public QDialog {
  Q_OBJECT
 public:
  explicit TformRestore(QWidget* Parent = nullptr);
  ~TformRestore() override;

  // Reads and checks the archive and shows its plan; a refused archive is told and gives
  // false.
  bool LoadArchive(const QString& FileName);
  // LoadArchive, then the window; on Restore, Restore().
  void Execute(const QString& FileName);
  // Writes the plan's files and tells the player which were kept aside; true when done.
  bool Restore();

  QLabel* lblManifest;
  QListWidget* lbEntries;
  QLabel* lblSummary;
  QPushButton* btRestore;

 signals:
  // The program folder now holds the restored files.
  void Restored();

 private:
  std::unique_ptr<TRestorePlan> FPlan;
};
