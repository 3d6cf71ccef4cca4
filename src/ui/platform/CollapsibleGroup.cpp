/*
 * Folds a frame to its title line by hiding its other direct children and fixing its height.
 * FRemembered is both the collapsed flag and the height to return to, so the methods branch on
 * whether it is 0. Clicks only emit signals; the group folds when its owner calls Collapse or
 * Expand in answer.
 */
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
      FTitleLabel(new QLabel(Title, this)),
      FCollapser(NewFrameButton(this, QStringLiteral("sbCollapse"))),
      FUp(NewFrameButton(this, QStringLiteral("udUp"))),
      FDown(NewFrameButton(this, QStringLiteral("udDown"))) {
  setObjectName(Name);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  QFont Bold = FTitleLabel->font();
  Bold.setBold(true);
  FTitleLabel->setFont(Bold);
  FTitleLabel->setObjectName(QStringLiteral("lbTitle"));
  FCollapser->setIconSize(QSize(13, 13));
  FCollapser->setToolTip(QStringLiteral("Collapse or expand this group"));
  FUp->setArrowType(Qt::UpArrow);
  FDown->setArrowType(Qt::DownArrow);
  FUp->setToolTip(QStringLiteral("Move this group up"));
  FDown->setToolTip(QStringLiteral("Move this group down"));
  // Read aloud, the pictures and arrows say what they do to which group.
  FUp->setAccessibleName(QStringLiteral("Move ") + Title + QStringLiteral(" up"));
  FDown->setAccessibleName(QStringLiteral("Move ") + Title + QStringLiteral(" down"));
  connect(FCollapser, &QToolButton::clicked, this, &TCollapsibleGroup::CollapseClicked);
  connect(FUp, &QToolButton::clicked, this, [this] { emit MoveClicked(-1); });
  connect(FDown, &QToolButton::clicked, this, [this] { emit MoveClicked(1); });
  // Needs the title label and the collapse button, whose picture and spoken name it sets for the
  // expanded state.
  SetPicture();
}

int TCollapsibleGroup::TitleHeight() const {
  // At least 15, which leaves the 13-pixel collapse picture one pixel above and below.
  return std::max(15, QFontMetrics(FTitleLabel->font()).height() + 2);
}

bool TCollapsibleGroup::IsFrameChild(const QWidget* Child) const {
  return Child == FTitleLabel || Child == FCollapser || Child == FUp || Child == FDown;
}

// Height must not be 0 for a collapsed group, because a remembered 0 means expanded.
void TCollapsibleGroup::SetFullHeight(int Height) {
  if (IsCollapsed())
    FRemembered = Height;
  else
    setFixedHeight(Height);
}

void TCollapsibleGroup::Collapse() {
  if (IsCollapsed()) return;
  // Taken before the height is fixed to the title line, or the full height would be lost; from
  // here on IsCollapsed is true, which SetPicture relies on.
  FRemembered = height();
  // Direct children are enough, as hiding a widget hides what it contains.
  for (QWidget* Child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!IsFrameChild(Child)) Child->hide();
  setFixedHeight(TitleHeight());
  SetPicture();
}

void TCollapsibleGroup::Expand() {
  if (!IsCollapsed()) return;
  for (QWidget* Child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!IsFrameChild(Child)) Child->show();
  setFixedHeight(FRemembered);
  // Cleared only after the height is restored, and before SetPicture asks for the state.
  FRemembered = 0;
  SetPicture();
}

void TCollapsibleGroup::SetPicture() {
  FCollapser->setAccessibleName(
      (IsCollapsed() ? QStringLiteral("Expand ") : QStringLiteral("Collapse ")) +
      FTitleLabel->text());
  // A picture that is not found leaves a plain + or - as the button's face.
  const QPixmap* Picture = FindTransparentPixmap(IsCollapsed() ? "maximize_bmp" : "minimize_bmp");
  if (Picture) {
    FCollapser->setIcon(QIcon(*Picture));
    FCollapser->setText(QString());
  } else {
    FCollapser->setText(IsCollapsed() ? QStringLiteral("+") : QStringLiteral("-"));
  }
}

void TCollapsibleGroup::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  const int Line = TitleHeight();
  // At width 200 the title spans 6 to 164, the up/down control starts at 166 and the collapse
  // picture at 182.
  FTitleLabel->setGeometry(6, 0, width() - 6 - 36, Line);
  // The picture and the up/down control sit in the title line at the right edge.
  FCollapser->setGeometry(width() - 18, (Line - 13) / 2, 13, 13);
  // A line of 15 gives the up button 7 pixels and the down button the other 8, so together they
  // fill the line.
  const int Half = std::max(7, Line / 2);
  FUp->setGeometry(width() - 34, 0, 13, Half);
  FDown->setGeometry(width() - 34, Half, 13, Line - Half);
}
