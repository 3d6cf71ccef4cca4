#include "ui/ListNames.h"

#include <QDir>
#include <QFileInfo>

#include "ui/platform/PathConvert.h"

QStringList ListFileNames(const std::string& Folder, bool TrimNames) {
  QStringList Names;
  const QDir Dir(PathToQString(Folder));
  const QFileInfoList Files =
      Dir.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Unsorted);
  for (const QFileInfo& File : Files) {
    QString Name = File.completeBaseName();
    if (TrimNames) {
      Name = Name.trimmed();
      if (Name.isEmpty()) continue;
    }
    Names.append(Name);
  }
  return Names;
}
