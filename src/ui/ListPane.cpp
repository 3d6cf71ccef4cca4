#include "ui/ListPane.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "ui/ListNames.h"
#include "ui/formEditNameDef.h"
#include "ui/platform/DrawGrid.h"
#include "ui/platform/DropDownCombo.h"
#include "ui/platform/IdleProcessing.h"
#include "ui/platform/PathConvert.h"

TListPane::TListPane(const QString& ObjectName, const QString& Caption, QWidget* Parent)
    : QWidget(Parent),
      pnHeader(new QFrame(this)),
      lblCaption(new QLabel(Caption, pnHeader)),
      pnListViewDock(new QWidget(this)),
      HeaderLayout(new QHBoxLayout(pnHeader)) {
  setObjectName(ObjectName);
  pnHeader->setObjectName(QStringLiteral("pnHeader"));
  pnListViewDock->setObjectName(QStringLiteral("pnListViewDock"));
  pnHeader->setFixedHeight(41);
  pnHeader->setFrameStyle(QFrame::Panel | QFrame::Raised);
  QFont Font = lblCaption->font();
  Font.setBold(true);
  lblCaption->setFont(Font);
  HeaderLayout->setContentsMargins(4, 4, 8, 4);
  HeaderLayout->setSpacing(4);
  HeaderLayout->addWidget(lblCaption);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Layout->addWidget(pnHeader);
  Layout->addWidget(pnListViewDock, 1);
  IdleId = TIdleProcessing::Instance().Add([this] {
    UpdateActions();
    return true;
  });
}

TListPane::~TListPane() {
  if (TIdleProcessing* Idle = TIdleProcessing::Existing()) Idle->Remove(IdleId);
  if (ListView && !StatusListenerID.empty())
    ListView->GetMap().GetRowListeners()->RemoveListener(StatusListenerID);
  if (Named.List && !ListListenerID.empty())
    Named.List().GetListeners()->RemoveListener(ListListenerID);
}

void TListPane::ClearFilters() {
  if (ListView) ListView->ClearFilters();
}

void TListPane::UpdateActions() {
  if (acSave && Named.List) acSave->setEnabled(Named.List().IsModified());
}

void TListPane::ReportStatus() {
  if (ListView) emit StatusChanged(ListView->GetMap());
}

QToolButton* TListPane::AddHeaderButton(const QString& Name, QAction* Action, bool GlyphOnly,
                                        QStyle::StandardPixmap Icon) {
  auto* Button = new QToolButton(pnHeader);
  Button->setObjectName(Name);
  if (GlyphOnly && Icon != QStyle::SP_CustomBase) Action->setIcon(style()->standardIcon(Icon));
  Button->setDefaultAction(Action);
  Button->setToolButtonStyle(GlyphOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
  Button->setMinimumHeight(25);
  if (GlyphOnly) {
    Button->setFixedSize(28, 28);
    // Read aloud, the hint says what the picture shows.
    Button->setAccessibleDescription(Action->toolTip());
  }
  HeaderLayout->addWidget(Button);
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
  Named = std::move(TheNamed);
  // Inventories and trade lists have always shown these hints on New and Save.
  acNew = NewAction(QStringLiteral("acNew"), QStringLiteral("New"),
                    QStringLiteral("Create a new inventory"));
  acSave = NewAction(QStringLiteral("acSave"), QStringLiteral("Save"),
                     QStringLiteral("Save this inventory"));
  connect(acNew, &QAction::triggered, this, &TListPane::NewList);
  connect(acSave, &QAction::triggered, this, [this] { Named.List().CheckSave(); });

  NameBox = new TDropDownCombo(pnHeader);
  NameBox->setObjectName(Named.BoxName);
  NameBox->setMinimumWidth(160);
  NameBox->OnDropDown = [this] {
    const QSignalBlocker Block(NameBox);
    NameBox->clear();
    NameBox->addItems(ListFileNames(Named.Folder(), Named.TrimNames));
    NameBox->setCurrentIndex(NameBox->findText(PathToQString(Named.List().DisplayName())));
  };
  connect(NameBox, &QComboBox::activated, this, &TListPane::NameChosen);
  HeaderLayout->addWidget(NameBox);
  sbNew = AddHeaderButton(QStringLiteral("sbNew"), acNew, true, QStyle::SP_FileIcon);
  sbSave = AddHeaderButton(QStringLiteral("sbSave"), acSave, true, QStyle::SP_DialogSaveButton);
  sbNew->setAccessibleName(QStringLiteral("New ") + Named.Noun);
  sbSave->setAccessibleName(QStringLiteral("Save ") + Named.Noun);

  Named.List().GetListeners()->AddListener(ListListenerID, [this](TObject*) { RefreshNameBox(); });
  RefreshNameBox();
  return NameBox;
}

void TListPane::AddReportButton(const QString& Hint) {
  acReport = NewAction(QStringLiteral("acReport"), QStringLiteral("Report"), Hint);
  connect(acReport, &QAction::triggered, this, &TListPane::ReportRequested);
  sbReport = AddHeaderButton(QStringLiteral("sbReport"), acReport, true,
                             QStyle::SP_FileDialogDetailedView);
}

void TListPane::RefreshNameBox() {
  if (!NameBox) return;
  const QSignalBlocker Block(NameBox);
  NameBox->clear();
  // A list is named after its file.
  NameBox->addItem(PathToQString(Named.List().DisplayName()));
  NameBox->setCurrentIndex(0);
}

void TListPane::NewList() {
  const QString Name = AskName(Named.NewPrompt);
  if (Name.isEmpty()) return;
  Named.Open(PathFromQString(Name));
}

void TListPane::NameChosen(int Index) {
  if (Index < 0) return;
  Named.Open(PathFromQString(NameBox->itemText(Index)));
  ListChosen();
}

void TListPane::BuildListView(TFigList& List, bool CountsShown, std::function<void()> DoubleClick,
                              const QString& Hint, QMenu* Popup, const std::string& Section) {
  ListView = NewFigureListView(List, pnListViewDock, CountsShown, std::move(DoubleClick), Hint,
                               Popup, Section);
  // The pane's caption names its list; the army pane, which has none, names its own.
  ListView->GetGrid().setAccessibleName(lblCaption->text().trimmed());
  ListView->SetSelectionHandler([this](const IFigurePtr& Figure) { emit FigureSelected(Figure); });
  ListView->GetMap().GetRowListeners()->AddListener(StatusListenerID,
                                                    [this](TObject*) { ReportStatus(); });
}
