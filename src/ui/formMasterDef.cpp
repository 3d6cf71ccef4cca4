#include "ui/formMasterDef.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "ui/FigureStatsLink.h"
#include "ui/formBrenmarDef.h"
#include "ui/formInventoryDef.h"

QPointer<TformMaster> formMaster;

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
  connect(acShowStats, &QAction::triggered, this, [] {
    if (formBrenmar) formBrenmar->acShowFigureStatistics->trigger();
  });

  pmArmy = new QMenu(this);
  pmArmy->setObjectName(QStringLiteral("pmArmy"));
  pmArmy->addAction(acAddToInventory);
  pmArmy->addAction(acAddToArmy);
  pmArmy->addSeparator();
  pmArmy->addAction(acShowStats);

  HeaderLayout->addStretch();
  btAddToInventory = AddHeaderButton(QStringLiteral("btAddToInventory"), acAddToInventory, false);
  auto* acReport = NewAction(QStringLiteral("acReport"), QStringLiteral("Report"),
                             QStringLiteral("Generate Master Report"));
  acReport->setEnabled(false);  // the report wizard is not part of the program yet
  sbReport = AddHeaderButton(QStringLiteral("sbReport"), acReport, true,
                             QStyle::SP_FileDialogDetailedView);

  BuildListView(
      GetGame().GetMaster(), false, [this] { DoubleClick(); },
      QStringLiteral("Double click to add figure to inventory"), pmArmy, "masterlistview");
  ListView->SetCountsEditable(false);
  RegisterStatus([](TFigureListMap& Map) {
    if (formBrenmar) formBrenmar->UpdateMasterStatus(Map);
  });
}

void TformMaster::SetAddToInventoryMode(bool On) {
  btAddToInventory->setVisible(On);
  ListView->SetShowHint(On);
}

void TformMaster::UpdateActions() {
  const bool Selected = ListView && ListView->GetSelectedFigure() != nullptr;
  acAddToArmy->setEnabled(Selected);
  acAddToInventory->setEnabled(Selected);
}

void TformMaster::AddToInventory() {
  IFigurePtr Figure = ListView->GetSelectedFigure();
  if (!Figure) return;
  IFigurePtr Base = Figure->GetBase();
  if (!Base) Base = Figure;
  GetGame().GetInventory().AddCount(Base->GetNum(), 1);
  if (formInventory && formInventory->GetListView())
    formInventory->GetListView()->SelectFigure(Base);
}

void TformMaster::AddToArmy() {
  IFigurePtr Figure = ListView->GetSelectedFigure();
  if (!Figure) return;
  GetGame().GetArmy().AddFigure(*Figure);
}

void TformMaster::DoubleClick() {
  if (!btAddToInventory->isHidden())
    AddToInventory();
  else
    ShowFigureStatsWindow();
}
