/*
 * Joins the undo stacks of the inventory, army and trade lists, and a fourth one for file steps,
 * behind one Undo and one Redo action. Both work on the active stack: the one that last received a
 * step, or the one Activate chose. While a file step is undone or redone a shared flag is set, and
 * AddFileStep then ignores any step the change itself would record.
 */
#include "ui/ListUndoGroup.h"

#include <QAction>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QUndoCommand>
#include <QUndoGroup>
#include <QUndoStack>

#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "ui/ListUndoStack.h"

namespace {

// The change is made already when its step is pushed; the functions undo and redo it.
class TFileStepCommand : public QUndoCommand {
 public:
  TFileStepCommand(const QString& Caption, std::function<void()> Undo, std::function<void()> Redo,
                   bool& Applying)
      : QUndoCommand(Caption),
        FUndo(std::move(Undo)),
        FRedo(std::move(Redo)),
        FApplying(Applying) {}
  void undo() override { Run(FUndo); }
  void redo() override {
    // QUndoStack::push calls redo() at once; this first call must not repeat the change and only
    // sets FDone.
    if (FDone) Run(FRedo);
    FDone = true;
  }

 private:
  void Run(const std::function<void()>& Function) {
    // Puts the flag back even when Function throws; otherwise later file steps would be dropped.
    const QScopedValueRollback Guard(FApplying, true);
    Function();
  }
  std::function<void()> FUndo;
  std::function<void()> FRedo;
  // Refers to the group's own flag, which its file steps share.
  bool& FApplying;
  bool FDone = false;
};

}  // namespace

TListUndoGroup::TListUndoGroup(QObject* Parent)
    : QObject(Parent), FGroup(new QUndoGroup(this)), FFileSteps(new QUndoStack(this)) {
  IGame& Game = GetGame();
  TFigList* Lists[] = {&Game.GetInventory(), &Game.GetArmy(), &Game.GetTrade()};
  for (int I = 0; I < 3; ++I) {
    FStacks[I] = new TListUndoStack(*Lists[I], this);
    FGroup->addStack(FStacks[I]->Stack());
    connect(FStacks[I], &TListUndoStack::StepAdded, this,
            [this, I] { FGroup->setActiveStack(FStacks[I]->Stack()); });
  }
  FGroup->addStack(FFileSteps);
  FGroup->setActiveStack(FStacks[0]->Stack());
  FUndo = FGroup->createUndoAction(this);
  FUndo->setObjectName(QStringLiteral("miUndo"));
  FUndo->setShortcuts(QKeySequence::Undo);
  FRedo = FGroup->createRedoAction(this);
  FRedo->setObjectName(QStringLiteral("miRedo"));
  FRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
}

QUndoStack* TListUndoGroup::StackOf(const TFigList& List) const {
  // Lists are compared by address, so a copy with equal contents has no stack, and Activate then
  // changes nothing.
  for (TListUndoStack* Stack : FStacks)
    if (&Stack->List() == &List) return Stack->Stack();
  return nullptr;
}

void TListUndoGroup::Activate(const TFigList& List) {
  if (QUndoStack* Stack = StackOf(List)) FGroup->setActiveStack(Stack);
}

void TListUndoGroup::AddFileStep(const QString& Caption, std::function<void()> Undo,
                                 std::function<void()> Redo) {
  if (FApplyingFileStep) return;
  FFileSteps->push(
      new TFileStepCommand(Caption, std::move(Undo), std::move(Redo), FApplyingFileStep));
  FGroup->setActiveStack(FFileSteps);
}
