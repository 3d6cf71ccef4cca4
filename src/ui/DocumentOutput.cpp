/*
 * Writes a finished document and then opens it, with a message for either step that fails. The
 * result tells only whether the file was written.
 */
#include "ui/DocumentOutput.h"

#include <QFile>
#include <QString>

#include "core/FileUtils.h"
#include "game/GlobalSingletons.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/OpenUrl.h"
#include "ui/platform/TextConvert.h"

namespace {
// Paths are not game text: they take the file system's encoding.
QString PathText(const std::string& Path) { return QFile::decodeName(Path.c_str()); }
}  // namespace

std::string DocumentPath(const std::string& FileName) {
  // The two parts are joined as they stand, so the program folder must end with its separator.
  return GetGame().GetProgramFolder() + FileName;
}

bool SaveAndOpenDocument(const std::string& FileName, std::string_view Text) {
  const std::string Path = DocumentPath(FileName);
  try {
    // Only EFileError is turned into a message; another exception goes on to the caller.
    WriteFileAtomic(Path, Text);
  } catch (const EFileError& E) {
    ShowError(QStringLiteral("The document could not be saved, and the previous %1 was left as "
                             "it was.\r\n\r\n%2")
                  .arg(PathText(FileName), ToQString(E.what())));
    return false;
  }
  // Failing to open is no failure of the save, so the result stays true.
  if (!OpenFile(PathText(Path)))
    ShowInformation(QStringLiteral("No program could be started to open the document. It was "
                                   "saved as:\r\n\r\n%1")
                        .arg(PathText(Path)));
  return true;
}
