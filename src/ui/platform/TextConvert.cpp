/*
 * Converts text between stored bytes and QString, leaving the code page itself to the core
 * helpers.
 */
#include "ui/platform/TextConvert.h"

#include <QList>

#include "core/CodePage.h"

QString ToQString(const std::string& Bytes) {
  QString Result;
  if (Bytes.find('&') != std::string::npos) {
    // Some character is kept as a reference; they are few, so this path need not be quick.
    Result.reserve(static_cast<qsizetype>(Bytes.size()));
    // The loop has no step of its own: NextCharacter moves At past what it read.
    for (std::size_t At = 0; At < Bytes.size();) {
      const char32_t C = NextCharacter(Bytes, At);
      if (QChar::requiresSurrogates(C)) {
        Result += QChar(QChar::highSurrogate(C));
        Result += QChar(QChar::lowSurrogate(C));
      } else {
        Result += QChar(static_cast<char16_t>(C));
      }
    }
    return Result;
  }
  // Without references each byte gives exactly one UTF-16 unit, so the size is known beforehand.
  Result.resize(static_cast<qsizetype>(Bytes.size()));
  QChar* Out = Result.data();
  for (unsigned char B : Bytes) *Out++ = QChar(static_cast<char16_t>(Windows1252Character(B)));
  return Result;
}

std::string FromQString(const QString& Text) {
  TWindows1252Builder Result;
  // toUcs4 joins surrogate pairs, so such a character is added whole.
  for (char32_t C : Text.toUcs4()) Result.Add(C);
  return Result.Take();
}

QString WithLineFeeds(const QString& Text) {
  QString Result = Text;
  // Pairs go first; otherwise CR LF would become two line feeds.
  Result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return Result;
}
