#pragma once
// The trade pane: figures wanted (positive numbers) and offered for trade (negative).
#include <QPointer>

#include "ui/ListPane.h"

class TDropDownCombo;

class TformTrade : public TListPane {
  Q_OBJECT
 public:
  explicit TformTrade(QWidget* Parent = nullptr);
  ~TformTrade() override;
  void UpdateActions() override;
  void RefreshNameBox();
  // The trades tutorial; ViewAction switches the main window to the trades view.
  void StartTradeTutorial(QAction* ViewAction);

  QAction* acTradeAll;
  QAction* acLess;
  QAction* acWantAll;
  QAction* acMore;
  QAction* acNew;
  QAction* acSave;
  QAction* acShowStats;
  TDropDownCombo* cbTrade;
  QToolButton* sbNew;
  QToolButton* sbSave;
  QToolButton* sbReport;
  QToolButton* sbTutorial;
  QToolButton* btTradeAll;
  QToolButton* btWantAll;
  QToolButton* btTrade;
  QToolButton* btWant;
  QMenu* pmTrade;

 private:
  // Changes the trade list's number of the selected figure, or of every listed figure.
  void Count(bool Want, bool AllListed);
  void NewTrade();

  std::string ListListenerID;
};

extern QPointer<TformTrade> formTrade;
