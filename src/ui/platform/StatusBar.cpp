#include "ui/platform/StatusBar.h"

#include <QPainter>
#include <algorithm>

TStatusBar::TStatusBar(QWidget* Parent) : QWidget(Parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TStatusBar::SetPanelCount(int Count, int Width) {
  Panels.assign(static_cast<std::size_t>(std::max(0, Count)), TPanel{QString(), Width, QColor()});
  update();
}

QString TStatusBar::PanelText(int Index) const {
  return Index >= 0 && Index < PanelCount() ? Panels[static_cast<std::size_t>(Index)].Text
                                            : QString();
}

void TStatusBar::SetPanelText(int Index, const QString& Text) {
  if (Index < 0 || Index >= PanelCount()) return;
  TPanel& Panel = Panels[static_cast<std::size_t>(Index)];
  if (Panel.Text == Text) return;
  Panel.Text = Text;
  update();
}

QColor TStatusBar::PanelColor(int Index) const {
  return Index >= 0 && Index < PanelCount() ? Panels[static_cast<std::size_t>(Index)].Color
                                            : QColor();
}

void TStatusBar::SetPanelColor(int Index, const QColor& Color) {
  if (Index < 0 || Index >= PanelCount()) return;
  TPanel& Panel = Panels[static_cast<std::size_t>(Index)];
  if (Panel.Color == Color) return;
  Panel.Color = Color;
  update();
}

int TStatusBar::PanelWidth(int Index) const {
  return Index >= 0 && Index < PanelCount() ? Panels[static_cast<std::size_t>(Index)].Width : 0;
}

void TStatusBar::SetPanelWidth(int Index, int Width) {
  if (Index < 0 || Index >= PanelCount()) return;
  TPanel& Panel = Panels[static_cast<std::size_t>(Index)];
  if (Panel.Width == Width) return;
  Panel.Width = std::max(0, Width);
  update();
}

int TStatusBar::TextWidth(const QString& Text) const {
  return fontMetrics().horizontalAdvance(Text);
}

QSize TStatusBar::sizeHint() const { return QSize(200, fontMetrics().height() + 8); }

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), palette().window());
  const QColor Shadow = palette().color(QPalette::Mid);
  const QColor Light = palette().color(QPalette::Light);
  int Left = 0;
  for (int i = 0; i < PanelCount(); ++i) {
    const bool Last = i == PanelCount() - 1;
    const int Width = Last ? std::max(0, width() - Left) : PanelWidth(i);
    if (Width <= 0) continue;
    // A sunken frame around each panel, two pixels apart, as desktop status bars draw them.
    const QRect Box(Left, 2, Width - 2, height() - 3);
    Painter.setPen(Shadow);
    Painter.drawLine(Box.topLeft(), Box.topRight());
    Painter.drawLine(Box.topLeft(), Box.bottomLeft());
    Painter.setPen(Light);
    Painter.drawLine(Box.bottomLeft(), Box.bottomRight());
    Painter.drawLine(Box.topRight(), Box.bottomRight());
    const TPanel& Panel = Panels[static_cast<std::size_t>(i)];
    Painter.setPen(Panel.Color.isValid() ? Panel.Color : palette().color(QPalette::WindowText));
    Painter.drawText(Box.adjusted(2, 0, -2, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Panel.Text);
    Left += Width;
  }
}
