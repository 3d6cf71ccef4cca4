#pragma once
// The tutorial window: walks through lessons, makes the controls a lesson is about blink, and
// moves the pointer onto them on request.
#include <QDialog>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <vector>

#include "ui/TutorialLink.h"

class QAction;
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;

class TformTutorial : public QDialog {
  Q_OBJECT
 public:
  explicit TformTutorial(QWidget* Parent = nullptr);

  // Shows the first lesson and starts blinking. ViewAction, when given, brings the lessons'
  // controls into view before the pointer moves to one.
  void StartTutorial(const std::vector<TTutorialLesson>& Lessons, QAction* ViewAction);
  int CurrentLesson() const { return FIndex; }

  QLabel* Image1;
  QLabel* lblTutorial;
  QTextEdit* meTutorial;
  QPushButton* btMoveMouse;
  QPushButton* btPrevious;
  QPushButton* btNext;
  QTimer* tiFlasher;

 protected:
  void closeEvent(QCloseEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  struct TLesson {
    QString Title;
    QString Text;
    QPointer<QWidget> Control;
    QPointer<QWidget> SecondControl;
  };
  // What a highlighted control looked like before, to give it back.
  struct TSaved {
    QPointer<QWidget> Control;
    QFont Font;
    bool OwnFont = false;
    QPalette Palette;
    bool OwnPalette = false;
    bool AutoRaise = false;
  };

  void btNextClick();
  void btPreviousClick();
  void btMoveMouseClick();
  void tiFlasherTimer();
  void ShowLesson();
  bool ValidLesson() const;
  void Highlight();
  void Unhighlight();
  void HighlightControl(QWidget* Control);

  std::vector<TLesson> FLessons;
  int FIndex = -1;
  int FPhase = 0;
  QPointer<QAction> FAction;
  std::vector<TSaved> FSaved;
};
