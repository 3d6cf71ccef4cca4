#pragma once
// The few questions the model has to put to the user. The model never shows a
// window itself: the window program installs an implementation at start-up,
// tests install scripted answers, and without either the default answers apply
// (save without asking, show nothing), which is what the command-line tool wants.
#include <memory>
#include <string>
#include <vector>

class IUserPrompts {
 public:
  virtual ~IUserPrompts() = default;

  // The "Save Differences?" question about the list shown as DisplayName, with
  // one line per changed figure. True saves, false discards.
  virtual bool AskSaveDifferences(const std::string& DisplayName,
                                  const std::vector<std::string>& Lines) = 0;

  // Shows or moves the shared progress display and handles pending events.
  // Maximum 0 or below keeps the previous maximum. Returns the cancel request.
  virtual bool ShowProgress(const std::string& Caption, int Maximum, int Position) = 0;
  // Hides the progress display and clears the cancel request.
  virtual void CloseProgress() = 0;
  // The cancel request after pending events were handled, for loops that poll
  // without moving the bar.
  virtual bool ProgressCancelled() = 0;

  // The one-line name prompt. An empty answer means no name was given.
  virtual std::string AskName(const std::string& Prompt) = 0;

  // An information message. The lists use it to say that a damaged file was
  // kept aside under a new name before anything could overwrite it.
  virtual void TellUser(const std::string& Text) = 0;
};
using IUserPromptsPtr = std::shared_ptr<IUserPrompts>;

// The answers used when nothing is installed: saves, never cancels, gives no
// name and shows nothing.
class TDefaultUserPrompts : public IUserPrompts {
 public:
  bool AskSaveDifferences(const std::string& DisplayName,
                          const std::vector<std::string>& Lines) override;
  bool ShowProgress(const std::string& Caption, int Maximum, int Position) override;
  void CloseProgress() override;
  bool ProgressCancelled() override;
  std::string AskName(const std::string& Prompt) override;
  void TellUser(const std::string& Text) override;
};

// Installs the prompts used from now on; null goes back to the default answers.
// Returns the previously installed prompts (null when the default was in use).
IUserPromptsPtr SetUserPrompts(IUserPromptsPtr Prompts);
// The prompts in use.
IUserPrompts& UserPrompts();
