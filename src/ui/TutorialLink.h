#pragma once
// The lessons a pane hands to the tutorial window. The tutorial window registers its starter
// here; until it exists, starting a tutorial does nothing.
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

void SetTutorialStarter(TTutorialStarter Starter);
bool HasTutorial();
void StartTutorial(const std::vector<TTutorialLesson>& Lessons, QAction* ViewAction);
