#include "ui/platform/Application.h"

#include <exception>

#include "ui/platform/IdleProcessing.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/TextConvert.h"

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    const bool Result = QApplication::notify(Receiver, Event);
    TIdleProcessing* Idle = TIdleProcessing::Existing();
    if (Idle && !Idle->IsOwnEvent(Receiver)) Idle->Wake();
    return Result;
  } catch (const std::exception& E) {
    // Model messages are Windows-1252 bytes like every other model text.
    ShowExceptionBox(ToQString(E.what()));
  } catch (...) {
    ShowExceptionBox(QStringLiteral("Unknown error"));
  }
  return false;
}
