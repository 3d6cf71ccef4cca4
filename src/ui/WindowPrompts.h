#pragma once
// The model's questions to the player, answered by the program's own dialogs. Installed at
// start-up with SetUserPrompts.
#include "core/UserPrompts.h"

class TWindowPrompts : public IUserPrompts {
 public:
  bool AskSaveDifferences(const std::string& DisplayName,
                          const std::vector<std::string>& Lines) override;
  bool ShowProgress(const std::string& Caption, int Maximum, int Position) override;
  void CloseProgress() override;
  bool ProgressCancelled() override;
  std::string AskName(const std::string& Prompt) override;
  void TellUser(const std::string& Text) override;
};
