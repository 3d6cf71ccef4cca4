#pragma once
// A collapsible panel at one side of a list: a narrow toggle button along its inner edge and
// a docking area beside it that holds a form. Collapsed, only the button shows.
#include <QFrame>
#include <QString>
#include <QToolButton>
#include <algorithm>
#include <functional>

class TSidePanel : public QWidget {
  Q_OBJECT
 public:
  enum class TSide { Left, Right };
  static constexpr int ButtonWidth = 12;
  // The handle at the inner edge of an open panel, dragged to make the panel wider.
  static constexpr int GripWidth = 5;

  // Name is what the button toggles: its hint says "Click to show " or "Click to hide " + Name.
  TSidePanel(TSide Side, const QString& Name, QWidget* Parent = nullptr);

  QToolButton* Button() const { return FToggleButton; }
  QFrame* DockArea() const { return FDock; }
  // The form fills the docking area from now on.
  void DockForm(QWidget* Form);

  QString Caption() const { return FToggleButton->text(); }
  void SetCaption(const QString& Text) { FToggleButton->setText(Text); }

  // The width when open: the docked form's width plus the button's, unless set otherwise.
  int ExpandedWidth() const { return FOpenWidth; }
  void SetExpandedWidth(int Width) { FOpenWidth = std::max(Width, FNarrowest); }

  void Expand(int Width);
  void Collapse();
  bool IsExpanded() const { return !FDock->isHidden(); }

  // Runs when the toggle button is clicked; the owner decides what a toggle means.
  std::function<void()> OnToggle;
  // Runs with the new width once the player has dragged the open panel wider or narrower; the
  // panel is never narrower than its form's own width.
  std::function<void(int Width)> OnResized;
  QWidget* Grip() const { return FGrip; }

 private:
  void Drag(int Distance);

  QToolButton* FToggleButton;
  QWidget* FGrip;
  QFrame* FDock;
  TSide FSide;
  int FDragStart = 0;
  int FNarrowest = ButtonWidth;
  QString FSubject;
  int FOpenWidth = ButtonWidth;
};
