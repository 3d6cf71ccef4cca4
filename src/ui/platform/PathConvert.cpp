/*
 * Converts between the model's byte strings and Qt strings, passing explicit lengths so the bytes
 * need no terminator.
 */
#include "ui/platform/PathConvert.h"

#include <QByteArray>
#include <QFile>
#include <QStringDecoder>

#include "ui/platform/TextConvert.h"

QString PathToQString(const std::string& Path) {
  return QFile::decodeName(QByteArray(Path.data(), static_cast<qsizetype>(Path.size())));
}

std::string PathFromQString(const QString& Path) {
  const QByteArray Bytes = QFile::encodeName(Path);
  return std::string(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
}

QString MessageToQString(const std::string& Message) {
  QStringDecoder Decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
  const QString Text =
      Decoder.decode(QByteArrayView(Message.data(), static_cast<qsizetype>(Message.size())));
  // One invalid sequence sends the whole message, not just the bad part, to the game text
  // conversion.
  return Decoder.hasError() ? ToQString(Message) : Text;
}
