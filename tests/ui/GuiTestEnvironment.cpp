// Every window test runs inside one application object that lives for the whole program.
#include <gtest/gtest.h>

#include "ui/formProgressDef.h"
#include "ui/platform/Application.h"

namespace {

class TGuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    FApp = new TApplication(FArgc, FArgv);
  }
  void TearDown() override {
    FreeProgressWindow();
    delete FApp;
    FApp = nullptr;
  }

 private:
  int FArgc = 1;
  char FName[16] = "test_ui";
  char* FArgv[2] = {FName, nullptr};
  TApplication* FApp = nullptr;
};

[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace
