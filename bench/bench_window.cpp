// The window with a big collection: a generated database of 20,000 figures, every
// figure owned. Start-up runs the program's sequence (game object, master list and
// inventory read from their files, the windows built, the layout restored, the main
// window shown and painted); the key benchmark presses + (then -) on the selected
// inventory row and repaints the grid, which is what a player waits for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "FigDbGenerator.h"
#include "core/FileUtils.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"
#include "lists/GameLists.h"
#include "ui/FigureListViewDef.h"
#include "ui/formBrenmarDef.h"
#include "ui/formInventoryDef.h"
#include "ui/platform/DrawGrid.h"

namespace {

constexpr int kFigures = 20000;

std::unique_ptr<TformBrenmar> MainWindow;

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / "tavrolan_bench_window";
}

// A program folder holding the generated database and an inventory of every figure.
void PrepareFolder() {
  static bool Done = false;
  if (Done) return;
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  TFigDbOptions Db;
  Db.FigureCount = kFigures;
  WriteFileAtomic((Folder() / "hcfigdata.xml").string(), GenerateFigureDatabase(Db));
  ResetConfigForTests();
  SetConfigFileName((Folder() / "hcconfig.xml").string());
  TGameOptions Options;
  Options.Lists = NewGameLists;
  Options.ProgramFolder = Folder().string();
  auto Game = std::make_shared<TGame>(Options);
  SetGame(Game);
  TFigListMaster& Master = Game->GetMaster();
  TFigListInventory& Inventory = Game->GetInventory();
  for (int I = 0; I < Master.FigureCount(); ++I)
    Inventory.SetCount(Master.FigureAt(I)->GetNum(), 1 + I % 3);
  Inventory.Save();
  GetConfig()->Save();
  SetGame(nullptr);
  ClearFigureRegistry();
  ResetConfigForTests();
  Done = true;
}

void StartProgram() {
  SetConfigFileName((Folder() / "hcconfig.xml").string());
  TGameOptions Options;
  Options.Lists = NewGameLists;
  Options.ProgramFolder = Folder().string();
  SetGame(std::make_shared<TGame>(Options));
  GetGame().GetMaster();
  GetGame().GetInventory();
  GetConfig()->SetStatMode(1);
  MainWindow = std::make_unique<TformBrenmar>();
  MainWindow->RestoreLayout();
  MainWindow->show();
  MainWindow->repaint();
  QApplication::processEvents();
}

void StopProgram() {
  MainWindow.reset();
  SetGame(nullptr);
  ClearFigureRegistry();
  ResetConfigForTests();
}

void BM_StartUp(benchmark::State& State) {
  PrepareFolder();
  for (auto _ : State) {
    StartProgram();
    State.PauseTiming();
    StopProgram();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PlusKeyInInventory(benchmark::State& State) {
  PrepareFolder();
  StartProgram();
  IFigureListView& View = *MainWindow->formInventory->GetListView();
  TDrawGrid& Grid = View.GetGrid();
  View.SelectFigure(View.GetMap().FigureAt(View.GetMap().Count() / 2));
  bool Plus = true;
  for (auto _ : State) {
    QChar Key(Plus ? '+' : '-');
    Grid.OnKeyPress(&Grid, Key);
    Grid.viewport()->repaint();
    Plus = !Plus;
  }
  State.counters["rows"] = View.GetMap().Count();
  StopProgram();
}
BENCHMARK(BM_PlusKeyInInventory)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two halves of a key press apart: the model's change with every listener it wakes
// (rebuilds of the maps, status bar totals), and a repaint of the grid alone.
void BM_InventoryChangeOnly(benchmark::State& State) {
  PrepareFolder();
  StartProgram();
  IFigureListView& View = *MainWindow->formInventory->GetListView();
  const std::string Num = View.GetMap().FigureAt(View.GetMap().Count() / 2)->GetNum();
  TFigListInventory& Inventory = GetGame().GetInventory();
  bool Plus = true;
  for (auto _ : State) {
    if (Plus)
      Inventory.AddCount(Num, 1);
    else
      Inventory.RemoveCount(Num, 1);
    Plus = !Plus;
  }
  StopProgram();
}
BENCHMARK(BM_InventoryChangeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InventoryRepaintOnly(benchmark::State& State) {
  PrepareFolder();
  StartProgram();
  TDrawGrid& Grid = MainWindow->formInventory->GetListView()->GetGrid();
  for (auto _ : State) Grid.viewport()->repaint();
  StopProgram();
}
BENCHMARK(BM_InventoryRepaintOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
