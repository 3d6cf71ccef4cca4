#include "ui/formInventoryDef.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "ui/FigureStatsLink.h"
#include "ui/ListNames.h"
#include "ui/formBrenmarDef.h"
#include "ui/formEditNameDef.h"
#include "ui/platform/DropDownCombo.h"
#include "ui/platform/TextConvert.h"

QPointer<TformInventory> formInventory;

TformInventory::TformInventory(QWidget* Parent)
    : TListPane(QStringLiteral("formInventory"), QStringLiteral("  Inventory"), Parent) {
  acAddToArmy = NewAction(QStringLiteral("acAddToArmy"), QStringLiteral("Add to &Army"),
                          QStringLiteral("Add selected figure to Army"));
  acLess = NewAction(QStringLiteral("acLess"), QStringLiteral("&Less"),
                     QStringLiteral("Decrement figure count (-)"));
  acMore = NewAction(QStringLiteral("acMore"), QStringLiteral("&More"),
                     QStringLiteral("Increment figure count (+)"));
  acNew = NewAction(QStringLiteral("acNew"), QStringLiteral("New"),
                    QStringLiteral("Create a new inventory"));
  acSave = NewAction(QStringLiteral("acSave"), QStringLiteral("Save"),
                     QStringLiteral("Save this inventory"));
  acShowStats =
      NewAction(QStringLiteral("miShowStats"), QStringLiteral("Show Figure Statistics"), QString());
  connect(acAddToArmy, &QAction::triggered, this, &TformInventory::AddToArmy);
  connect(acMore, &QAction::triggered, this, [this] {
    if (IFigurePtr Figure = ListView->GetSelectedFigure())
      GetGame().GetInventory().AddCount(Figure->GetNum(), 1);
  });
  connect(acLess, &QAction::triggered, this, [this] {
    if (IFigurePtr Figure = ListView->GetSelectedFigure())
      GetGame().GetInventory().RemoveCount(Figure->GetNum(), 1);
  });
  connect(acNew, &QAction::triggered, this, &TformInventory::NewInventory);
  connect(acSave, &QAction::triggered, this, [] { GetGame().GetInventory().CheckSave(); });
  connect(acShowStats, &QAction::triggered, this, [] {
    if (formBrenmar) formBrenmar->acShowFigureStatistics->trigger();
  });

  pmInventory = new QMenu(this);
  pmInventory->setObjectName(QStringLiteral("pmInventory"));
  pmInventory->addActions({acAddToArmy, acLess, acMore});
  pmInventory->addSeparator();
  pmInventory->addActions({acSave, acNew});
  pmInventory->addSeparator();
  pmInventory->addAction(acShowStats);

  cbInventory = new TDropDownCombo(pnHeader);
  cbInventory->setObjectName(QStringLiteral("cbInventory"));
  cbInventory->setMinimumWidth(160);
  cbInventory->OnDropDown = [this] {
    const QSignalBlocker Block(cbInventory);
    cbInventory->clear();
    cbInventory->addItems(ListFileNames(GetGame().GetInventoryFolder(), true));
    cbInventory->setCurrentIndex(
        cbInventory->findText(ToQString(GetGame().GetInventory().DisplayName())));
  };
  connect(cbInventory, &QComboBox::activated, this, &TformInventory::NameChosen);
  HeaderLayout->addWidget(cbInventory);
  sbNew = AddHeaderButton(QStringLiteral("sbNew"), acNew, true, QStyle::SP_FileIcon);
  sbSave = AddHeaderButton(QStringLiteral("sbSave"), acSave, true, QStyle::SP_DialogSaveButton);
  auto* acReport = NewAction(QStringLiteral("acReport"), QStringLiteral("Report"),
                             QStringLiteral("Generate Inventory Report"));
  acReport->setEnabled(false);  // the report wizard is not part of the program yet
  sbReport = AddHeaderButton(QStringLiteral("sbReport"), acReport, true,
                             QStyle::SP_FileDialogDetailedView);
  HeaderLayout->addStretch();
  btAddToArmy = AddHeaderButton(QStringLiteral("btAddToArmy"), acAddToArmy, false);
  btLess = AddHeaderButton(QStringLiteral("btLess"), acLess, true, QStyle::SP_ArrowDown);
  btMore = AddHeaderButton(QStringLiteral("btMore"), acMore, true, QStyle::SP_ArrowUp);

  TFigListInventory& Inventory = GetGame().GetInventory();
  Inventory.GetListeners()->AddListener(ListListenerID, [this](TObject*) { RefreshNameBox(); });
  BuildListView(
      Inventory, true, [this] { DoubleClick(); },
      QStringLiteral("Double click to add figure to army"), pmInventory, "inventorylistview");
  RegisterStatus([](TFigureListMap& Map) {
    if (formBrenmar) formBrenmar->UpdateInventoryStatus(Map);
  });
  RefreshNameBox();
}

TformInventory::~TformInventory() {
  GetGame().GetInventory().GetListeners()->RemoveListener(ListListenerID);
}

void TformInventory::RefreshNameBox() {
  const QSignalBlocker Block(cbInventory);
  cbInventory->clear();
  cbInventory->addItem(ToQString(GetGame().GetInventory().DisplayName()));
  cbInventory->setCurrentIndex(0);
}

void TformInventory::NameChosen(int Index) {
  if (Index < 0) return;
  IGame& Game = GetGame();
  Game.OpenInventory(FromQString(cbInventory->itemText(Index)));
  // The armies' missing figures depend on the inventory.
  Game.LoadArmyStats(true);
  if (formArmy) formArmy->update();
}

void TformInventory::NewInventory() {
  const QString Name = AskName(QStringLiteral("Enter new inventory name:"));
  if (Name.isEmpty()) return;
  GetGame().OpenInventory(FromQString(Name));
}

void TformInventory::AddToArmy() {
  IFigurePtr Figure = ListView->GetSelectedFigure();
  if (!Figure) return;
  GetGame().GetArmy().AddFigure(*Figure);
  if (formArmy && formArmy->GetListView()) formArmy->GetListView()->SelectFigure(Figure);
}

void TformInventory::DoubleClick() {
  if (!btAddToArmy->isHidden())
    AddToArmy();
  else
    ShowFigureStatsWindow();
}

void TformInventory::SetEditMode(bool On) {
  sbNew->setVisible(On);
  sbSave->setVisible(On);
  btLess->setVisible(On);
  btMore->setVisible(On);
  btAddToArmy->setVisible(!On);
  ListView->SetCountsEditable(On);
}

void TformInventory::SetAddToArmyMode(bool On) {
  btAddToArmy->setVisible(On);
  ListView->SetShowHint(On);
}

void TformInventory::UpdateActions() {
  const bool Selected = ListView && ListView->GetSelectedFigure() != nullptr;
  acAddToArmy->setEnabled(Selected);
  acLess->setEnabled(Selected);
  acMore->setEnabled(Selected);
  acSave->setEnabled(GetGame().GetInventory().IsModified());
}
