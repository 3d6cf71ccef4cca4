/*
 * Lets the player try out which saved armies the inventory can field together. The constructor
 * loads the armies once; from then on Include, Exclude and Clear change only the names in
 * FConcurrent and call RefreshArmies. That sorts all armies against the inventory and refills the
 * three lists from the result, so no row is ever moved from one list to another. UpdateActions
 * then enables the moves that are possible.
 */
#include "ui/formConcurrentArmyWizardDef.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "game/GlobalSingletons.h"
#include "lists/ConcurrentArmies.h"
#include "lists/FigureListDef.h"
#include "ui/platform/ReportList.h"
#include "ui/platform/TextConvert.h"
#include "ui/platform/WindowBounds.h"

namespace {

// Saving and restoring the window bounds must use the same key.
constexpr char Section[] = "formConcurrentArmyWizard";

QTreeWidget* NewArmyList(const QString& Name, const QStringList& Columns, QWidget* Parent) {
  auto* List = new QTreeWidget(Parent);
  List->setObjectName(Name);
  List->setHeaderLabels(Columns);
  MakeReportList(List);
  // The two upper lists share the width equally, whatever their columns hold.
  List->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
  // The Ignored policy drops the width hint, so this minimum is what keeps a list from being
  // squeezed to nothing.
  List->setMinimumWidth(120);
  return List;
}

// The mnemonic in the caption moves the focus to the buddy, so the list has to be created before
// its label.
QLabel* NewListLabel(const QString& Name, const QString& Caption, QWidget* Buddy, QWidget* Parent) {
  auto* Label = new QLabel(Caption, Parent);
  Label->setObjectName(Name);
  Label->setBuddy(Buddy);
  return Label;
}

// WithMissing adds the third text, for which only the depleted list has a column.
void Fill(QTreeWidget* List, const std::vector<TConcurrentItem>& Items, bool WithMissing) {
  List->clear();
  for (const TConcurrentItem& Item : Items) {
    QStringList Texts{ToQString(Item.Name), ToQString(Item.Figs)};
    if (WithMissing) Texts << ToQString(Item.Missing);
    List->addTopLevelItem(new QTreeWidgetItem(Texts));
  }
}

// Each column 20 pixels wider than the widest of its caption and its texts.
void SizeColumns(QTreeWidget* List) {
  // Rows and header may use different fonts, so each is measured with its own.
  const QFontMetrics Metrics(List->font());
  const QFontMetrics HeaderMetrics(List->header()->font());
  for (int Col = 0; Col < List->columnCount(); ++Col) {
    int Widest = HeaderMetrics.horizontalAdvance(List->headerItem()->text(Col));
    for (int Row = 0; Row < List->topLevelItemCount(); ++Row)
      Widest = std::max(Widest, Metrics.horizontalAdvance(List->topLevelItem(Row)->text(Col)));
    // A caption 70 pixels wide over texts of at most 95 gives a column of 115. An empty list is
    // sized by its captions alone.
    List->setColumnWidth(Col, Widest + 20);
  }
}

}  // namespace

// Creates the actions before the buttons that show them, and loads the armies last, when the lists
// that RefreshArmies fills exist.
TformConcurrentArmyWizard::TformConcurrentArmyWizard(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("formConcurrentArmyWizard"));
  setWindowTitle(QStringLiteral("Concurrent Army Wizard"));
  resize(640, 491);

  acInclude = new QAction(QStringLiteral(">"), this);
  acInclude->setObjectName(QStringLiteral("acInclude"));
  acExclude = new QAction(QStringLiteral("<"), this);
  acExclude->setObjectName(QStringLiteral("acExclude"));
  acClear = new QAction(QStringLiteral("<<"), this);
  acClear->setObjectName(QStringLiteral("acClear"));
  connect(acInclude, &QAction::triggered, this, &TformConcurrentArmyWizard::Include);
  connect(acExclude, &QAction::triggered, this, &TformConcurrentArmyWizard::Exclude);
  connect(acClear, &QAction::triggered, this, &TformConcurrentArmyWizard::Clear);

  pnAvailable = new QWidget(this);
  pnAvailable->setObjectName(QStringLiteral("pnAvailable"));
  lvAvailable = NewArmyList(QStringLiteral("lvAvailable"),
                            {QStringLiteral("Army Name"), QStringLiteral("Figs")}, pnAvailable);
  lbAvailable = NewListLabel(QStringLiteral("lbAvailable"), QStringLiteral("&Available Armies"),
                             lvAvailable, pnAvailable);
  lvConcurrent = NewArmyList(QStringLiteral("lvConcurrent"),
                             {QStringLiteral("Army Name"), QStringLiteral("Figs")}, pnAvailable);
  lbConcurrent = NewListLabel(QStringLiteral("lbConcurrent"), QStringLiteral("&Concurrent Armies"),
                              lvConcurrent, pnAvailable);
  const auto Mover = [this](const char* Name, QAction* Action) {
    auto* Button = new QToolButton(pnAvailable);
    Button->setObjectName(QString::fromLatin1(Name));
    // The button takes its text and enabled state from the action, so UpdateActions need only deal
    // with the actions.
    Button->setDefaultAction(Action);
    Button->setFixedSize(32, 26);
    return Button;
  };
  sbInclude = Mover("sbInclude", acInclude);
  sbExclude = Mover("sbExclude", acExclude);
  sbClear = Mover("sbClear", acClear);

  // Two lists of equal width with the three buttons between them, as the window grows.
  auto* Left = new QVBoxLayout();
  Left->addWidget(lbAvailable);
  Left->addWidget(lvAvailable, 1);
  auto* Middle = new QVBoxLayout();
  // This stretch and the one after the buttons keep them centred in height.
  Middle->addStretch();
  for (QToolButton* Button : {sbInclude, sbExclude, sbClear}) Middle->addWidget(Button);
  Middle->addStretch();
  auto* Right = new QVBoxLayout();
  Right->addWidget(lbConcurrent);
  Right->addWidget(lvConcurrent, 1);
  auto* Top = new QHBoxLayout(pnAvailable);
  Top->setContentsMargins(0, 0, 0, 0);
  Top->addLayout(Left, 1);
  Top->addLayout(Middle);
  Top->addLayout(Right, 1);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  lvDepleted = NewArmyList(
      QStringLiteral("lvDepleted"),
      {QStringLiteral("Army Name"), QStringLiteral("Figs"), QStringLiteral("Missing Figs")},
      Panel2);
  lbDepleted = NewListLabel(QStringLiteral("lbDepleted"), QStringLiteral("&Depleted Armies"),
                            lvDepleted, Panel2);
  auto* Bottom = new QVBoxLayout(Panel2);
  Bottom->setContentsMargins(0, 0, 0, 0);
  Bottom->addWidget(lbDepleted);
  Bottom->addWidget(lvDepleted, 1);

  btClose = new QPushButton(QStringLiteral("&Close"), this);
  btClose->setObjectName(QStringLiteral("btClose"));
  // Push buttons in a dialog are auto-default, so without this Return pressed in a list could
  // close the window.
  btClose->setAutoDefault(false);
  connect(btClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(pnAvailable, 1);
  Layout->addWidget(Panel2, 1);
  Layout->addWidget(btClose, 0, Qt::AlignRight);

  // A double click goes through the action, not straight to the slot, so it does nothing while the
  // action is disabled.
  connect(lvAvailable, &QTreeWidget::itemDoubleClicked, acInclude, &QAction::trigger);
  connect(lvConcurrent, &QTreeWidget::itemDoubleClicked, acExclude, &QAction::trigger);
  // The depleted list is left out, as no move starts from it.
  for (QTreeWidget* List : {lvAvailable, lvConcurrent})
    connect(List, &QTreeWidget::itemSelectionChanged, this,
            &TformConcurrentArmyWizard::UpdateActions);

  // This is the only load: RefreshArmies sorts these same objects each time, so it must come after
  // this line.
  FArmies = LoadSavedArmies(GetGame());
  RefreshArmies();
}

// Defined here because the header only declares TFigListArmy, and unique_ptr needs the complete
// type to delete it.
TformConcurrentArmyWizard::~TformConcurrentArmyWizard() = default;

void TformConcurrentArmyWizard::RefreshArmies() {
  QTreeWidget* Lists[] = {lvAvailable, lvConcurrent, lvDepleted};
  for (QTreeWidget* List : Lists) List->setUpdatesEnabled(false);
  // Turns repainting back on however the function is left, also when the sorting throws; otherwise
  // the lists would stay frozen.
  const auto Done = qScopeGuard([&Lists] {
    for (QTreeWidget* List : Lists) List->setUpdatesEnabled(true);
  });
  // Plain pointers for the length of this call; FArmies keeps the ownership.
  std::vector<const TFigList*> Saved;
  for (const auto& Army : FArmies) Saved.push_back(Army.get());
  // The leading :: picks the free function, since the plain name would find this member, which
  // takes no arguments. The inventory is fetched at each call, so a refresh works with its present
  // counts.
  const TConcurrentArmies Sorted = ::RefreshArmies(Saved, FConcurrent, GetGame().GetInventory());
  Fill(lvConcurrent, Sorted.Concurrent, false);
  Fill(lvAvailable, Sorted.Available, false);
  Fill(lvDepleted, Sorted.Depleted, true);
  for (QTreeWidget* List : Lists) SizeColumns(List);
  // Refilling drops the selection, so the actions have to be set again.
  UpdateActions();
}

void TformConcurrentArmyWizard::Include() {
  const QTreeWidgetItem* Item = lvAvailable->currentItem();
  // An item can be current without being selected, and UpdateActions goes by the selection, so
  // both are tested.
  if (!Item || !Item->isSelected()) return;
  // The name in column 0 is what identifies an army. It is copied out before RefreshArmies deletes
  // the item.
  FConcurrent.push_back(FromQString(Item->text(0)));
  RefreshArmies();
}

void TformConcurrentArmyWizard::Exclude() {
  const QTreeWidgetItem* Item = lvConcurrent->currentItem();
  if (!Item || !Item->isSelected()) return;
  const auto At = std::find(FConcurrent.begin(), FConcurrent.end(), FromQString(Item->text(0)));
  // Removes the first entry of that name only; the others keep their order of inclusion.
  if (At != FConcurrent.end()) FConcurrent.erase(At);
  RefreshArmies();
}

void TformConcurrentArmyWizard::Clear() {
  FConcurrent.clear();
  RefreshArmies();
}

void TformConcurrentArmyWizard::UpdateActions() {
  const auto Selected = [](const QTreeWidget* List) { return !List->selectedItems().isEmpty(); };
  acInclude->setEnabled(Selected(lvAvailable));
  acExclude->setEnabled(Selected(lvConcurrent));
  // Clear needs no selection, only something in the concurrent list.
  acClear->setEnabled(lvConcurrent->topLevelItemCount() > 0);
}

void TformConcurrentArmyWizard::showEvent(QShowEvent* Event) {
  RestoreDialogBounds(this, Section);
  QDialog::showEvent(Event);
}

void TformConcurrentArmyWizard::hideEvent(QHideEvent* Event) {
  // Saving on hide covers the Close button, Escape and the window's own close button alike, since
  // each of them hides the dialog.
  SaveWindowBounds(this, Section);
  QDialog::hideEvent(Event);
}
