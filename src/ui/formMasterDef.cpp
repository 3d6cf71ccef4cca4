/*
 * Offers the master list as a source of figures for the inventory and the army. The actions serve
 * both the context menu and the header, where only the inventory one has a button. Whether that
 * button is hidden decides what DoubleClick does, so SetAddToInventoryMode switches the button,
 * the hint and the double click together.
 */
#include "ui/formMasterDef.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"

TformMaster::TformMaster(QWidget* Parent)
    : TListPane(QStringLiteral("formMaster"), QStringLiteral("  Master Figure List"), Parent) {
  acAddToArmy = NewAction(QStringLiteral("acAddToArmy"), QStringLiteral("Add to A&rmy"),
                          QStringLiteral("Add selected figure to army"));
  acAddToInventory =
      NewAction(QStringLiteral("acAddToInventory"), QStringLiteral("Add to &Inventory"),
                QStringLiteral("Add selected figure to inventory"));
  acShowStats =
      NewAction(QStringLiteral("miShowStats"), QStringLiteral("Show Figure Statistics"), QString());
  connect(acAddToArmy, &QAction::triggered, this, &TformMaster::AddToArmy);
  connect(acAddToInventory, &QAction::triggered, this, &TformMaster::AddToInventory);
  connect(acShowStats, &QAction::triggered, this, &TListPane::FigureStatsToggleRequested);

  pmArmy = new QMenu(this);
  pmArmy->setObjectName(QStringLiteral("pmArmy"));
  pmArmy->addAction(acAddToInventory);
  pmArmy->addAction(acAddToArmy);
  pmArmy->addSeparator();
  pmArmy->addAction(acShowStats);

  FHeaderLayout->addStretch();
  btAddToInventory = AddHeaderButton(QStringLiteral("btAddToInventory"), acAddToInventory, false);
  AddReportButton(QStringLiteral("Generate Master Report"));

  BuildListView(
      GetGame().GetMaster(), false, [this] { DoubleClick(); },
      QStringLiteral("Double click to add figure to inventory"), pmArmy, "masterlistview");
  // The counts are locked for good here; figures are counted in the inventory instead.
  FListView->SetCountsEditable(false);
}

void TformMaster::SetAddToInventoryMode(bool On) {
  btAddToInventory->setVisible(On);
  FListView->SetShowHint(On);
}

void TformMaster::UpdateActions() {
  // Without a view or a selection both actions are disabled, so the check for a view must come
  // first.
  const bool Selected = FListView && FListView->GetSelectedFigure() != nullptr;
  acAddToArmy->setEnabled(Selected);
  acAddToInventory->setEnabled(Selected);
}

void TformMaster::AddToInventory() {
  IFigurePtr Figure = FListView->GetSelectedFigure();
  if (!Figure) return;
  // The inventory counts base figures: a selected figure that has a base adds one to the base's
  // number, and one without a base counts as itself. The signal carries the figure that was
  // counted, which may differ from the selected one.
  IFigurePtr Base = Figure->GetBase();
  if (!Base) Base = Figure;
  GetGame().GetInventory().AddCount(Base->GetNum(), 1);
  emit AddedToInventory(Base);
}

// Unlike AddToInventory, this passes on the selected figure itself and not its base, and it sends
// no signal.
void TformMaster::AddToArmy() {
  IFigurePtr Figure = FListView->GetSelectedFigure();
  if (!Figure) return;
  GetGame().GetArmy().AddFigure(*Figure);
}

void TformMaster::DoubleClick() {
  if (!btAddToInventory->isHidden())
    AddToInventory();
  else
    emit FigureStatsShowRequested();
}
