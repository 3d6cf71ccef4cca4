#pragma once
// A push button with a drop-down arrow: clicking the face runs the button, the arrow opens
// its menu.
#include <QToolButton>

class QMenu;

class TArrowButton : public QToolButton {
  Q_OBJECT
 public:
  explicit TArrowButton(QWidget* Parent = nullptr);
  void SetDropDownMenu(QMenu* Menu);
};
