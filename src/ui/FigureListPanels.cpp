#include "ui/FigureListPanels.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/GlobalSingletons.h"
#include "lists/FigureListMapDef.h"
#include "ui/platform/TextConvert.h"

namespace {
TIndexSet AllBelow(int Count) {
  TIndexSet Set;
  for (int i = 0; i < Count && i < static_cast<int>(Set.size()); ++i)
    Set.set(static_cast<std::size_t>(i));
  return Set;
}
}  // namespace

TListFilterForm::TListFilterForm(TFigureListMap& TheMap, std::function<bool(QChar)> Keys,
                                 QWidget* Parent)
    : QWidget(Parent),
      edNameMask(new QLineEdit(this)),
      btClearFilters(new QPushButton(QStringLiteral("Clear Filters"), this)),
      Map(TheMap),
      KeyHandler(std::move(Keys)) {
  setObjectName(QStringLiteral("formFigureListFilter"));
  edNameMask->setObjectName(QStringLiteral("edNameMask"));
  btClearFilters->setObjectName(QStringLiteral("btClearFilters"));
  resize(190, 200);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(6, 6, 6, 6);
  Layout->addWidget(btClearFilters);
  auto* Label = new QLabel(QStringLiteral("Name Mask"), this);
  Label->setObjectName(QStringLiteral("lbName"));
  Layout->addWidget(Label);
  Layout->addWidget(edNameMask);
  Layout->addStretch();
  edNameMask->setText(ToQString(Map.GetNameMask()));
  edNameMask->installEventFilter(this);
  connect(edNameMask, &QLineEdit::textEdited, this,
          [this](const QString& Text) { Map.SetNameMask(FromQString(Text)); });
  connect(btClearFilters, &QPushButton::clicked, this, &TListFilterForm::ClearFilters);
}

void TListFilterForm::ClearFilters() {
  IGame& Game = GetGame();
  Map.BeginUpdate();
  try {
    edNameMask->clear();
    Map.SetNameMask(std::string());
    Map.SetIncludeAbilities(TAbilitySet());
    Map.SetExcludeAbilities(TAbilitySet());
    Map.SetFactionSet(AllBelow(Game.GetFactionCount()));
    Map.SetRankSet(AllBelow(Game.GetRankCount()));
    Map.SetExpansionSet(AllBelow(Game.GetExpansionCount()));
    Map.SetMountSet(AllBelow(Game.GetMountCount()));
    // The defaults are stored too, so a cleared filter stays cleared after a restart.
    for (int A = 0; A < Game.GetAttributeCount(); ++A) {
      Map.ResetNumFilter(A);
      Map.SetNumFilterEnabled(A, Map.GetNumFilterEnabled(A));
      Map.SetNumFilterComparator(A, Map.GetNumFilterComparator(A));
      Map.SetNumFilterValue(A, Map.GetNumFilterValue(A));
    }
    Map.SetShowVirtual(true);
    Map.SetGroupBySculpt(false);
    Map.SetMyTrades(false);
  } catch (...) {
    Map.EndUpdate();
    throw;
  }
  Map.EndUpdate();
}

bool TListFilterForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == edNameMask && Event->type() == QEvent::KeyPress && KeyHandler) {
    const QString Text = static_cast<QKeyEvent*>(Event)->text();
    if (!Text.isEmpty() && KeyHandler(Text.at(0))) return true;
  }
  return QWidget::eventFilter(Watched, Event);
}

TListStatsForm::TListStatsForm(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("formFigureListStats"));
  resize(340, 200);
}
