#include "core/UserPrompts.h"

bool TDefaultUserPrompts::AskSaveDifferences(const std::string&, const std::vector<std::string>&) {
  return true;
}
bool TDefaultUserPrompts::ShowProgress(const std::string&, int, int) { return false; }
void TDefaultUserPrompts::CloseProgress() {}
bool TDefaultUserPrompts::ProgressCancelled() { return false; }
std::string TDefaultUserPrompts::AskName(const std::string&) { return {}; }
void TDefaultUserPrompts::TellUser(const std::string&) {}

namespace {
IUserPromptsPtr& Installed() {
  static IUserPromptsPtr installed;
  return installed;
}
}  // namespace

IUserPromptsPtr SetUserPrompts(IUserPromptsPtr Prompts) {
  IUserPromptsPtr previous = std::move(Installed());
  Installed() = std::move(Prompts);
  return previous;
}

IUserPrompts& UserPrompts() {
  static TDefaultUserPrompts defaults;
  IUserPrompts* installed = Installed().get();
  return installed ? *installed : defaults;
}
