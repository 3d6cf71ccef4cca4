/*
 * Sends errors, notices and questions through ShowBox, which asks the installed hook first and
 * opens a modal Qt box only when there is none. The hook lives in one static slot that
 * SetMessageBoxHook swaps. TScriptedMessageBoxes uses that swap to take over the boxes for its
 * lifetime.
 */
#include "ui/platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/ProgramInfo.h"
#include "ui/platform/TextConvert.h"

namespace {

TMessageBoxHook& CurrentHook() {
  static TMessageBoxHook Hook;
  return Hook;
}

bool ShowBox(TMessageKind Kind, const QString& Text) {
  if (CurrentHook()) return CurrentHook()(Kind, Text);
  QWidget* Parent = QApplication::activeWindow();
  switch (Kind) {
    case TMessageKind::Error:
      QMessageBox::critical(Parent, QStringLiteral("Error"), WithLineFeeds(Text));
      return true;
    case TMessageKind::Information:
      QMessageBox::information(Parent, QStringLiteral("Information"), WithLineFeeds(Text));
      return true;
    case TMessageKind::Confirmation:
      // No is the default button, and an answer other than Yes counts as a refusal.
      return QMessageBox::question(Parent, QStringLiteral("Confirm"), WithLineFeeds(Text),
                                   QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No) == QMessageBox::Yes;
  }
  return false;
}

}  // namespace

void ShowError(const QString& Text) { ShowBox(TMessageKind::Error, Text); }

void ShowInformation(const QString& Text) { ShowBox(TMessageKind::Information, Text); }

bool AskConfirmation(const QString& Text) { return ShowBox(TMessageKind::Confirmation, Text); }

QString ExceptionBoxText(const QString& Message) {
  return QStringLiteral("Something weird happened, please report the following error message to ") +
         QString::fromLatin1(SupportEmailAddress) + QStringLiteral("\r\n\r\n") + Message;
}

void ShowExceptionBox(const QString& Message) { ShowError(ExceptionBoxText(Message)); }

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook Hook) {
  // Moving out leaves the slot in an unspecified state, so the next line must assign it, even when
  // the new hook is empty.
  TMessageBoxHook Previous = std::move(CurrentHook());
  CurrentHook() = std::move(Hook);
  return Previous;
}

TScriptedMessageBoxes::TScriptedMessageBoxes() {
  // The hook captures this, so the object must stay at one address until its destructor takes the
  // hook out.
  FPrevious = SetMessageBoxHook([this](TMessageKind Kind, const QString& Text) {
    Shown.push_back({Kind, Text});
    if (Kind != TMessageKind::Confirmation) return true;
    // With Answers holding true then false, the first question gets true, the second false, and
    // the third DefaultAnswer. Errors and notices use up no answer.
    if (Answers.empty()) return DefaultAnswer;
    const bool Answer = Answers.front();
    Answers.pop_front();
    return Answer;
  });
}

// Puts back the hook found at construction, so nested scripts must end in reverse order of their
// creation.
TScriptedMessageBoxes::~TScriptedMessageBoxes() { SetMessageBoxHook(std::move(FPrevious)); }
