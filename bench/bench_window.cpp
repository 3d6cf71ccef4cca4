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

#include "WindowBench.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"
#include "ui/FigureListViewDef.h"
#include "ui/formBrenmarDef.h"
#include "ui/formFigureListFilterDef.h"
#include "ui/formFigureStatsDef.h"
#include "ui/formInventoryDef.h"
#include "ui/formMasterDef.h"
#include "ui/platform/DrawGrid.h"

namespace {

constexpr int BenchFigureCount = 20000;

std::unique_ptr<TformBrenmar> MainWindow;

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / "tavrolan_bench_window";
}

void PrepareFolder() {
  static bool Done = false;
  if (Done) return;
  PrepareBenchFolder(Folder(), BenchFigureCount);
  Done = true;
}

void StartProgram() { MainWindow = StartBenchProgram(Folder()); }

void StopProgram() { StopBenchProgram(MainWindow); }

void BMStartUp(benchmark::State& State) {
  PrepareFolder();
  for (auto _ : State) {
    StartProgram();
    State.PauseTiming();
    StopProgram();
    State.ResumeTiming();
  }
}
BENCHMARK(BMStartUp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// What the process still does after its main window has closed (the close offers and writes
// every save): freeing the windows, the lists and the figures.
void BMFreeAfterClose(benchmark::State& State) {
  PrepareFolder();
  for (auto _ : State) {
    State.PauseTiming();
    StartProgram();
    MainWindow->close();
    State.ResumeTiming();
    StopProgram();
  }
}
BENCHMARK(BMFreeAfterClose)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BMPlusKeyInInventory(benchmark::State& State) {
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
BENCHMARK(BMPlusKeyInInventory)->Unit(benchmark::kMillisecond)->UseRealTime();

// One keystroke in the master pane's name mask: the map filters all 20,000 figures once and
// the grid repaints. Keystrokes alternate between typing a letter (the rows narrow to the
// names holding it) and taking it back (every row returns), so the figure is their average.
void BMNameMaskKeystroke(benchmark::State& State) {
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
BENCHMARK(BMNameMaskKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two halves of a key press apart: the model's change with every listener it wakes
// (rebuilds of the maps, status bar totals), and a repaint of the grid alone.
void BMInventoryChangeOnly(benchmark::State& State) {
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
BENCHMARK(BMInventoryChangeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BMInventoryRepaintOnly(benchmark::State& State) {
  PrepareFolder();
  StartProgram();
  TDrawGrid& Grid = MainWindow->formInventory->GetListView()->GetGrid();
  for (auto _ : State) Grid.viewport()->repaint();
  StopProgram();
}
BENCHMARK(BMInventoryRepaintOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// One redraw of the statistics panel docked at the bottom: the display step for another
// figure (picture, team, powers, the dial's cells repainted) and the panel painted.
void BMStatsPanelRedraw(benchmark::State& State) {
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
BENCHMARK(BMStatsPanelRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a held arrow key costs the panel between redraws: the request is stamped and the idle
// step finds that the selection has not rested yet.
void BMStatsPanelRequestWhileMoving(benchmark::State& State) {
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
BENCHMARK(BMStatsPanelRequestWhileMoving)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
