#include "ui/platform/Application.h"

#include <exception>

#include "ui/platform/IdleProcessing.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/PathConvert.h"
#include "ui/platform/PictureCache.h"

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
  // Every window and dialog shows the program's icon unless it sets one of its own. No
  // display name is set: the platform would append it to every window's caption.
  setWindowIcon(ProgramIcon());
  // The name a screen reader and the desktop know the program by, whatever its file is called
  // (the installed copy is "TavrolanHC").
  setApplicationName(QStringLiteral("Tavrolan"));
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    const bool Result = QApplication::notify(Receiver, Event);
    TIdleProcessing* Idle = TIdleProcessing::Existing();
    if (Idle && !Idle->IsOwnEvent(Receiver)) Idle->Wake();
    return Result;
  } catch (const std::exception& E) {
    // A model message may hold game text and paths alike.
    ShowExceptionBox(MessageToQString(E.what()));
  } catch (...) {
    ShowExceptionBox(QStringLiteral("Unknown error"));
  }
  return false;
}
