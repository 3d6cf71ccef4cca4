/*
 * Unpacks and packs colours with red in the lowest byte: 0x0000FF is pure red.
 */
#include "ui/platform/ColorConvert.h"

QColor ToQColor(std::uint32_t Bgr) {
  return QColor(static_cast<int>(Bgr & 0xFF), static_cast<int>((Bgr >> 8) & 0xFF),
                static_cast<int>((Bgr >> 16) & 0xFF));
}

std::uint32_t FromQColor(const QColor& Color) {
  // Converts other colour models, such as HSV; alpha is dropped.
  const QColor Rgb = Color.toRgb();
  return static_cast<std::uint32_t>(Rgb.red()) | (static_cast<std::uint32_t>(Rgb.green()) << 8) |
         (static_cast<std::uint32_t>(Rgb.blue()) << 16);
}
