#pragma once
// The undo stack of one figure list: every step the list hands over (Ctrl+Z takes it back,
// Ctrl+Shift+Z or Ctrl+Y makes it again). The steps are the model's own changes; a command
// only hands them back to the list. Loading another list into it empties the stack.
#include <QObject>

#include "lists/ListChange.h"

class QUndoStack;
class TFigList;

class TListUndoStack : public QObject, public IListHistory {
  Q_OBJECT
 public:
  // Installs itself as the list's history until it goes.
  TListUndoStack(TFigList& List, QObject* Parent);
  ~TListUndoStack() override;
  QUndoStack* Stack() const { return FStack; }
  const TFigList& List() const { return FList; }

  void ChangeMade(TListChange Change) override;
  void HistoryReset() override;

 signals:
  // A change of the list became a step; the Edit menu offers this stack from now on.
  void StepAdded();

 private:
  TFigList& FList;
  QUndoStack* FStack;
  // Undoing or redoing hands the list no new step, but the bracket of a listener that
  // changes the list in turn could; such a step would break the stack.
  bool FApplying = false;
};
