#pragma once
// A collapsible panel at one side of a list: a narrow toggle button along its inner edge and
// a docking area beside it that holds a form. Collapsed, only the button shows.
#include <QFrame>
#include <QString>
#include <QToolButton>
#include <functional>

class TSidePanel : public QWidget {
  Q_OBJECT
 public:
  enum class TSide { Left, Right };
  static constexpr int ButtonWidth = 12;

  // Name is what the button's hint offers to show ("Click to show " + Name).
  TSidePanel(TSide Side, const QString& Name, QWidget* Parent = nullptr);

  QToolButton* Button() const { return FToggleButton; }
  QFrame* DockArea() const { return FDock; }
  // The form fills the docking area from now on.
  void DockForm(QWidget* Form);

  QString Caption() const { return FToggleButton->text(); }
  void SetCaption(const QString& Text) { FToggleButton->setText(Text); }

  // The width when open: the docked form's width plus the button's, unless set otherwise.
  int ExpandedWidth() const { return FOpenWidth; }
  void SetExpandedWidth(int Width) { FOpenWidth = Width; }

  void Expand(int Width);
  void Collapse();
  bool IsExpanded() const { return !FDock->isHidden(); }

  // Runs when the toggle button is clicked; the owner decides what a toggle means.
  std::function<void()> OnToggle;

 private:
  QToolButton* FToggleButton;
  QFrame* FDock;
  QString FSubject;
  int FOpenWidth = ButtonWidth;
};
