#pragma once
// The collection window: how complete the current inventory is, per set in the
// descriptor's order (owned / figures, copies, points, and the same by rarity) with a bar
// chart of each set's completion and a total. A click on a set's bar or row asks for that
// set's missing figures in the master list; the main window decides what follows. It
// follows the inventory while it is open.
#include <QDialog>
#include <memory>
#include <string>

class QChart;
class QChartView;
class QHorizontalStackedBarSeries;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
struct TCollectionCompletion;

class TformCollection : public QDialog {
  Q_OBJECT
 public:
  explicit TformCollection(QWidget* Parent = nullptr);
  ~TformCollection() override;

  // Computes the completion anew and shows it.
  void Refresh();
  // The figures shown, for the table and the chart; valid after Refresh.
  const TCollectionCompletion& Completion() const { return *FCompletion; }

  QChartView* pnCompletion;
  QTreeWidget* tvSets;
  QLabel* lblTotal;
  QPushButton* btShowMissing;

 signals:
  // The player asked to see the figures of this set (the descriptor's index) that the
  // inventory lacks.
  void MissingFiguresWanted(int Expansion);

 protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  void FillChart();
  void FillTable();
  // The set of the row, or of the row's set for a rarity row; -1 for none.
  int SetOfItem(const QTreeWidgetItem* Item) const;

  std::unique_ptr<TCollectionCompletion> FCompletion;
  std::string FListenerID;
  bool FFollowing = false;
};
