#pragma once
// The inventory pane: the current inventory, counted up and down, opened and saved by name.
#include "ui/ListPane.h"

class TformInventory : public TListPane {
  Q_OBJECT
 public:
  explicit TformInventory(QWidget* Parent = nullptr);
  // Editing: New, Save, Less and More show and + and - count; otherwise "Add to Army" shows.
  void SetEditMode(bool On);
  void SetAddToArmyMode(bool On);
  void UpdateActions() override;
  // The army pane's "F&ilter Inventory" drives the Points row of this pane's filter panel:
  // 2147483647 remembers the row, -2147483647 gives it back, any other value lists only the
  // figures of fewer points.
  void SetPointsLimit(int Value);

  QAction* acAddToArmy;
  QAction* acLess;
  QAction* acMore;
  QAction* acShowStats;
  TDropDownCombo* cbInventory;
  QToolButton* btAddToArmy;
  QToolButton* btLess;
  QToolButton* btMore;
  QMenu* pmInventory;

 signals:
  // The figure went into the current army (the army pane may select it).
  void AddedToArmy(const IFigurePtr& Figure);
  // The player opened another inventory from the name box; the armies' missing figures
  // were counted again.
  void InventoryChosen();
  // Clear Filters found the Points row held by the army pane: its "F&ilter Inventory" box is
  // to be unchecked, which hands the row back.
  void PointsLimitReleaseWanted();

 protected:
  void ListChosen() override;

 private:
  void AddToArmy();
  void DoubleClick();
};
