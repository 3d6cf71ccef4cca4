// The army pane with a big collection: a generated database of 20,000 figures, every figure
// owned, and 200 saved armies of eight figures each. Opening an army is what a player does
// when clicking through the list of armies: the army file is read (the one left saved
// first), the list of armies refilled, the army checked against the inventory, the status
// bar, the missing figures, the army's list view and the main window's army totals
// rewritten, and the pane repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <filesystem>
#include <memory>
#include <string>

#include "WindowBench.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "lists/FigureListDef.h"
#include "ui/formArmyDef.h"
#include "ui/formBrenmarDef.h"

namespace {

constexpr int Figures = 20000;
constexpr int Armies = 200;
constexpr int ArmySize = 8;

std::unique_ptr<TformBrenmar> MainWindow;

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() / "tavrolan_bench_army";
}

std::string ArmyName(int I) {
  char Name[16];
  std::snprintf(Name, sizeof Name, "Army %03d", I);
  return Name;
}

void PrepareFolder() {
  static bool Done = false;
  if (Done) return;
  PrepareBenchFolder(Folder(), Figures, [](TGame& Game) {
    TFigListMaster& Master = Game.GetMaster();
    const int Count = Master.FigureCount();
    for (int A = 0; A < Armies; ++A) {
      TFigListArmy Army;
      for (int F = 0; F < ArmySize; ++F)
        Army.AddCount(Master.FigureAt((A * 97 + F * 2503) % Count)->GetNum(), 1 + F % 2);
      Army.SetPointLimit(300);
      Army.SaveAs(Game.GetArmyFolder() + ArmyName(A) + ".xml");
    }
    GetConfig()->SetLastArmy(ArmyName(0));
    GetConfig()->WriteString(MainWindowSection, "LASTSELECTEDVIEW", "army");
  });
  Done = true;
}

void StartProgram() {
  MainWindow = StartBenchProgram(Folder());
  MainWindow->resize(1150, 760);
  QApplication::processEvents();
}

void StopProgram() { StopBenchProgram(MainWindow); }

// Clicks through the list of armies, one army per iteration.
void BMOpenArmy(benchmark::State& State) {
  PrepareFolder();
  StartProgram();
  TformArmy& Pane = *MainWindow->formArmy;
  QTreeView& List = *Pane.lvArmy;
  int Row = 1;
  for (auto _ : State) {
    List.setCurrentIndex(List.model()->index(Row, 0));
    Pane.repaint();
    Row = (Row + 1) % Armies;
  }
  State.counters["armies"] = List.model()->rowCount();
  StopProgram();
}
BENCHMARK(BMOpenArmy)->Unit(benchmark::kMillisecond)->UseRealTime();

// One figure more and one less in the current army: the check, the pane's status and the
// army's list view with the main window's totals follow each change.
void BMArmyCountChange(benchmark::State& State) {
  PrepareFolder();
  StartProgram();
  TFigListArmy& Army = GetGame().GetArmy();
  const std::string Num = GetGame().GetMaster().FigureAt(Figures / 2)->GetNum();
  bool Plus = true;
  for (auto _ : State) {
    if (Plus)
      Army.AddCount(Num, 1);
    else
      Army.RemoveCount(Num, 1);
    Plus = !Plus;
  }
  StopProgram();
}
BENCHMARK(BMArmyCountChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pane's own share: the army check, the sums and the status texts.
void BMRefreshArmyStatus(benchmark::State& State) {
  PrepareFolder();
  StartProgram();
  TformArmy& Pane = *MainWindow->formArmy;
  for (auto _ : State) Pane.RefreshArmyStatus();
  StopProgram();
}
BENCHMARK(BMRefreshArmyStatus)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
