#pragma once
// A titled group that folds up to its title line and can be moved up or down a stack: at its
// top right a collapse picture and a small up/down control. The owner decides what the clicks
// mean; the group only shows and hides its contents.
#include <QFrame>

class QLabel;
class QToolButton;

class TCollapsibleGroup : public QFrame {
  Q_OBJECT
 public:
  TCollapsibleGroup(const QString& Name, const QString& Title, QWidget* Parent = nullptr);

  // The height of the title line, which is also the height of a collapsed group.
  int TitleHeight() const;
  // 0 while expanded; the height to come back to while collapsed.
  int ExpandedHeight() const { return FRemembered; }
  bool IsCollapsed() const { return FRemembered != 0; }
  // The height when expanded; a collapsed group keeps it for later.
  void SetFullHeight(int Height);
  // Hides every child but the title, the collapse picture and the up/down control.
  void Collapse();
  // Shows every child again and takes back the remembered height.
  void Expand();

  QLabel* Title() const { return FTitleLabel; }
  QToolButton* CollapseButton() const { return FCollapser; }
  QToolButton* UpButton() const { return FUp; }
  QToolButton* DownButton() const { return FDown; }

 signals:
  void CollapseClicked();
  // -1 up, +1 down.
  void MoveClicked(int Step);

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void SetPicture();
  bool IsFrameChild(const QWidget* Child) const;

  QLabel* FTitleLabel;
  QToolButton* FCollapser;
  QToolButton* FUp;
  QToolButton* FDown;
  int FRemembered = 0;
};
