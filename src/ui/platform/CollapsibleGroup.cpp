#include "ui/platform/CollapsibleGroup.h"

#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "ui/platform/Pictures.h"

namespace {

QToolButton* NewFrameButton(QWidget* Parent, const QString& Name) {
  auto* Button = new QToolButton(Parent);
  Button->setObjectName(Name);
  Button->setFocusPolicy(Qt::NoFocus);
  Button->setAutoRaise(true);
  Button->setCursor(Qt::PointingHandCursor);
  return Button;
}

}  // namespace

TCollapsibleGroup::TCollapsibleGroup(const QString& Name, const QString& Title, QWidget* Parent)
    : QFrame(Parent),
      TitleLabel(new QLabel(Title, this)),
      Collapser(NewFrameButton(this, QStringLiteral("sbCollapse"))),
      Up(NewFrameButton(this, QStringLiteral("udUp"))),
      Down(NewFrameButton(this, QStringLiteral("udDown"))) {
  setObjectName(Name);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  QFont Bold = TitleLabel->font();
  Bold.setBold(true);
  TitleLabel->setFont(Bold);
  TitleLabel->setObjectName(QStringLiteral("lbTitle"));
  Collapser->setIconSize(QSize(13, 13));
  Collapser->setToolTip(QStringLiteral("Collapse or expand this group"));
  Up->setArrowType(Qt::UpArrow);
  Down->setArrowType(Qt::DownArrow);
  Up->setToolTip(QStringLiteral("Move this group up"));
  Down->setToolTip(QStringLiteral("Move this group down"));
  // Read aloud, the pictures and arrows say what they do to which group.
  Up->setAccessibleName(QStringLiteral("Move ") + Title + QStringLiteral(" up"));
  Down->setAccessibleName(QStringLiteral("Move ") + Title + QStringLiteral(" down"));
  connect(Collapser, &QToolButton::clicked, this, &TCollapsibleGroup::CollapseClicked);
  connect(Up, &QToolButton::clicked, this, [this] { emit MoveClicked(-1); });
  connect(Down, &QToolButton::clicked, this, [this] { emit MoveClicked(1); });
  SetPicture();
}

int TCollapsibleGroup::TitleHeight() const {
  return std::max(15, QFontMetrics(TitleLabel->font()).height() + 2);
}

bool TCollapsibleGroup::IsFrameChild(const QWidget* Child) const {
  return Child == TitleLabel || Child == Collapser || Child == Up || Child == Down;
}

void TCollapsibleGroup::SetFullHeight(int Height) {
  if (IsCollapsed())
    Remembered = Height;
  else
    setFixedHeight(Height);
}

void TCollapsibleGroup::Collapse() {
  if (IsCollapsed()) return;
  Remembered = height();
  for (QWidget* Child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!IsFrameChild(Child)) Child->hide();
  setFixedHeight(TitleHeight());
  SetPicture();
}

void TCollapsibleGroup::Expand() {
  if (!IsCollapsed()) return;
  for (QWidget* Child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!IsFrameChild(Child)) Child->show();
  setFixedHeight(Remembered);
  Remembered = 0;
  SetPicture();
}

void TCollapsibleGroup::SetPicture() {
  Collapser->setAccessibleName(
      (IsCollapsed() ? QStringLiteral("Expand ") : QStringLiteral("Collapse ")) +
      TitleLabel->text());
  const QPixmap* Picture = FindTransparentPixmap(IsCollapsed() ? "maximize_bmp" : "minimize_bmp");
  if (Picture) {
    Collapser->setIcon(QIcon(*Picture));
    Collapser->setText(QString());
  } else {
    Collapser->setText(IsCollapsed() ? QStringLiteral("+") : QStringLiteral("-"));
  }
}

void TCollapsibleGroup::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  const int Line = TitleHeight();
  TitleLabel->setGeometry(6, 0, width() - 6 - 36, Line);
  // The picture and the up/down control sit in the title line at the right edge.
  Collapser->setGeometry(width() - 18, (Line - 13) / 2, 13, 13);
  const int Half = std::max(7, Line / 2);
  Up->setGeometry(width() - 34, 0, 13, Half);
  Down->setGeometry(width() - 34, Half, 13, Line - Half);
}
