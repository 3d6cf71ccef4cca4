/*
 * Starts the tool as a child process whose standard streams are temporary files, and builds the
 * same game inside the test process for comparison. ToolTest gives each test a fresh program
 * folder and working folder under one root; its helpers write lists and settings there before a
 * run reads them. The in-process game works through process-wide state (the current game, the
 * figure registry and the settings), which TModelGame clears when it ends or fails to start. Two
 * TModelGame objects alive at once would therefore disturb each other.
 */
#include "ToolFixture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "core/FileUtils.h"
#include "core/UserPrompts.h"
#include "core/config.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureListDef.h"
#include "lists/GameLists.h"

namespace fs = std::filesystem;

namespace {

// Whether the process catches SIGINT: the caught-signals mask of its status
// in /proc (hexadecimal, bit N - 1 for signal N).
bool CatchesInterrupt(pid_t Pid) {
  std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
  std::string Line;
  while (std::getline(Status, Line)) {
    if (Line.rfind("SigCgt:", 0) == 0) {
      // The mask follows the seven characters of the label, and stoull skips the white space
      // before it. SIGINT is 2, so a mask ending in 2 shifted right by one leaves the lowest bit
      // set.
      return (std::stoull(Line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1;
    }
  }
  // A status file that cannot be opened gives no lines and counts as not catching the signal.
  return false;
}

}  // namespace

TToolResult RunTool(const std::vector<std::string>& Args, const fs::path& WorkDir,
                    const fs::path& Program, bool Interrupt, const std::string& Input) {
  static std::atomic<int> Serial{0};
  // The process id keeps test programs running side by side apart, the counter the runs within one
  // of them.
  const fs::path Base =
      fs::temp_directory_path() /
      ("tavrolan_tool_run_" + std::to_string(::getpid()) + "_" + std::to_string(Serial++));
  const std::string OutFile = Base.string() + ".out", ErrFile = Base.string() + ".err";
  const std::string InFile = Base.string() + ".in";
  // Files stand in for pipes so that the parent can simply wait: a child with much output would
  // block on a full pipe that nobody reads.
  WriteFileAtomic(InFile, Input);
  // Argv owns the characters CArgs points to, so it must not change after this. Both are built
  // before the fork because the child may not allocate memory.
  std::vector<std::string> Argv = {Program.string()};
  Argv.insert(Argv.end(), Args.begin(), Args.end());
  std::vector<char*> CArgs;
  for (std::string& A : Argv) CArgs.push_back(A.data());
  CArgs.push_back(nullptr);

  const pid_t Child = ::fork();
  if (Child < 0) throw std::runtime_error("fork failed");
  if (Child == 0) {
    // Only async-signal-safe calls from here on.
    const int Out = ::open(OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int Err = ::open(ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int In = ::open(InFile.c_str(), O_RDONLY);
    // _exit skips the exit handlers and stream buffers inherited from the test process. A test
    // sees 126 when the set-up fails and 127 when the program cannot be started.
    if (Out < 0 || Err < 0 || In < 0) ::_exit(126);
    // From here a relative Program path is looked up from WorkDir, not from where the test runs.
    if (::chdir(WorkDir.c_str()) != 0) ::_exit(126);
    ::dup2(In, 0);
    ::dup2(Out, 1);
    ::dup2(Err, 2);
    ::execv(CArgs[0], CArgs.data());
    ::_exit(127);
  }
  int Status = 0;
  bool Ended = false;
  if (Interrupt) {
    // Pressed as soon as the tool listens for it, so that it lands in the
    // tool's work, not before it.
    const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // With WNOHANG, waitpid gives 0 while the child runs and its id once it has ended. Ended then
    // holds back both the signal and the second wait, as the id is no longer the child's.
    while (!(Ended = ::waitpid(Child, &Status, WNOHANG) == Child) && !CatchesInterrupt(Child) &&
           std::chrono::steady_clock::now() < GiveUp) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!Ended) ::kill(Child, SIGINT);
  }
  if (!Ended) ::waitpid(Child, &Status, 0);
  TToolResult Result;
  // A child killed by a signal gets the shell's number: SIGINT, 2, gives 130.
  Result.Exit = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
  Result.Out = ReadFileBytes(OutFile);
  Result.Err = ReadFileBytes(ErrFile);
  fs::remove(OutFile);
  fs::remove(ErrFile);
  fs::remove(InFile);
  return Result;
}

std::string ReadText(const fs::path& File) { return ReadFileBytes(File.string()); }

void WriteText(const fs::path& File, const std::string& Text) {
  fs::create_directories(File.parent_path());
  WriteFileAtomic(File.string(), Text);
}

// RootAttributes is joined straight to the element name, so a non-empty value must start with a
// space. Tests compare the result byte for byte with saved files, hence the CR LF line ends and
// the two-space indent.
std::string ListText(const std::vector<std::pair<std::string, int>>& Counts,
                     const std::string& RootAttributes) {
  std::string Text = "<army" + RootAttributes + ">\r\n";
  for (const auto& [Num, Count] : Counts)
    Text += "  <figure count=\"" + std::to_string(Count) + "\" id=\"" + Num + "\"/>\r\n";
  return Text + "</army>\r\n";
}

TModelGame::TModelGame(const fs::path& Folder) {
  ResetConfigForTests();
  SetConfigFileName((Folder / "hcconfig.xml").string());
  TGameOptions Options;
  Options.Lists = NewGameLists;
  Options.ProgramFolder = Folder.string();
  try {
    FGame = std::make_shared<TGame>(Options);
    SetGame(FGame);
    GetConfig()->SetStatMode(1);
    // Called for their effect: a list that fails to load throws here, inside the try, and not
    // later in a test.
    FGame->GetMaster();
    FGame->GetInventory();
  } catch (...) {
    // No destructor runs for a game that failed to start: the next test must not find it.
    SetGame(nullptr);
    FGame.reset();
    ClearFigureRegistry();
    ResetConfigForTests();
    throw;
  }
}

TModelGame::~TModelGame() {
  // The global reference goes first, so that the reset can drop the game before the registry and
  // settings are cleared.
  SetGame(nullptr);
  FGame.reset();
  ClearFigureRegistry();
  ResetConfigForTests();
}

IGame& TModelGame::Game() const { return *FGame; }
IConfig& TModelGame::Config() const { return *GetConfig(); }

TFigList& TModelGame::List(const std::string& Kind) const {
  if (Kind == "master") return FGame->GetMaster();
  if (Kind == "inventory") return FGame->GetInventory();
  if (Kind == "army") return FGame->GetArmy();
  // Every other kind, a misspelt one included, ends up here.
  return FGame->GetTrade();
}

void ToolTest::SetUp() {
  static std::atomic<int> Serial{0};
  FRoot = fs::temp_directory_path() /
          ("tavrolan_tool_" + std::to_string(::getpid()) + "_" + std::to_string(Serial++));
  fs::remove_all(FRoot);
  FFolder = FRoot / "program";
  FWorkDir = FRoot / "work";
  fs::create_directories(FFolder);
  fs::create_directories(FWorkDir);
  // Only the figure database is laid down. Without a settings file, the first run in each test is
  // a first start.
  WriteFileAtomic((FFolder / "hcfigdata.xml").string(), ToolDatabase);
}

void ToolTest::TearDown() {
  std::error_code Ec;
  // The error code overload keeps a failed removal from throwing out of the tear-down.
  fs::remove_all(FRoot, Ec);
}

TToolResult ToolTest::Tool(std::vector<std::string> Args, const std::string& Input) const {
  // The folder option belongs to the tool itself, so it goes ahead of the command name.
  Args.insert(Args.begin(), {"--folder", FFolder.string()});
  return RunTool(Args, FWorkDir, TAVROLAN_TOOL, false, Input);
}

std::string ToolTest::ToolOut(const std::vector<std::string>& Args,
                              const std::string& Input) const {
  TToolResult Result = Tool(Args, Input);
  EXPECT_EQ(Result.Exit, 0) << Result.Err;
  EXPECT_EQ(Result.Err, "");
  return Result.Out;
}

void ToolTest::WriteArmy(const std::string& Name, const std::string& Text) const {
  WriteText(FFolder / "Teams" / (Name + ".xml"), Text);
}

void ToolTest::WriteInventory(const std::string& Name, const std::string& Text) const {
  WriteText(FFolder / "HCInventories" / (Name + ".xml"), Text);
}

void ToolTest::WriteTrade(const std::string& Name, const std::string& Text) const {
  WriteText(FFolder / "HCTrades" / (Name + ".xml"), Text);
}

void ToolTest::EditSettings(const std::function<void(IConfig&)>& Edit) const {
  // This is a store of its own on the file, apart from the one GetConfig gives. Edits reach the
  // file at Save, so call this before starting the tool.
  auto Config = NewConfig((FFolder / "hcconfig.xml").string());
  Edit(*Config);
  Config->Save();
}

void ToolTest::SetCurrentLists(const std::string& Inventory, const std::string& Army,
                               const std::string& Trade) const {
  EditSettings([&](IConfig& Config) {
    if (!Inventory.empty()) Config.SetDefaultInventory(Inventory);
    if (!Army.empty()) Config.SetLastArmy(Army);
    if (!Trade.empty()) Config.SetLastTrade(Trade);
  });
}
