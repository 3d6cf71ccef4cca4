#pragma once
// JPEG pictures decoded with libjpeg-turbo. A damaged or truncated file gives a null image,
// never a crash: the library reports its errors instead of ending the program.
#include <QImage>
#include <QString>
#include <string_view>

QImage DecodeJpeg(std::string_view Bytes);
// The file's picture; null when it cannot be read or decoded.
QImage DecodeJpegFile(const QString& Path);
