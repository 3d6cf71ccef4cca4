#pragma once
// The trade pane: figures wanted (positive numbers) and offered for trade (negative).
#include <vector>

#include "ui/ListPane.h"
#include "ui/TutorialLink.h"

class TformTrade : public TListPane {
  Q_OBJECT
 public:
  explicit TformTrade(QWidget* Parent = nullptr);
  void UpdateActions() override;
  // Asks for the trades tutorial (TutorialRequested with its lessons).
  void StartTradeTutorial();

  QAction* acTradeAll;
  QAction* acLess;
  QAction* acWantAll;
  QAction* acMore;
  QAction* acShowStats;
  TDropDownCombo* cbTrade;
  QToolButton* sbTutorial;
  QToolButton* btTradeAll;
  QToolButton* btWantAll;
  QToolButton* btTrade;
  QToolButton* btWant;
  QMenu* pmTrade;

 signals:
  // The lessons of the trades tutorial; the main window starts it on the trades view.
  void TutorialRequested(const std::vector<TTutorialLesson>& Lessons);

 private:
  // Changes the trade list's number of the selected figure, or of every listed figure.
  void Count(bool Want, bool AllListed);
};
