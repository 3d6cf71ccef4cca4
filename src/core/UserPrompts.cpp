/*
 * Keeps the one installed set of prompts for the whole program and falls back to the default
 * answers while none is installed.
 */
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
  static IUserPromptsPtr Instance;
  return Instance;
}
}  // namespace

IUserPromptsPtr SetUserPrompts(IUserPromptsPtr Prompts) {
  IUserPromptsPtr Previous = std::move(Installed());
  Installed() = std::move(Prompts);
  return Previous;
}

IUserPrompts& UserPrompts() {
  static TDefaultUserPrompts Defaults;
  IUserPrompts* Current = Installed().get();
  // The reference holds no share of the prompts, so it must not outlive their replacement unless
  // something else keeps them.
  return Current ? *Current : Defaults;
}
