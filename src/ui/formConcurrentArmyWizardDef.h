#pragma once
// Which saved armies can be fielded at the same time from the current inventory: armies moved
// into the concurrent set take their figures out of a copy of the inventory, and every other
// army shows as available (all it needs is left) or depleted (with what it lacks).
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TFigListArmy;
struct TConcurrentItem;

class TformConcurrentArmyWizard : public QDialog {
  Q_OBJECT
 public:
  // Reads every saved army from its file: unsaved changes of the army being edited are not seen.
  explicit TformConcurrentArmyWizard(QWidget* Parent = nullptr);
  ~TformConcurrentArmyWizard() override;

  // Sorts the armies into the three lists for the current concurrent set.
  void RefreshArmies();

  QAction* acInclude;
  QAction* acExclude;
  QAction* acClear;
  QWidget* pnAvailable;
  QLabel* lbAvailable;
  QTreeWidget* lvAvailable;
  QToolButton* sbInclude;
  QToolButton* sbExclude;
  QToolButton* sbClear;
  QLabel* lbConcurrent;
  QTreeWidget* lvConcurrent;
  QWidget* Panel2;
  QLabel* lbDepleted;
  QTreeWidget* lvDepleted;
  QPushButton* btClose;

 protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  void Include();
  void Exclude();
  void Clear();
  void UpdateActions();

  std::vector<std::unique_ptr<TFigListArmy>> FArmies;
  // Army names in the order they were included.
  std::vector<std::string> FConcurrent;
};
