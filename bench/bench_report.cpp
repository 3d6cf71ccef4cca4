// Time to build the HTML report of the master list with every click listed,
// from the map's rows to the finished text: the embedded database and a
// generated one of 20,000 figures.
#include <benchmark/benchmark.h>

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
#include "reports/ListReport.h"
#include "reports/ReportSource.h"

namespace {

// The game of the running benchmark; figures are registered globally, so a
// benchmark with another database replaces the game and its registry.
TGame& GameWith(int Figures) {
  static std::shared_ptr<TGame> game;
  static int current = -1;
  if (current != Figures) {
    SetGame(nullptr);
    game.reset();
    ClearFigureRegistry();
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tavrolan_bench_report_" + std::to_string(Figures));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ResetConfigForTests();
    SetConfigFileName((folder / "hcconfig.xml").string());
    TGameOptions options;
    options.Lists = NewGameLists;
    options.ProgramFolder = folder.string();
    if (Figures > 0) {
      TFigDbOptions db;
      db.FigureCount = Figures;
      options.DatabaseText = GenerateFigureDatabase(db);
    }
    game = std::make_shared<TGame>(options);
    SetGame(game);
    game->GetMaster();
    current = Figures;
  }
  return *game;
}

void MasterReport(benchmark::State& State, int Figures, bool Tips) {
  TGame& game = GameWith(Figures);
  TFigureListMap map(game.GetMaster(), "masterlistview", false);
  const TReportOptions options{Tips, true, "https://tavrolan.example.com"};
  std::size_t bytes = 0;
  for (auto _ : State) {
    const std::string html = BuildHtmlReport(ReportDataFromMap(map, options), options);
    bytes = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  State.counters["rows"] = map.Count();
  State.counters["report_bytes"] = static_cast<double>(bytes);
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * map.Count());
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * bytes));
}

}  // namespace

BENCHMARK_CAPTURE(MasterReport, embedded_all_clicks, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MasterReport, embedded_all_clicks_and_tips, 0, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MasterReport, figures20000_all_clicks, 20000, false)
    ->Unit(benchmark::kMillisecond);
