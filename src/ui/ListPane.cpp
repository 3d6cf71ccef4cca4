#include "ui/ListPane.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "lists/FigureListMapDef.h"
#include "ui/platform/IdleProcessing.h"

QPointer<TListPane> formArmy;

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
  TIdleProcessing::Instance().Remove(IdleId);
  if (ListView && !StatusListenerID.empty())
    ListView->GetMap().GetRowListeners()->RemoveListener(StatusListenerID);
}

void TListPane::ClearFilters() {
  if (ListView) ListView->ClearFilters();
}

QToolButton* TListPane::AddHeaderButton(const QString& Name, QAction* Action, bool GlyphOnly,
                                        QStyle::StandardPixmap Icon) {
  auto* Button = new QToolButton(pnHeader);
  Button->setObjectName(Name);
  if (GlyphOnly && Icon != QStyle::SP_CustomBase) Action->setIcon(style()->standardIcon(Icon));
  Button->setDefaultAction(Action);
  Button->setToolButtonStyle(GlyphOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
  Button->setMinimumHeight(25);
  if (GlyphOnly) Button->setFixedSize(28, 28);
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

void TListPane::BuildListView(TFigList& List, bool CountsShown, std::function<void()> DoubleClick,
                              const QString& Hint, QMenu* Popup, const std::string& Section) {
  ListView = NewFigureListView(List, pnListViewDock, CountsShown, std::move(DoubleClick), Hint,
                               Popup, Section);
}

void TListPane::RegisterStatus(std::function<void(TFigureListMap&)> Updater) {
  TFigureListMap& Map = ListView->GetMap();
  Map.GetRowListeners()->AddListener(StatusListenerID, [&Map, Updater](TObject*) { Updater(Map); });
  Updater(Map);
}
