// The window with a big collection: a generated database of 20,000 figures, every
// figure owned. Start-up runs the program's sequence (game object, master list and
// inventory read from their files, the windows built, the layout restored, the main
// window shown and painted); the key benchmark presses + (then -) on the selected
// inventory row and repaints the grid, which is what a player waits for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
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
#include "ui/formFigureListFilterDef.h"
#include "ui/formFigureStatsDef.h"
#include "ui/formInventoryDef.h"
#include "ui/formMasterDef.h"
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

// One keystroke in the master pane's name mask: the map filters all 20,000 figures once and
// the grid repaints. Keystrokes alternate between typing a letter (the rows narrow to the
// names holding it) and taking it back (every row returns), so the figure is their average.
void BM_NameMaskKeystroke(benchmark::State& State) {
  PrepareFolder();
  StartProgram();
  IFigureListView& View = *MainWindow->formMaster->GetListView();
  QLineEdit* Mask = View.GetFilterPanel()->edNameMask;
  Mask->clear();
  TDrawGrid& Grid = View.GetGrid();
  int Rebuilds = 0;
  std::string ID;
  View.GetMap().GetRowListeners()->AddListener(ID, [&](TObject*) { ++Rebuilds; });
  bool Type = true;
  long long Keys = 0;
  for (auto _ : State) {
    QKeyEvent Press(QEvent::KeyPress, Type ? Qt::Key_E : Qt::Key_Backspace, Qt::NoModifier,
                    Type ? QStringLiteral("e") : QString());
    QApplication::sendEvent(Mask, &Press);
    Grid.viewport()->repaint();
    Type = !Type;
    ++Keys;
  }
  State.counters["figures"] = GetGame().GetMaster().FigureCount();
  State.counters["rebuilds_per_key"] = static_cast<double>(Rebuilds) / static_cast<double>(Keys);
  View.GetMap().GetRowListeners()->RemoveListener(ID);
  StopProgram();
}
BENCHMARK(BM_NameMaskKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// One redraw of the statistics panel docked at the bottom: the display step for another
// figure (picture, team, powers, the dial's cells repainted) and the panel painted.
void BM_StatsPanelRedraw(benchmark::State& State) {
  PrepareFolder();
  StartProgram();
  TformFigureStats& Stats = *MainWindow->formFigureStats;
  TFigListMaster& Master = GetGame().GetMaster();
  const IFigurePtr Figures[] = {Master.FigureAt(Master.FigureCount() / 3),
                                Master.FigureAt(Master.FigureCount() / 2),
                                Master.FigureAt(Master.FigureCount() - 1)};
  size_t Next = 0;
  for (auto _ : State) {
    Stats.ShowFigure(Figures[Next], true);
    Stats.repaint();
    Next = (Next + 1) % std::size(Figures);
  }
  State.counters["figures"] = Master.FigureCount();
  StopProgram();
}
BENCHMARK(BM_StatsPanelRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a held arrow key costs the panel between redraws: the request is stamped and the idle
// step finds that the selection has not rested yet.
void BM_StatsPanelRequestWhileMoving(benchmark::State& State) {
  PrepareFolder();
  StartProgram();
  TformFigureStats& Stats = *MainWindow->formFigureStats;
  TFigListMaster& Master = GetGame().GetMaster();
  int Index = 0;
  for (auto _ : State) {
    Stats.RequestFigure(Master.FigureAt(Index));
    benchmark::DoNotOptimize(Stats.aeMainIdle());
    Index = (Index + 1) % Master.FigureCount();
  }
  StopProgram();
}
BENCHMARK(BM_StatsPanelRequestWhileMoving)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
