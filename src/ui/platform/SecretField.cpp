#include "ui/platform/SecretField.h"

#include <QLineEdit>
#include <QString>

namespace {

void AppendCodePoint(char32_t Code, TSecretText& Out) {
  char Bytes[4];
  std::size_t Size = 0;
  if (Code < 0x80) {
    Bytes[Size++] = static_cast<char>(Code);
  } else if (Code < 0x800) {
    Bytes[Size++] = static_cast<char>(0xC0 | (Code >> 6));
    Bytes[Size++] = static_cast<char>(0x80 | (Code & 0x3F));
  } else if (Code < 0x10000) {
    Bytes[Size++] = static_cast<char>(0xE0 | (Code >> 12));
    Bytes[Size++] = static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Bytes[Size++] = static_cast<char>(0x80 | (Code & 0x3F));
  } else {
    Bytes[Size++] = static_cast<char>(0xF0 | (Code >> 18));
    Bytes[Size++] = static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
    Bytes[Size++] = static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
    Bytes[Size++] = static_cast<char>(0x80 | (Code & 0x3F));
  }
  Out.Append(std::string_view(Bytes, Size));
  WipeBytes(Bytes, sizeof Bytes);
}

// Empties the field and its undo history. The history keeps one step per character
// typed, and emptying it keeps its storage: as many harmless steps as the text could have
// left are written over it before it is emptied again.
void EmptyField(QLineEdit* Field, qsizetype Typed) {
  Field->setText(QString());
  Field->insert(QString(Typed * 2 + 64, QLatin1Char('x')));
  Field->setText(QString());
}

// Wipes the block of a text that no field holds any more. Only a block this text alone
// holds is written: a shared one has other owners, and a literal's is read-only.
void WipeText(QString& Text) {
  if (!Text.isEmpty() && Text.isDetached())
    WipeBytes(Text.data(), static_cast<std::size_t>(Text.size()) * sizeof(QChar));
  Text = QString();
}

}  // namespace

void AppendUtf8(const QString& Text, TSecretText& Out) {
  const qsizetype Size = Text.size();
  for (qsizetype I = 0; I < Size; ++I) {
    const char16_t Unit = Text.at(I).unicode();
    char32_t Code = Unit;
    if (QChar::isHighSurrogate(Unit) && I + 1 < Size &&
        QChar::isLowSurrogate(Text.at(I + 1).unicode())) {
      Code = QChar::surrogateToUcs4(Unit, Text.at(++I).unicode());
    } else if (QChar::isSurrogate(Unit)) {
      Code = 0xFFFD;
    }
    AppendCodePoint(Code, Out);
  }
}

TSecretText TakeSecretText(QLineEdit* Field) {
  // Shares the field's block; once the field lets go, this is the only holder.
  QString Text = Field->text();
  EmptyField(Field, Text.size());
  TSecretText Secret;
  Secret.Reserve(static_cast<std::size_t>(Text.size()) * 4);
  AppendUtf8(Text, Secret);
  WipeText(Text);
  return Secret;
}

void ClearSecretField(QLineEdit* Field) {
  QString Text = Field->text();
  EmptyField(Field, Text.size());
  WipeText(Text);
}
