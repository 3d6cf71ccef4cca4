#pragma once
// The inventory pane: the current inventory, counted up and down, opened and saved by name.
#include <QPointer>

#include "ui/ListPane.h"

class TDropDownCombo;

class TformInventory : public TListPane {
  Q_OBJECT
 public:
  explicit TformInventory(QWidget* Parent = nullptr);
  ~TformInventory() override;
  // Editing: New, Save, Less and More show and + and - count; otherwise "Add to Army" shows.
  void SetEditMode(bool On);
  void SetAddToArmyMode(bool On);
  void UpdateActions() override;
  void RefreshNameBox();

  QAction* acAddToArmy;
  QAction* acLess;
  QAction* acMore;
  QAction* acNew;
  QAction* acSave;
  QAction* acShowStats;
  TDropDownCombo* cbInventory;
  QToolButton* sbNew;
  QToolButton* sbSave;
  QToolButton* sbReport;
  QToolButton* btAddToArmy;
  QToolButton* btLess;
  QToolButton* btMore;
  QMenu* pmInventory;

 private:
  void NewInventory();
  void AddToArmy();
  void DoubleClick();
  void NameChosen(int Index);

  std::string ListListenerID;
};

extern QPointer<TformInventory> formInventory;
