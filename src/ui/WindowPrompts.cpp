/*
 * Passes the model's questions on to the program's dialog functions, converting standard strings
 * to Qt's on the way in and a typed answer back on the way out.
 */
#include "ui/WindowPrompts.h"

#include <QStringList>
#include <algorithm>

#include "ui/formEditNameDef.h"
#include "ui/formProgressDef.h"
#include "ui/formSaveDifferences.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/PathConvert.h"
#include "ui/platform/TextConvert.h"

bool TWindowPrompts::AskSaveDifferences(const std::string& DisplayName,
                                        const std::vector<std::string>& Lines) {
  QStringList Shown;
  Shown.reserve(static_cast<qsizetype>(Lines.size()));
  for (const std::string& Line : Lines) Shown.append(ToQString(Line));
  // The list is named after its file; the lines are game text.
  return ::AskSaveDifferences(PathToQString(DisplayName), Shown);
}

bool TWindowPrompts::ShowProgress(const std::string& Caption, int Maximum, int Position) {
  // -1 is the window's own "finished"; the model closes with CloseProgress instead.
  return ::ShowProgress(std::max(0, Position), Maximum, ToQString(Caption));
}

// Sends the -1 that ShowProgress above keeps out by raising negative positions to 0.
void TWindowPrompts::CloseProgress() { ::ShowProgress(-1, 0, QString()); }

// Without the leading :: the name would find this method itself, and the call would never end.
bool TWindowPrompts::ProgressCancelled() { return ::ProgressCancelled(); }

std::string TWindowPrompts::AskName(const std::string& Prompt) {
  return FromQString(::AskName(ToQString(Prompt)));
}

void TWindowPrompts::TellUser(const std::string& Text) { ShowInformation(MessageToQString(Text)); }
