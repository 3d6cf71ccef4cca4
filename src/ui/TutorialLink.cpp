/*
 * Keeps the one starter in a function-local static, built on first use, and calls it only when it
 * is set.
 */
#include "ui/TutorialLink.h"

namespace {
TTutorialStarter& Starter() {
  static TTutorialStarter Current;
  return Current;
}
}  // namespace

void SetTutorialStarter(TTutorialStarter NewStarter) { Starter() = std::move(NewStarter); }

bool HasTutorial() { return static_cast<bool>(Starter()); }

void StartTutorial(const std::vector<TTutorialLesson>& Lessons, QAction* ViewAction) {
  if (Starter()) Starter()(Lessons, ViewAction);
}
