#include "ui/platform/TextConvert.h"

#include <QList>

#include "core/CodePage.h"

QString ToQString(const std::string& Bytes) {
  QString Result;
  Result.resize(static_cast<qsizetype>(Bytes.size()));
  QChar* Out = Result.data();
  for (unsigned char B : Bytes) {
    *Out++ = (B >= 0x80 && B < 0xA0) ? QChar(Windows1252HighBlock[B - 0x80]) : QChar(B);
  }
  return Result;
}

std::string FromQString(const QString& Text) {
  std::string Result;
  Result.reserve(static_cast<std::size_t>(Text.size()));
  for (char32_t C : Text.toUcs4()) Result.push_back(Windows1252Byte(C));
  return Result;
}

QString WithLineFeeds(const QString& Text) {
  QString Result = Text;
  Result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return Result;
}
