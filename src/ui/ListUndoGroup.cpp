#include "ui/ListUndoGroup.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoGroup>
#include <QUndoStack>

#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "ui/ListUndoStack.h"

TListUndoGroup::TListUndoGroup(QObject* Parent) : QObject(Parent), FGroup(new QUndoGroup(this)) {
  IGame& Game = GetGame();
  TFigList* Lists[] = {&Game.GetInventory(), &Game.GetArmy(), &Game.GetTrade()};
  for (int I = 0; I < 3; ++I) {
    FStacks[I] = new TListUndoStack(*Lists[I], this);
    FGroup->addStack(FStacks[I]->Stack());
    connect(FStacks[I], &TListUndoStack::StepAdded, this,
            [this, I] { FGroup->setActiveStack(FStacks[I]->Stack()); });
  }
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
  for (TListUndoStack* Stack : FStacks)
    if (&Stack->List() == &List) return Stack->Stack();
  return nullptr;
}

void TListUndoGroup::Activate(const TFigList& List) {
  if (QUndoStack* Stack = StackOf(List)) FGroup->setActiveStack(Stack);
}
