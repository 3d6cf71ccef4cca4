#include "ToolSession.h"

#include <iostream>
#include <set>
#include <stdexcept>
#include <system_error>

#include "ListKinds.h"
#include "core/FileUtils.h"
#include "core/FolderLock.h"
#include "core/UserPrompts.h"
#include "core/config.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapClear.h"
#include "lists/FigureListMapDef.h"
#include "lists/GameLists.h"

namespace {

// The tool never asks: it saves where the program would ask "Save
// Differences?", shows no progress and tells the user on standard error what
// the program would tell in a message box.
// A damaged list may be read more than once in one command (the current army
// is also one of the saved armies); the player hears about it once.
class TToolPrompts : public TDefaultUserPrompts {
 public:
  void TellUser(const std::string& Text) override {
    if (FTold.insert(Text).second) std::cerr << "tavrolan-tool: " << Text << "\n";
  }

 private:
  std::set<std::string> FTold;
};

std::filesystem::path ResolveProgramFolder(const std::string& Folder,
                                           const std::filesystem::path& Caller) {
  if (Folder.empty()) return std::filesystem::path(::ProgramFolder());
  std::filesystem::path Path = Caller / Folder;
  std::error_code Ec;
  if (!std::filesystem::is_directory(Path, Ec))
    throw std::runtime_error("The program folder " + Folder + " is not a folder");
  return std::filesystem::canonical(Path);
}

// On new settings the program clears the filters of its four panes and saves
// the settings, the army and the inventory, which gives the first army and
// inventory their files. The tool does the same, so that the program, started
// later on this folder, shows its panes as after its own first start; the
// files are written when the command has succeeded (Finish).
void ClearFiltersOfFirstStart(IGame& Game) {
  for (const TListKindRow& Kind : ListKindRows()) {
    TFigureListMap Map(Kind.Current(Game), std::string(Kind.Section), Kind.CountsShown);
    ClearMapFilters(Map);
  }
}

}  // namespace

TToolSession::TToolSession(const std::string& Folder, std::chrono::milliseconds LockWait)
    : FCallerFolder(std::filesystem::current_path()),
      FProgramFolder(ResolveProgramFolder(Folder, FCallerFolder)),
      FLock(std::make_unique<TFolderLock>(FProgramFolder.string(), LockWait)) {
  FPrompts = std::make_shared<TToolPrompts>();
  SetUserPrompts(FPrompts);
  // The settings file and the figure database are bare names that the program
  // resolves against its current folder, which is the program folder.
  std::filesystem::current_path(FProgramFolder);

  TGameOptions Options;

  Options.Lists = NewGameLists;
  Options.ProgramFolder = FProgramFolder.string();
  FGame = std::make_shared<TGame>(Options);
  SetGame(FGame);

  SetConfigFileName(FGame->GetConfigFileName());
  FConfig = GetConfig();
  if (std::string Notice = FConfig->TakeRecoveryNotice(); !Notice.empty())
    std::cerr << "tavrolan-tool: " << Notice << "\n";
  // The figures compute their statistics in the stored mode while the master
  // list loads; the program then sets best click and recomputes them all.
  // Setting the mode first gives the same figures with one computation.
  FConfig->SetStatMode(1);
  FGame->GetMaster();
  FGame->GetInventory();
  if (FConfig->IsFresh()) {
    ClearFiltersOfFirstStart(*FGame);
    FFirstStart = true;
  }
}

TToolSession::~TToolSession() {
  SetGame(nullptr);
  SetUserPrompts(nullptr);
}

IGame& TToolSession::Game() const { return *FGame; }
IConfig& TToolSession::Config() const { return *FConfig; }

std::string TToolSession::ProgramFolder() const { return (FProgramFolder / "").string(); }

std::filesystem::path TToolSession::UserPath(const std::string& Path) const {
  return FCallerFolder / Path;
}

void TToolSession::WriteDocument(std::string_view Text, const std::string& Output,
                                 const std::string& DefaultName) const {
  if (Output == "-") {
    std::cout.write(Text.data(), static_cast<std::streamsize>(Text.size()));
    std::cout.flush();
    if (!std::cout) throw std::runtime_error("Cannot write to standard output");
    return;
  }
  std::filesystem::path Path = Output.empty() ? FProgramFolder / DefaultName : UserPath(Output);
  WriteFileAtomic(Path.string(), Text);
}

void TToolSession::Finish() {
  if (FFirstStart) {
    FGame->GetArmy().Save();
    FGame->GetInventory().Save();
  }
  if (!FKeepSettingsFile) FConfig->Save();
}
