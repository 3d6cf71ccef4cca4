// The window with a big collection: the program's own database of 656 figures and generated
// ones of 20,000 and 100,000 figures, every figure owned. Start-up runs the program's sequence
// (game object, master list and inventory read from their files, the windows built, the layout
// restored, the main window shown and painted); the key benchmark presses + (then -) on the
// selected inventory row and repaints the grid, which is what a player waits for.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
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
#include "ui/platform/CheckListBox.h"
#include "ui/platform/DrawGrid.h"

namespace {

std::unique_ptr<TformBrenmar> MainWindow;

std::filesystem::path Folder(int Figures) {
  return std::filesystem::temp_directory_path() /
         ("tavrolan_bench_window_" + std::to_string(Figures));
}

void PrepareFolder(int Figures) {
  static std::set<int> Done;
  if (!Done.insert(Figures).second) return;
  PrepareBenchFolder(Folder(Figures), Figures);
}

void StartProgram(int Figures) {
  PrepareFolder(Figures);
  MainWindow = StartBenchProgram(Folder(Figures));
}

void StopProgram() { StopBenchProgram(MainWindow); }

int Figures(const benchmark::State& State) { return static_cast<int>(State.range(0)); }

void BMStartUp(benchmark::State& State) {
  PrepareFolder(Figures(State));
  for (auto _ : State) {
    StartProgram(Figures(State));
    State.PauseTiming();
    StopProgram();
    State.ResumeTiming();
  }
}
BENCHMARK(BMStartUp)
    ->Apply(BenchSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// What the process still does after its main window has closed (the close offers and writes
// every save): freeing the windows, the lists and the figures.
void BMFreeAfterClose(benchmark::State& State) {
  PrepareFolder(Figures(State));
  for (auto _ : State) {
    State.PauseTiming();
    StartProgram(Figures(State));
    MainWindow->close();
    State.ResumeTiming();
    StopProgram();
  }
}
BENCHMARK(BMFreeAfterClose)
    ->Apply(BenchSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

void BMPlusKeyInInventory(benchmark::State& State) {
  StartProgram(Figures(State));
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
BENCHMARK(BMPlusKeyInInventory)->Apply(BenchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// One keystroke in the master pane's name mask: the map filters the figures once and the
// grid repaints. Keystrokes alternate between typing a letter (the rows narrow to the
// names holding it) and taking it back (every row returns), so the figure is their average.
void BMNameMaskKeystroke(benchmark::State& State) {
  StartProgram(Figures(State));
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
BENCHMARK(BMNameMaskKeystroke)->Apply(BenchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two directions of a keystroke apart: typing a letter into the empty mask (the rows
// narrow to the names holding it) and taking it back (every row returns). Only the timed
// direction counts; the other restores the mask between iterations.
void NameMaskKey(benchmark::State& State, bool Typing) {
  StartProgram(Figures(State));
  IFigureListView& View = *MainWindow->formMaster->GetListView();
  QLineEdit* Mask = View.GetFilterPanel()->edNameMask;
  Mask->clear();
  TDrawGrid& Grid = View.GetGrid();
  const auto Press = [&](bool Letter) {
    QKeyEvent Key(QEvent::KeyPress, Letter ? Qt::Key_E : Qt::Key_Backspace, Qt::NoModifier,
                  Letter ? QStringLiteral("e") : QString());
    QApplication::sendEvent(Mask, &Key);
    Grid.viewport()->repaint();
  };
  for (auto _ : State) {
    if (!Typing) {
      State.PauseTiming();
      Press(true);
      State.ResumeTiming();
    }
    Press(Typing);
    if (Typing) {
      State.PauseTiming();
      Press(false);
      State.ResumeTiming();
    }
  }
  State.counters["rows"] = View.GetMap().Count();
  StopProgram();
}

void BMNameMaskTyping(benchmark::State& State) { NameMaskKey(State, true); }
BENCHMARK(BMNameMaskTyping)->Apply(BenchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BMNameMaskErasing(benchmark::State& State) { NameMaskKey(State, false); }
BENCHMARK(BMNameMaskErasing)->Apply(BenchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on the Points header of the master pane: every row sorted again (the direction
// flips with each click) and the grid repainted.
void BMSortChange(benchmark::State& State) {
  StartProgram(Figures(State));
  IFigureListView& View = *MainWindow->formMaster->GetListView();
  TFigureListMap& Map = View.GetMap();
  TDrawGrid& Grid = View.GetGrid();
  const int Points = GetGame().FindAttribute("points")->GetIndex();
  int Column = 0;
  while (Column < Map.ColumnCount() && Map.ColumnAt(Column) != Points) ++Column;
  for (auto _ : State) {
    Grid.OnHeaderClick(Column);
    Grid.viewport()->repaint();
  }
  State.counters["rows"] = Map.Count();
  StopProgram();
}
BENCHMARK(BMSortChange)->Apply(BenchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// A filter change in the master pane's filter panel with the grid's repaint, as the player
// makes it: the space key on the middle item of the expansions' check list. Unchecking the
// set narrows the rows, checking it again widens them; only the timed direction counts, the
// other restores the check between iterations.
void FilterSetKey(benchmark::State& State, bool Unchecking) {
  StartProgram(Figures(State));
  IFigureListView& View = *MainWindow->formMaster->GetListView();
  TformFigureListFilter& Panel = *View.GetFilterPanel();
  Panel.ClearFilters();
  TCheckListBox& List = *Panel.cbExpansion;
  List.setCurrentRow(List.count() / 2);
  TDrawGrid& Grid = View.GetGrid();
  const auto Press = [&] {
    QKeyEvent Key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&List, &Key);
    Grid.viewport()->repaint();
  };
  int Narrowed = 0;
  for (auto _ : State) {
    State.PauseTiming();
    if (List.IsChecked(List.currentRow()) != Unchecking) Press();
    State.ResumeTiming();
    Press();
    State.PauseTiming();
    if (Unchecking) Narrowed = View.GetMap().Count();
    State.ResumeTiming();
  }
  State.counters["rows"] = View.GetMap().Count();
  if (Unchecking) State.counters["rows_left"] = Narrowed;
  StopProgram();
}

void BMFilterSetUnchecked(benchmark::State& State) { FilterSetKey(State, true); }
BENCHMARK(BMFilterSetUnchecked)->Apply(BenchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BMFilterSetChecked(benchmark::State& State) { FilterSetKey(State, false); }
BENCHMARK(BMFilterSetChecked)->Apply(BenchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The point range typed: the Points row of the master pane's filter panel on "<" 10, and a 0
// typed after the 10 (fewer than 100 points) or taken back again, alternately; each keystroke
// filters the rows once and the grid repaints.
void BMFilterPointsKey(benchmark::State& State) {
  StartProgram(Figures(State));
  IFigureListView& View = *MainWindow->formMaster->GetListView();
  TformFigureListFilter& Panel = *View.GetFilterPanel();
  Panel.ClearFilters();
  const int Points = GetGame().FindAttribute("points")->GetIndex();
  const TformFigureListFilter::TNumericFilterRow* Row = nullptr;
  for (const auto& Each : Panel.NumericRows())
    if (Each.Attribute == Points) Row = &Each;
  Row->Check->setChecked(true);
  while (Row->Operator->text() != QStringLiteral("<")) Row->Operator->click();
  Row->Value->setValue(10);
  Row->Value->setFocus();
  QLineEdit* Edit = Row->Value->findChild<QLineEdit*>();
  Edit->end(false);
  TDrawGrid& Grid = View.GetGrid();
  bool Type = true;
  for (auto _ : State) {
    QKeyEvent Key(QEvent::KeyPress, Type ? Qt::Key_0 : Qt::Key_Backspace, Qt::NoModifier,
                  Type ? QStringLiteral("0") : QString());
    QApplication::sendEvent(Row->Value, &Key);
    Grid.viewport()->repaint();
    Type = !Type;
  }
  State.counters["rows"] = View.GetMap().Count();
  State.counters["value"] = Row->Value->value();
  StopProgram();
}
BENCHMARK(BMFilterPointsKey)->Apply(BenchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// A view switch, as Ctrl+1 to Ctrl+6 make it: the six views in turn, each switch with the
// window's layout and repaint. The figure is the mean of the six; the slowest is a counter.
void BMViewSwitch(benchmark::State& State) {
  StartProgram(Figures(State));
  // The trade view's first visit would start its tutorial.
  GetConfig()->WriteString(MainWindowSection, "Tutorial5", "done");
  const QList<QAction*> Views = {MainWindow->acMasterOnlyView,    MainWindow->acMasterInventoryView,
                                 MainWindow->acInventoryOnlyView, MainWindow->acInventoryArmyView,
                                 MainWindow->acArmyOnlyView,      MainWindow->acTradeOnlyView};
  const auto Switch = [&](int Tab) {
    Views[Tab]->trigger();
    QApplication::processEvents();
    MainWindow->repaint();
  };
  for (int Tab = 0; Tab < Views.size(); ++Tab) Switch(Tab);  // every pane laid out once
  int Tab = 0;
  double Slowest = 0;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    Switch(Tab);
    const std::chrono::duration<double, std::milli> Took = std::chrono::steady_clock::now() - Start;
    Slowest = std::max(Slowest, Took.count());
    Tab = (Tab + 1) % static_cast<int>(Views.size());
  }
  State.counters["slowest_ms"] = Slowest;
  StopProgram();
}
BENCHMARK(BMViewSwitch)
    ->Apply(BenchSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(24)
    ->UseRealTime();

// The two halves of a key press apart: the model's change with every listener it wakes
// (rebuilds of the maps, status bar totals), and a repaint of the grid alone.
void BMInventoryChangeOnly(benchmark::State& State) {
  StartProgram(Figures(State));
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
BENCHMARK(BMInventoryChangeOnly)->Apply(BenchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BMInventoryRepaintOnly(benchmark::State& State) {
  StartProgram(Figures(State));
  TDrawGrid& Grid = MainWindow->formInventory->GetListView()->GetGrid();
  for (auto _ : State) Grid.viewport()->repaint();
  StopProgram();
}
BENCHMARK(BMInventoryRepaintOnly)->Apply(BenchSizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// One redraw of the statistics panel docked at the bottom: the display step for another
// figure (picture, team, powers, the dial's cells repainted) and the panel painted.
void BMStatsPanelRedraw(benchmark::State& State) {
  StartProgram(Figures(State));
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
BENCHMARK(BMStatsPanelRedraw)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a held arrow key costs the panel between redraws: the request is stamped and the idle
// step finds that the selection has not rested yet.
void BMStatsPanelRequestWhileMoving(benchmark::State& State) {
  StartProgram(Figures(State));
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
BENCHMARK(BMStatsPanelRequestWhileMoving)->Arg(20000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
