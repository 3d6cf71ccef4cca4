#include "ui/platform/TextConvert.h"

#include <QList>
#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ByteOf(char32_t C) {
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return static_cast<char>(C);
  for (std::size_t i = 0; i < HighControlBlock.size(); ++i)
    if (HighControlBlock[i] == C) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

QString ToQString(const std::string& Bytes) {
  QString Result;
  Result.resize(static_cast<qsizetype>(Bytes.size()));
  QChar* Out = Result.data();
  for (unsigned char B : Bytes) {
    *Out++ = (B >= 0x80 && B < 0xA0) ? QChar(HighControlBlock[B - 0x80]) : QChar(B);
  }
  return Result;
}

std::string FromQString(const QString& Text) {
  std::string Result;
  Result.reserve(static_cast<std::size_t>(Text.size()));
  for (char32_t C : Text.toUcs4()) Result.push_back(ByteOf(C));
  return Result;
}

QString WithLineFeeds(const QString& Text) {
  QString Result = Text;
  Result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return Result;
}
