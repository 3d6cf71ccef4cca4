// The program entry: the start-up and shutdown sequence.
#include <QCheckBox>
#include <QDir>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "core/FileUtils.h"
#include "core/FolderLock.h"
#include "core/UserPrompts.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureListDef.h"
#include "lists/GameLists.h"
#include "ui/HintThread.h"
#include "ui/WindowPrompts.h"
#include "ui/formBrenmarDef.h"
#include "ui/formHCAboutDef.h"
#include "ui/formHCInstallationWizardDef.h"
#include "ui/formProgressDef.h"
#include "ui/formTipOfTheDayDef.h"
#include "ui/platform/Application.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/PaintedNotice.h"
#include "ui/platform/PathConvert.h"

namespace {

// Runs the program once the application object exists; returns the exit code.
int RunProgram(TApplication& App) {
  // Bare file names (settings, figure database, generated documents) live beside the program.
  QDir::setCurrent(PathToQString(ProgramFolder()));
  // One Tavrolan per folder for the whole run; a command of the tool that is
  // just running gets a few seconds to finish.
  std::optional<TFolderLock> Lock(std::in_place, ProgramFolder(), std::chrono::seconds(3));
  SetUserPrompts(std::make_shared<TWindowPrompts>());

  TGameOptions Options;
  Options.Lists = NewGameLists;
  SetGame(std::make_shared<TGame>(Options));
  IGame& Game = GetGame();
  // The splash stands while the figures load and the windows are built; it goes when this
  // block ends, also when a step fails.
  std::optional<TformHCAboutDialog> Splash(std::in_place);
  Splash->ShowSplash();
  App.processEvents();
  // Every start shows the best click's statistics: the figures work them out as they are read.
  std::shared_ptr<IConfig> Config = GetConfig();
  Config->SetStatMode(1);
  Game.GetMaster();
  Game.GetInventory();

  const std::string Notice = Config->TakeRecoveryNotice();
  if (!Notice.empty()) {
    // The splash stays on top of everything: it would hide the message.
    Splash->hide();
    ShowInformation(MessageToQString(Notice));
  }

  // The main window builds every pane, panel and dialog it owns.
  auto MainWindow = std::make_unique<TformBrenmar>();
  MainWindow->RestoreLayout();
  if (Config->IsFresh()) MainWindow->SetUpFreshStart();

  MainWindow->CheckUpdatesAtFirstShow = true;
  MainWindow->DailyBackupAtFirstShow = true;
  MainWindow->show();
  if (MainWindow->formTips->cbShowTipsOnStartup->isChecked()) MainWindow->formTips->show();
  Splash.reset();
  // Every hint of the program shows in the rich hint window from now on.
  InstallRichHints(App);
  const int Result = App.exec();

  // The settings and lists were written as the main window closed, and nothing is written
  // after it: the folder is free for the next Tavrolan at once, while this one frees memory.
  Lock.reset();
  MainWindow.reset();
  FreeProgressWindow();
  return Result;
}

}  // namespace

int main(int argc, char* argv[]) {
  TApplication App(argc, argv);
  InstallPaintedNotice(App);
  int Result = 1;
  try {
    // A program folder that is not installed yet gets the installation wizard instead.
    if (RunInstallerIfNeeded()) return 0;
    Result = RunProgram(App);
  } catch (const EFolderInUse& E) {
    // Not a fault to report: the player started the program a second time.
    ShowError(MessageToQString(E.what()));
  } catch (const std::exception& E) {
    // Start-up could not finish: say why instead of ending without a word.
    ShowExceptionBox(MessageToQString(E.what()));
  }
  SetUserPrompts(nullptr);
  SetGame(nullptr);
  return Result;
}
