#pragma once
// The lessons a pane hands to the tutorial window. The main window starts the tutorial
// through the starter its tutorial window gives it; until there is one, nothing starts.
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QWidget;

struct TTutorialLesson {
  QString Title;
  QString Text;
  // Up to two controls the lesson points at; null for none.
  QWidget* Control1 = nullptr;
  QWidget* Control2 = nullptr;
};

using TTutorialStarter =
    std::function<void(const std::vector<TTutorialLesson>& Lessons, QAction* ViewAction)>;
