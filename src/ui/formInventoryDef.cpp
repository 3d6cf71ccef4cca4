/*
 * Joins the inventory's list view to the actions that change its counts or feed the army. The
 * header buttons and the context menu are built from the same QAction objects, so UpdateActions
 * enables or disables both places at once. The visibility of btAddToArmy doubles as the pane's
 * mode, which DoubleClick reads. SetEditMode and SetAddToArmyMode both write it, so the later call
 * wins.
 */
#include "ui/formInventoryDef.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "ui/formFigureListFilterDef.h"

TformInventory::TformInventory(QWidget* Parent)
    : TListPane(QStringLiteral("formInventory"), QStringLiteral("  Inventory"), Parent) {
  acAddToArmy = NewAction(QStringLiteral("acAddToArmy"), QStringLiteral("Add to &Army"),
                          QStringLiteral("Add selected figure to Army"));
  acLess = NewAction(QStringLiteral("acLess"), QStringLiteral("&Less"),
                     QStringLiteral("Decrement figure count (-)"));
  acMore = NewAction(QStringLiteral("acMore"), QStringLiteral("&More"),
                     QStringLiteral("Increment figure count (+)"));
  acShowStats =
      NewAction(QStringLiteral("miShowStats"), QStringLiteral("Show Figure Statistics"), QString());
  connect(acAddToArmy, &QAction::triggered, this, &TformInventory::AddToArmy);
  // FListView is looked up when the action fires, so this connection can be made before
  // BuildListView runs.
  connect(acMore, &QAction::triggered, this,
          [this] { FListView->StepSelectedCount(TCountStep::More); });
  connect(acLess, &QAction::triggered, this,
          [this] { FListView->StepSelectedCount(TCountStep::Less); });
  connect(acShowStats, &QAction::triggered, this, &TListPane::FigureStatsToggleRequested);

  // The callbacks ask GetGame anew on each call, so they hold no reference to an inventory
  // themselves.
  cbInventory =
      AddNameBox({QStringLiteral("cbInventory"), QStringLiteral("Enter new inventory name:"),
                  []() -> TFigList& { return GetGame().GetInventory(); },
                  [] { return GetGame().GetInventoryFolder(); }, true,
                  [](const std::string& Name) { GetGame().OpenInventory(Name); },
                  QStringLiteral("inventory")});
  AddReportButton(QStringLiteral("Generate Inventory Report"));
  FHeaderLayout->addStretch();
  btAddToArmy = AddHeaderButton(QStringLiteral("btAddToArmy"), acAddToArmy, false);
  btLess = AddHeaderButton(QStringLiteral("btLess"), acLess, true, QStyle::SP_ArrowDown);
  btMore = AddHeaderButton(QStringLiteral("btMore"), acMore, true, QStyle::SP_ArrowUp);

  pmInventory = new QMenu(this);
  pmInventory->setObjectName(QStringLiteral("pmInventory"));
  pmInventory->addActions({acAddToArmy, acLess, acMore});
  pmInventory->addSeparator();
  pmInventory->addActions({acSave, acNew});
  pmInventory->addSeparator();
  pmInventory->addAction(acShowStats);

  BuildListView(
      GetGame().GetInventory(), true, [this] { DoubleClick(); },
      QStringLiteral("Double click to add figure to army"), pmInventory, "inventorylistview");
  // Has to follow BuildListView, since the filter panel is reached through the view.
  connect(FListView->GetFilterPanel(), &TformFigureListFilter::PointsLimitReleaseWanted, this,
          &TformInventory::PointsLimitReleaseWanted);
}

void TformInventory::ListChosen() {
  // The armies' missing figures depend on the inventory.
  GetGame().LoadArmyStats(true);
  // Sent after the recount, so listeners already work with the new missing figures.
  emit InventoryChosen();
}

// The selected figure itself goes to the army, and no inventory count is changed here. Without a
// selection nothing is added and no signal is sent.
void TformInventory::AddToArmy() {
  IFigurePtr Figure = FListView->GetSelectedFigure();
  if (!Figure) return;
  GetGame().GetArmy().AddFigure(*Figure);
  emit AddedToArmy(Figure);
}

void TformInventory::DoubleClick() {
  // isHidden tests the button's own state; isVisible would also be false while the whole pane is
  // hidden.
  if (!btAddToArmy->isHidden())
    AddToArmy();
  else
    emit FigureStatsShowRequested();
}

// Editing hides btAddToArmy, so after SetEditMode(true) a double click asks for the statistics
// instead of adding to the army.
void TformInventory::SetEditMode(bool On) {
  sbNew->setVisible(On);
  sbSave->setVisible(On);
  btLess->setVisible(On);
  btMore->setVisible(On);
  btAddToArmy->setVisible(!On);
  FListView->SetCountsEditable(On);
}

void TformInventory::SetAddToArmyMode(bool On) {
  btAddToArmy->setVisible(On);
  FListView->SetShowHint(On);
}

void TformInventory::UpdateActions() {
  TListPane::UpdateActions();
  const bool Selected = FListView && FListView->GetSelectedFigure() != nullptr;
  acAddToArmy->setEnabled(Selected);
  acLess->setEnabled(Selected);
  acMore->setEnabled(Selected);
}

void TformInventory::SetPointsLimit(int Value) {
  if (FListView && FListView->GetFilterPanel()) FListView->GetFilterPanel()->SetPointsLimit(Value);
}
