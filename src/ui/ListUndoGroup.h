#pragma once
// The Edit menu's undo and redo: one undo stack for each of the current inventory, army and
// trade list, and the one the menu works on. That is the stack of the list changed last,
// until the player turns to another pane or view.
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QUndoGroup;
class QUndoStack;
class TFigList;
class TListUndoStack;

class TListUndoGroup : public QObject {
  Q_OBJECT
 public:
  explicit TListUndoGroup(QObject* Parent);

  // "Undo <step>" with Ctrl+Z; "Redo <step>" with Ctrl+Shift+Z and Ctrl+Y.
  QAction* UndoAction() const { return FUndo; }
  QAction* RedoAction() const { return FRedo; }
  // The stack of one of the game's lists; null for a list without one (the master list).
  QUndoStack* StackOf(const TFigList& List) const;
  // The Edit menu works on this list's stack from now on.
  void Activate(const TFigList& List);
  // A change outside the lists' own histories (an army file deleted) as a step of a stack of
  // its own, which the Edit menu works on from now on: Undo and Redo run the functions. Steps
  // added while one of them runs are not recorded.
  void AddFileStep(const QString& Caption, std::function<void()> Undo, std::function<void()> Redo);

 private:
  QUndoGroup* FGroup;
  TListUndoStack* FStacks[3] = {};
  QUndoStack* FFileSteps;
  bool FApplyingFileStep = false;
  QAction* FUndo;
  QAction* FRedo;
};
