#include "ui/ListNames.h"

#include <QDir>
#include <QFileInfo>

#include "ui/platform/PathConvert.h"

QStringList ListFileNames(const std::string& Folder, bool TrimNames) {
  QStringList Names;
  const QDir Dir(PathToQString(Folder));
  // The list of the empty name is the file ".xml", hidden to the file system.
  const QFileInfoList Files =
      Dir.entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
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
