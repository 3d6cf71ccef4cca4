/*
 * Turns each change a figure list reports into an undo command and, on undo or redo, hands that
 * change back to the same list. ChangeMade drops whatever arrives while a command is being
 * applied, by means of a flag that the stack and its commands share by reference.
 */
#include "ui/ListUndoStack.h"

#include <QScopeGuard>
#include <QUndoCommand>
#include <QUndoStack>
#include <utility>

#include "lists/FigureListDef.h"
#include "ui/platform/TextConvert.h"

namespace {

class TListChangeCommand : public QUndoCommand {
 public:
  TListChangeCommand(TFigList& List, TListChange Change, bool& Applying)
      : FList(List), FChange(std::move(Change)), FApplying(Applying) {
    setText(ToQString(FChange.Caption));
  }
  // The change is made already when its step is pushed.
  void redo() override {
    // QUndoStack::push calls redo at once, so the first call only marks the step as done; applying
    // it there would make the change twice.
    if (FDone) Apply(false);
    FDone = true;
  }
  void undo() override { Apply(true); }
  // QUndoStack offers a merge only between commands with the same id, other than -1.
  int id() const override { return 1; }
  bool mergeWith(const QUndoCommand* Other) override {
    if (!MergeListChanges(FChange, static_cast<const TListChangeCommand*>(Other)->FChange))
      return false;
    setText(ToQString(FChange.Caption));
    return true;
  }

 private:
  void Apply(bool Undo) {
    FApplying = true;
    const auto Done = qScopeGuard([this] { FApplying = false; });
    FList.ApplyChange(FChange, Undo);
  }

  TFigList& FList;
  TListChange FChange;
  bool& FApplying;
  bool FDone = false;
};

}  // namespace

TListUndoStack::TListUndoStack(TFigList& List, QObject* Parent)
    : QObject(Parent), FList(List), FStack(new QUndoStack(this)) {
  FList.SetHistory(this);
}

TListUndoStack::~TListUndoStack() { FList.SetHistory(nullptr); }

void TListUndoStack::ChangeMade(TListChange Change) {
  if (FApplying) return;
  FStack->push(new TListChangeCommand(FList, std::move(Change), FApplying));
  emit StepAdded();
}

void TListUndoStack::HistoryReset() { FStack->clear(); }
