// The report wizard on a generated database of 20,000 figures: the time to open it on the
// master list (the embedded list view built and shown), and Generate of the HTML master report
// with every click: how long it takes, whether the progress window came up, and the longest
// stretch in which the program handled no events (what a player sees as a frozen window).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "FigDbGenerator.h"
#include "core/config.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"
#include "lists/GameLists.h"
#include "ui/formProgressDef.h"
#include "ui/formReportWizardDef.h"
#include "ui/platform/OpenUrl.h"

namespace {

constexpr int Figures = 20000;

// The game on a program folder of its own, with the generated database and fresh settings.
TGame& Game() {
  static std::shared_ptr<TGame> Instance;
  if (!Instance) {
    const auto Folder = std::filesystem::temp_directory_path() / "tavrolan_bench_report_window";
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    ResetConfigForTests();
    SetConfigFileName((Folder / "hcconfig.xml").string());
    TGameOptions Options;
    Options.Lists = NewGameLists;
    Options.ProgramFolder = Folder.string();
    TFigDbOptions Db;
    Db.FigureCount = Figures;
    Options.DatabaseText = GenerateFigureDatabase(Db);
    Instance = std::make_shared<TGame>(Options);
    SetGame(Instance);
    Instance->GetMaster();
    GetConfig()->SetStatMode(1);
    SetOpenUrlHook([](const QUrl&) { return true; });
  }
  return *Instance;
}

void BMOpenWizardOnMaster(benchmark::State& State) {
  TGame& G = Game();
  int Rows = 0;
  for (auto _ : State) {
    TformReportWizard Wizard(G.GetMaster(), "master");
    Wizard.show();
    QApplication::processEvents();
    Rows = Wizard.GetListView()->GetMap().Count();
    Wizard.hide();
  }
  State.counters["rows"] = Rows;
}
BENCHMARK(BMOpenWizardOnMaster)->Unit(benchmark::kMillisecond)->UseRealTime();

void BMGenerateHtmlMasterReportAllClicks(benchmark::State& State) {
  TGame& G = Game();
  TformReportWizard Wizard(G.GetMaster(), "master");
  Wizard.cbClicks->setChecked(true);
  Wizard.cbFormat->setCurrentIndex(0);
  // A timer that fires whenever events run; the longest gap between two firings is the
  // longest time the window could not repaint or take a click.
  QElapsedTimer Clock;
  qint64 Last = 0;
  qint64 LongestGap = 0;
  QTimer Tick;
  Tick.setInterval(5);
  QObject::connect(&Tick, &QTimer::timeout, [&] {
    const qint64 Now = Clock.elapsed();
    LongestGap = std::max(LongestGap, Now - Last);
    Last = Now;
  });
  int ProgressShown = 0;
  for (auto _ : State) {
    if (TformProgress* Progress = ProgressWindow()) Progress->setWindowTitle(QString());
    Clock.start();
    Last = 0;
    LongestGap = 0;
    Tick.start();
    benchmark::DoNotOptimize(Wizard.Generate());
    LongestGap = std::max(LongestGap, Clock.elapsed() - Last);
    Tick.stop();
    if (ProgressWindow() && !ProgressWindow()->windowTitle().isEmpty()) ++ProgressShown;
  }
  State.counters["progress_shown"] = ProgressShown;
  State.counters["longest_gap_ms"] = static_cast<double>(LongestGap);
  State.counters["rows"] = Wizard.GetListView()->GetMap().Count();
}
BENCHMARK(BMGenerateHtmlMasterReportAllClicks)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SetOpenUrlHook({});
  FreeProgressWindow();
  return 0;
}
