#pragma once
// The master pane: every figure of the game.
#include "ui/ListPane.h"

class TformMaster : public TListPane {
  Q_OBJECT
 public:
  explicit TformMaster(QWidget* Parent = nullptr);
  // In the Master/Inventory view the pane offers to add figures to the inventory.
  void SetAddToInventoryMode(bool On);
  void UpdateActions() override;

  QAction* acAddToArmy;
  QAction* acAddToInventory;
  QAction* acShowStats;
  QToolButton* btAddToInventory;
  QMenu* pmArmy;

 signals:
  // An actual figure got one more in the inventory (the inventory pane may select it).
  void AddedToInventory(const IFigurePtr& Figure);

 private:
  void AddToInventory();
  void AddToArmy();
  void DoubleClick();
};
