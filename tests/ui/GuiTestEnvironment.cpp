// Every window test runs inside one application object that lives for the whole program.
#include <gtest/gtest.h>

#include "ui/formProgressDef.h"
#include "ui/platform/Application.h"

namespace {

class TGuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App = new TApplication(Argc, Argv);
  }
  void TearDown() override {
    FreeProgressWindow();
    delete App;
    App = nullptr;
  }

 private:
  int Argc = 1;
  char Name[16] = "test_ui";
  char* Argv[2] = {Name, nullptr};
  TApplication* App = nullptr;
};

[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace
