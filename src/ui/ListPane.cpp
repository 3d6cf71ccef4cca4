/*
 * Builds the header strip and list area of a pane and keeps them in step with the list behind
 * them. A derived pane adds the parts it needs through AddNameBox, AddReportButton and
 * BuildListView; until then their pointers are null, which is why the public methods test them
 * first. New and the name box open a list through the callbacks in FNamed, listeners on the list
 * and on the view's map refresh the box and emit StatusChanged, and an idle handler keeps Save
 * enabled only while the list is modified.
 */
#include "ui/ListPane.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "ui/ListNames.h"
#include "ui/formEditNameDef.h"
#include "ui/formFigureListFilterDef.h"
#include "ui/platform/DrawGrid.h"
#include "ui/platform/DropDownCombo.h"
#include "ui/platform/IdleProcessing.h"
#include "ui/platform/PathConvert.h"
#include "ui/platform/SidePanel.h"
#include "ui/platform/SlotGuard.h"

TListPane::TListPane(const QString& ObjectName, const QString& Caption, QWidget* Parent)
    : QWidget(Parent),
      pnHeader(new QFrame(this)),
      lblCaption(new QLabel(Caption, pnHeader)),
      pnListViewDock(new QWidget(this)),
      FHeaderLayout(new QHBoxLayout(pnHeader)) {
  setObjectName(ObjectName);
  pnHeader->setObjectName(QStringLiteral("pnHeader"));
  pnListViewDock->setObjectName(QStringLiteral("pnListViewDock"));
  pnHeader->setFixedHeight(41);
  pnHeader->setFrameStyle(QFrame::Panel | QFrame::Raised);
  QFont Font = lblCaption->font();
  Font.setBold(true);
  lblCaption->setFont(Font);
  FHeaderLayout->setContentsMargins(4, 4, 8, 4);
  FHeaderLayout->setSpacing(4);
  FHeaderLayout->addWidget(lblCaption);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Layout->addWidget(pnHeader);
  // The stretch gives the dock all the height that the fixed header of 41 pixels leaves.
  Layout->addWidget(pnListViewDock, 1);
  // The call is virtual, so an idle pass after construction reaches the override of a derived
  // pane.
  FIdleId = TIdleProcessing::Instance().Add([this] {
    UpdateActions();
    return true;
  });
}

TListPane::~TListPane() {
  // The handler holds a pointer to this pane and would call a destroyed object if it stayed
  // registered. Without an idle processor there is nothing to remove it from.
  if (TIdleProcessing* Idle = TIdleProcessing::Existing()) Idle->Remove(FIdleId);
}

void TListPane::ClearFilters() {
  if (FListView) FListView->ClearFilters();
}

void TListPane::FocusList() {
  if (FListView) FListView->GetGrid().setFocus(Qt::ShortcutFocusReason);
}

void TListPane::FocusNameMask() {
  if (!FListView || !FListView->GetFilterPanel()) return;
  TSidePanel& Side = FListView->GetFilterSide();
  // The panel is unfolded first, so that the mask is on view when it takes the focus. Selecting
  // its text afterwards lets typing replace the old mask.
  if (!Side.IsExpanded() && Side.OnToggle) Side.OnToggle();
  QLineEdit* Mask = FListView->GetFilterPanel()->edNameMask;
  Mask->setFocus(Qt::ShortcutFocusReason);
  Mask->selectAll();
}

bool TListPane::SaveList() {
  if (!acSave) return false;
  // The idle handler may not have run since the last change.
  UpdateActions();
  // A disabled action ignores trigger(), so an unmodified list is not saved. The result is true
  // all the same: it says that the pane has a Save action, not that something was written.
  acSave->trigger();
  return true;
}

void TListPane::UpdateActions() {
  // The callback is empty until AddNameBox has run, and calling an empty std::function throws.
  if (acSave && FNamed.List) acSave->setEnabled(FNamed.List().IsModified());
}

void TListPane::ReportStatus() {
  if (FListView) emit StatusChanged(FListView->GetMap());
}

QToolButton* TListPane::AddHeaderButton(const QString& Name, QAction* Action, bool GlyphOnly,
                                        QStyle::StandardPixmap Icon) {
  auto* Button = new QToolButton(pnHeader);
  Button->setObjectName(Name);
  // SP_CustomBase, the default argument, stands for "no icon given" and leaves the action as it
  // is.
  if (GlyphOnly && Icon != QStyle::SP_CustomBase) Action->setIcon(style()->standardIcon(Icon));
  // A tool button shows its action's icon text, which drops the caption's "&": given the
  // caption itself, the button underlines the letter and Alt with it presses the button.
  if (!GlyphOnly) Action->setIconText(Action->text());
  Button->setDefaultAction(Action);
  Button->setToolButtonStyle(GlyphOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
  Button->setMinimumHeight(25);
  if (GlyphOnly) {
    Button->setFixedSize(28, 28);
    // Read aloud, the hint says what the picture shows.
    Button->setAccessibleDescription(Action->toolTip());
  }
  FHeaderLayout->addWidget(Button);
  return Button;
}

QAction* TListPane::NewAction(const QString& Name, const QString& Caption, const QString& Hint) {
  auto* Action = new QAction(Caption, this);
  Action->setObjectName(Name);
  Action->setToolTip(Hint);
  Action->setStatusTip(Hint);
  return Action;
}

TDropDownCombo* TListPane::AddNameBox(TNamedList TheNamed) {
  // Comes before the rest, because the box, the actions and the listener link below all go through
  // FNamed, now or when they are used later.
  FNamed = std::move(TheNamed);
  // Inventories and trade lists have always shown these hints on New and Save.
  acNew = NewAction(QStringLiteral("acNew"), QStringLiteral("New"),
                    QStringLiteral("Create a new inventory"));
  acSave = NewAction(QStringLiteral("acSave"), QStringLiteral("Save"),
                     QStringLiteral("Save this inventory"));
  connect(acNew, &QAction::triggered, this, Guarded(this, &TListPane::NewList));
  connect(acSave, &QAction::triggered, this, Guarded([this] { FNamed.List().CheckSave(); }));

  FNameBox = new TDropDownCombo(pnHeader);
  FNameBox->setObjectName(FNamed.BoxName);
  FNameBox->setMinimumWidth(160);
  // Named by what it chooses: the list shown may have the empty name.
  QString BoxName = FNamed.Noun;
  // "trade list" becomes "Trade list"; the test keeps an empty noun from being indexed.
  if (!BoxName.isEmpty()) BoxName[0] = BoxName[0].toUpper();
  FNameBox->setAccessibleName(BoxName);
  // Reads the folder anew at each drop-down, so files added meanwhile appear. If the current list
  // has no file there, findText gives -1 and no entry is selected.
  FNameBox->OnDropDown = [this] {
    const QSignalBlocker Block(FNameBox);
    FNameBox->clear();
    FNameBox->addItems(ListFileNames(FNamed.Folder(), FNamed.TrimNames));
    FNameBox->setCurrentIndex(FNameBox->findText(PathToQString(FNamed.List().DisplayName())));
  };
  // The activated signal comes from the player's choice only, not from entries set by code, so
  // refilling the box never opens a list.
  connect(FNameBox, &QComboBox::activated, this,
          [this](int Index) { RunGuarded([this, Index] { NameChosen(Index); }); });
  FHeaderLayout->addWidget(FNameBox);
  sbNew = AddHeaderButton(QStringLiteral("sbNew"), acNew, true, QStyle::SP_FileIcon);
  sbSave = AddHeaderButton(QStringLiteral("sbSave"), acSave, true, QStyle::SP_DialogSaveButton);
  sbNew->setAccessibleName(QStringLiteral("New ") + FNamed.Noun);
  sbSave->setAccessibleName(QStringLiteral("Save ") + FNamed.Noun);

  // Holding the link in a member ties the callback, which uses this pane, to the pane's own
  // lifetime.
  FListLink = TListenerLink(FNamed.List().GetListeners(), [this](TObject*) { RefreshNameBox(); });
  // Fills the box now rather than at the list's first notice.
  RefreshNameBox();
  return FNameBox;
}

void TListPane::AddReportButton(const QString& Hint) {
  acReport = NewAction(QStringLiteral("acReport"), QStringLiteral("Report"), Hint);
  // One signal is passed on as another: the pane builds no report itself.
  connect(acReport, &QAction::triggered, this, &TListPane::ReportRequested);
  sbReport = AddHeaderButton(QStringLiteral("sbReport"), acReport, true,
                             QStyle::SP_FileDialogDetailedView);
}

void TListPane::RefreshNameBox() {
  if (!FNameBox) return;
  const QSignalBlocker Block(FNameBox);
  FNameBox->clear();
  // A list is named after its file.
  FNameBox->addItem(PathToQString(FNamed.List().DisplayName()));
  FNameBox->setCurrentIndex(0);
}

void TListPane::NewList() {
  const QString Name = AskName(FNamed.NewPrompt);
  // An empty answer leaves the current list open.
  if (Name.isEmpty()) return;
  // Unlike a choice in the name box, this does not run ListChosen.
  FNamed.Open(PathFromQString(Name));
}

void TListPane::NameChosen(int Index) {
  if (Index < 0) return;
  // The name is copied out of the box before Open runs. If the list then notifies its listeners,
  // RefreshNameBox cuts the box down to one entry and Index no longer fits it.
  FNamed.Open(PathFromQString(FNameBox->itemText(Index)));
  ListChosen();
}

void TListPane::BuildListView(TFigList& List, bool CountsShown, std::function<void()> DoubleClick,
                              const QString& Hint, QMenu* Popup, const std::string& Section) {
  // The view has to exist before the handlers below are attached, since they are set on it and on
  // its map.
  FListView = NewFigureListView(List, pnListViewDock, CountsShown, std::move(DoubleClick), Hint,
                                Popup, Section);
  // The pane's caption names its list; the army pane, which has none, names its own.
  FListView->GetGrid().setAccessibleName(lblCaption->text().trimmed());
  FListView->SetSelectionHandler([this](const IFigurePtr& Figure) { emit FigureSelected(Figure); });
  // Each notice about the map's rows is passed on as StatusChanged; ReportStatus sends the same
  // signal on request.
  FStatusLink =
      TListenerLink(FListView->GetMap().GetRowListeners(), [this](TObject*) { ReportStatus(); });
}
