#include "ui/FigureListPanels.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lists/FigureListMapClear.h"
#include "lists/FigureListMapDef.h"
#include "ui/platform/TextConvert.h"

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
  edNameMask->clear();
  ClearMapFilters(Map);
}

bool TListFilterForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == edNameMask && Event->type() == QEvent::KeyPress && KeyHandler) {
    const QString Text = static_cast<QKeyEvent*>(Event)->text();
    if (!Text.isEmpty() && KeyHandler(Text.at(0))) return true;
  }
  return QWidget::eventFilter(Watched, Event);
}
