/*
 * Keeps the full string in the QLabel and cuts it only for display, so the shown text follows the
 * current width. SetText and resizeEvent both refresh the tooltip, because either a new text or a
 * new width can change whether the text is cut. The size hints leave the text's length out, so a
 * long text cannot widen the layout.
 */
#include "ui/platform/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

TElidedLabel::TElidedLabel(QWidget* Parent) : QLabel(Parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  // Takes the room the layout gives it, whatever its text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetText(const QString& Text) {
  setText(Text);
  setAccessibleName(Text);
  UpdateHint();
  update();
}

QString TElidedLabel::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize TElidedLabel::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")),
          QLabel::minimumSizeHint().height()};
}

QSize TElidedLabel::sizeHint() const {
  return {minimumSizeHint().width(), QLabel::sizeHint().height()};
}

void TElidedLabel::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  style()->drawItemText(&Painter, contentsRect(),
                        QStyle::visualAlignment(layoutDirection(), alignment()).toInt(), palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

void TElidedLabel::resizeEvent(QResizeEvent* Event) {
  QLabel::resizeEvent(Event);
  UpdateHint();
}

// An uncut text equals its elided form, and the empty tooltip then shows nothing.
void TElidedLabel::UpdateHint() { setToolTip(ShownText() == text() ? QString() : text()); }
