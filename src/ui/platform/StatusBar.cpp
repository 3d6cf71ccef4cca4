/*
 * A row of text panels painted by hand, with no child widgets behind them. PanelRect alone turns
 * widths into positions, and both the painting and the accessible side ask it, so a screen reader
 * is told the places that are drawn. The setters for a single panel ignore an index out of range
 * and ask for a repaint only when the value differs.
 */
#include "ui/platform/StatusBar.h"

#include <QPainter>
#include <algorithm>

#include "ui/platform/AccessibleParts.h"

namespace {

class TStatusBarAccessible : public TAccessibleParts {
 public:
  explicit TStatusBarAccessible(TStatusBar* Bar)
      : TAccessibleParts(Bar, QAccessible::StatusBar), FBar(Bar) {}
  int PartCount() const override { return FBar->PanelCount(); }
  QString PartText(int Index, QAccessible::Text Kind) const override {
    // Just the name is answered; other kinds of text come back empty.
    return Kind == QAccessible::Name ? FBar->PanelText(Index) : QString();
  }
  QRect PartRect(int Index) const override { return FBar->PanelRect(Index); }
  bool PartVisible(int Index) const override { return !FBar->PanelRect(Index).isNull(); }

 private:
  TStatusBar* FBar;
};

QAccessibleInterface* StatusBarFactory(const QString& ClassName, QObject* Object) {
  // Null passes the question on, so objects of other classes keep their own accessible interface.
  if (ClassName != QLatin1String("TStatusBar") || !Object || !Object->isWidgetType())
    return nullptr;
  return new TStatusBarAccessible(static_cast<TStatusBar*>(Object));
}

}  // namespace

TStatusBar::TStatusBar(QWidget* Parent) : QWidget(Parent) {
  // A local static is initialised once, so later bars do not install the factory again.
  static const bool Installed = (QAccessible::installFactory(&StatusBarFactory), true);
  Q_UNUSED(Installed);
  // Fixed vertically, the bar keeps the height sizeHint gives in a layout: a line of text plus 8
  // pixels.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("Status"));
}

void TStatusBar::SetPanelCount(int Count, int Width) {
  // All panels are replaced, so texts and colours set earlier are lost. A negative count leaves
  // none.
  FPanels.assign(static_cast<std::size_t>(std::max(0, Count)), TPanel{QString(), Width, QColor()});
  update();
}

QString TStatusBar::PanelText(int Index) const {
  return Index >= 0 && Index < PanelCount() ? FPanels[static_cast<std::size_t>(Index)].Text
                                            : QString();
}

void TStatusBar::SetPanelText(int Index, const QString& Text) {
  if (Index < 0 || Index >= PanelCount()) return;
  TPanel& Panel = FPanels[static_cast<std::size_t>(Index)];
  if (Panel.Text == Text) return;
  Panel.Text = Text;
  update();
  if (QAccessible::isActive()) {
    QAccessibleEvent Changed(this, QAccessible::NameChanged);
    // Points the event at the one panel that changed, not at the whole bar.
    Changed.setChild(Index);
    QAccessible::updateAccessibility(&Changed);
  }
}

QColor TStatusBar::PanelColor(int Index) const {
  return Index >= 0 && Index < PanelCount() ? FPanels[static_cast<std::size_t>(Index)].Color
                                            : QColor();
}

void TStatusBar::SetPanelColor(int Index, const QColor& Color) {
  if (Index < 0 || Index >= PanelCount()) return;
  TPanel& Panel = FPanels[static_cast<std::size_t>(Index)];
  if (Panel.Color == Color) return;
  Panel.Color = Color;
  update();
}

int TStatusBar::PanelWidth(int Index) const {
  return Index >= 0 && Index < PanelCount() ? FPanels[static_cast<std::size_t>(Index)].Width : 0;
}

void TStatusBar::SetPanelWidth(int Index, int Width) {
  if (Index < 0 || Index >= PanelCount()) return;
  TPanel& Panel = FPanels[static_cast<std::size_t>(Index)];
  if (Panel.Width == Width) return;
  // A negative width is stored as 0, which hides the panel unless it is the last one.
  Panel.Width = std::max(0, Width);
  update();
}

int TStatusBar::TextWidth(const QString& Text) const {
  return fontMetrics().horizontalAdvance(Text);
}

// Adds up widths from the left. With widths 100, 0 and 50 in a bar of 300, the first panel is 98
// wide at 0, the second is empty, and the last starts at 100 and is 198 wide, its own 50 unused.
QRect TStatusBar::PanelRect(int Index) const {
  int Left = 0;
  for (int Panel = 0; Panel < PanelCount(); ++Panel) {
    const int Width = Panel == PanelCount() - 1 ? std::max(0, width() - Left) : PanelWidth(Panel);
    if (Panel == Index) return Width > 0 ? QRect(Left, 2, Width - 2, height() - 3) : QRect();
    Left += std::max(0, Width);
  }
  return {};
}

QSize TStatusBar::sizeHint() const { return QSize(200, fontMetrics().height() + 8); }

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), palette().window());
  const QColor Shadow = palette().color(QPalette::Mid);
  const QColor Light = palette().color(QPalette::Light);
  for (int I = 0; I < PanelCount(); ++I) {
    // A sunken frame around each panel, two pixels apart, as desktop status bars draw them.
    const QRect Box = PanelRect(I);
    if (Box.isNull()) continue;
    Painter.setPen(Shadow);
    Painter.drawLine(Box.topLeft(), Box.topRight());
    Painter.drawLine(Box.topLeft(), Box.bottomLeft());
    // Light lines come second, so they own the corners they share with the dark ones.
    Painter.setPen(Light);
    Painter.drawLine(Box.bottomLeft(), Box.bottomRight());
    Painter.drawLine(Box.topRight(), Box.bottomRight());
    const TPanel& Panel = FPanels[static_cast<std::size_t>(I)];
    Painter.setPen(Panel.Color.isValid() ? Panel.Color : palette().color(QPalette::WindowText));
    Painter.drawText(Box.adjusted(2, 0, -2, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Panel.Text);
  }
}
