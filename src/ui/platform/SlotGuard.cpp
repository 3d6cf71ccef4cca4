#include "ui/platform/SlotGuard.h"

#include <QString>
#include <exception>
#include <filesystem>

#include "core/FileUtils.h"
#include "core/FolderLock.h"
#include "core/XmlDom.h"
#include "core/config.h"
#include "lists/CsvImport.h"
#include "lists/FigureListFile.h"
#include "online/HttpClient.h"
#include "online/SiteSynch.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/PathConvert.h"

namespace {

// Runs Work; a failure of one of the kinds TPlain is the world's, not ours, and its message is
// shown as it is.
template <class TFirst, class... TRest>
bool RunShowingPlain(const std::function<void()>& Work) {
  try {
    if constexpr (sizeof...(TRest) == 0) {
      Work();
      return true;
    } else {
      return RunShowingPlain<TRest...>(Work);
    }
  } catch (const TFirst& E) {
    ShowError(MessageToQString(E.what()));
    return false;
  }
}

}  // namespace

bool RunGuarded(const std::function<void()>& Work) {
  try {
    return RunShowingPlain<EFileError, std::filesystem::filesystem_error, EXmlError, EConvertError,
                           EConfigError, ECsvError, EFolderInUse, EHttpError, ESiteError>(Work);
  } catch (const std::exception& E) {
    ShowExceptionBox(MessageToQString(E.what()));
  } catch (...) {
    ShowExceptionBox(QStringLiteral("Unknown error"));
  }
  return false;
}
