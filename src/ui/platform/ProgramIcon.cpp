#include "ui/platform/ProgramIcon.h"

#include <QByteArray>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "core/Resources.h"

QIcon ProgramIcon() {
  QIcon Icon;
  const std::optional<std::string_view> Source = FindResource("program_icon");
  if (!Source) return Icon;
  QSvgRenderer Renderer(
      QByteArray::fromRawData(Source->data(), static_cast<qsizetype>(Source->size())));
  if (!Renderer.isValid()) return Icon;
  for (const int Size : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap Picture(Size, Size);
    Picture.fill(Qt::transparent);
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);
    Renderer.render(&Painter);
    Painter.end();
    Icon.addPixmap(Picture);
  }
  return Icon;
}
