/*
 * Builds a drop-down menu from a four-by-four grid of swatches and an entry for the colour dialog.
 * Both lead to ChooseColor, which stores the colour and repaints the button through SetColor, then
 * emits ColorChanged. SetColor alone stays silent, so an owner can load a value without hearing it
 * back.
 */
#include "ui/platform/ColorButton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace {

// The sixteen colours of the classic palette.
constexpr QRgb Palette[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                            0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                            0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The colours of the palette by name, for a screen reader.
QString ColorName(QRgb Rgb) {
  static const std::pair<QRgb, const char*> Names[] = {
      {0x000000, "Black"},  {0x800000, "Maroon"},  {0x008000, "Green"}, {0x808000, "Olive"},
      {0x000080, "Navy"},   {0x800080, "Purple"},  {0x008080, "Teal"},  {0x808080, "Gray"},
      {0xC0C0C0, "Silver"}, {0xFF0000, "Red"},     {0x00FF00, "Lime"},  {0xFFFF00, "Yellow"},
      {0x0000FF, "Blue"},   {0xFF00FF, "Fuchsia"}, {0x00FFFF, "Aqua"},  {0xFFFFFF, "White"}};
  // The top byte of a QRgb is alpha, so it is masked off before comparing; a colour outside the
  // table is read as its hex name.
  for (const auto& [Value, Name] : Names)
    if (Value == (Rgb & 0xFFFFFF)) return QString::fromLatin1(Name);
  return QColor(Rgb).name();
}

QIcon Swatch(const QColor& Color, const QSize& Size) {
  QPixmap Pixmap(Size);
  Pixmap.fill(Color);
  QPainter Painter(&Pixmap);
  Painter.setPen(Qt::gray);
  Painter.drawRect(Pixmap.rect().adjusted(0, 0, -1, -1));
  return QIcon(Pixmap);
}

}  // namespace

TColorButton::TColorButton(QWidget* Parent) : QToolButton(Parent) {
  setPopupMode(QToolButton::InstantPopup);
  // Set before PaintSwatch, which draws the swatch at the button's icon size.
  setIconSize(QSize(40, 14));
  auto* Menu = new QMenu(this);
  auto* Grid = new QWidget(Menu);
  auto* Layout = new QGridLayout(Grid);
  Layout->setContentsMargins(4, 4, 4, 4);
  Layout->setSpacing(2);
  int Index = 0;
  for (QRgb Rgb : Palette) {
    auto* Cell = new QToolButton(Grid);
    const QColor Color(Rgb);
    // The name #800000 loses its first character and gives the object name swatch800000.
    Cell->setObjectName(QStringLiteral("swatch") + Color.name().mid(1));
    Cell->setAutoRaise(true);
    Cell->setIcon(Swatch(Color, QSize(14, 14)));
    Cell->setToolTip(Color.name());
    Cell->setAccessibleName(ColorName(Rgb));
    // A click on a widget inside a menu does not close the menu by itself. Color is captured by
    // value, since it ends with this pass of the loop.
    connect(Cell, &QToolButton::clicked, this, [this, Menu, Color] {
      Menu->close();
      ChooseColor(Color);
    });
    // Four to a row: index 5 lands in row 1, column 1.
    Layout->addWidget(Cell, Index / 4, Index % 4);
    ++Index;
  }
  auto* GridAction = new QWidgetAction(Menu);
  // The action takes ownership of the grid.
  GridAction->setDefaultWidget(Grid);
  Menu->addAction(GridAction);
  Menu->addSeparator();
  QAction* Other = Menu->addAction(QStringLiteral("&Other..."));
  connect(Other, &QAction::triggered, this, [this] {
    const QColor Chosen = QColorDialog::getColor(FCurrent, this, QString());
    // A cancelled dialog returns an invalid colour, which leaves the current one and sends no
    // signal.
    if (Chosen.isValid()) ChooseColor(Chosen);
  });
  setMenu(Menu);
  PaintSwatch();
}

void TColorButton::SetColor(const QColor& Color) {
  FCurrent = Color;
  PaintSwatch();
}

void TColorButton::ChooseColor(const QColor& Color) {
  SetColor(Color);
  emit ColorChanged(Color);
}

void TColorButton::PaintSwatch() { setIcon(Swatch(FCurrent, iconSize())); }
