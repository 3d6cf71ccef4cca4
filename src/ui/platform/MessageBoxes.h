#pragma once
// The program's standard message boxes. Every box goes through one hook so that a test can
// record what the player would have been told and preset the answer to the next question.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

enum class TMessageKind { Error, Information, Confirmation };

// Returns the answer: true for Yes (and for OK, which is the only button of the other kinds).
using TMessageBoxHook = std::function<bool(TMessageKind Kind, const QString& Text)>;

void ShowError(const QString& Text);
void ShowInformation(const QString& Text);
// A Yes/No question; true for Yes.
bool AskConfirmation(const QString& Text);

// The text of the box that shows an exception the event loop caught.
QString ExceptionBoxText(const QString& Message);
void ShowExceptionBox(const QString& Message);

// Installs a hook in place of the real boxes (an empty one restores them); returns the previous.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook Hook);

// While alive, answers every box from a script instead of showing it, and records each one.
class TScriptedMessageBoxes {
 public:
  struct TShown {
    TMessageKind Kind;
    QString Text;
  };

  TScriptedMessageBoxes();
  ~TScriptedMessageBoxes();
  TScriptedMessageBoxes(const TScriptedMessageBoxes&) = delete;
  TScriptedMessageBoxes& operator=(const TScriptedMessageBoxes&) = delete;

  // The answer to the next confirmation; without one, questions are answered DefaultAnswer.
  void PresetAnswer(bool Yes) { Answers.push_back(Yes); }

  std::vector<TShown> Shown;
  std::deque<bool> Answers;
  bool DefaultAnswer = false;

 private:
  TMessageBoxHook FPrevious;
};
