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
  enum class TSide { sdLeft, sdRight };
  static constexpr int ButtonWidth = 12;

  // Name is what the button's hint offers to show ("Click to show " + Name).
  TSidePanel(TSide Side, const QString& Name, QWidget* Parent = nullptr);

  QToolButton* Button() const { return ToggleButton; }
  QFrame* DockArea() const { return Dock; }
  // The form fills the docking area from now on.
  void DockForm(QWidget* Form);

  QString Caption() const { return ToggleButton->text(); }
  void SetCaption(const QString& Text) { ToggleButton->setText(Text); }

  // The width when open: the docked form's width plus the button's, unless set otherwise.
  int ExpandedWidth() const { return OpenWidth; }
  void SetExpandedWidth(int Width) { OpenWidth = Width; }

  void Expand(int Width);
  void Collapse();
  bool IsExpanded() const { return !Dock->isHidden(); }

  // Runs when the toggle button is clicked; the owner decides what a toggle means.
  std::function<void()> OnToggle;

 private:
  QToolButton* ToggleButton;
  QFrame* Dock;
  QString FSubject;
  int OpenWidth = ButtonWidth;
};
