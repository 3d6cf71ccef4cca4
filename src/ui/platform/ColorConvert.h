#pragma once
// The model keeps colours as 0x00BBGGRR integers, the layout its files use; the windows
// paint with QColor. Both directions go through these helpers.
#include <QColor>
#include <cstdint>

// The top byte is ignored, so a value read with stray high bits still paints its colour.
QColor ToQColor(std::uint32_t Bgr);
std::uint32_t FromQColor(const QColor& Color);
