// Armies examined per second by the army randomizer's search, on the master
// list of the embedded figure database (every figure counts 1).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/config.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/ArmySearch.h"
#include "lists/ArmySearchMap.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"
#include "lists/GameLists.h"

namespace {

// The shown rows of the master list view (every figure counts 1), in display order.
const TArmySearchInput& MasterInput() {
  static const TArmySearchInput input = [] {
    const auto folder = std::filesystem::temp_directory_path() / "tavrolan_bench_search";
    std::filesystem::create_directories(folder);
    SetConfigFileName((folder / "hcconfig.xml").string());
    TGameOptions options;
    options.Lists = NewGameLists;
    options.ProgramFolder = folder.string();
    static auto game = std::make_shared<TGame>(options);
    SetGame(game);
    TFigureListMap map(game->GetMaster(), "masterlistview", false);
    return ArmySearchFromMap(map, 1, 100, true, true).Input;
  }();
  return input;
}

void Search(benchmark::State& State, int Figures, int Points, bool Exact, bool BestFit,
            bool Prune) {
  TArmySearchInput in = MasterInput();
  in.MaxFigures = Figures;
  in.MaxPoints = Points;
  in.Exact = Exact;
  in.BestFit = BestFit;
  std::int64_t examined = 0;
  std::size_t found = 0;
  for (auto _ : State) {
    const TArmySearchResult r = SearchArmies(in, {}, Prune);
    examined += r.Examined;
    found = r.Armies.size();
    benchmark::DoNotOptimize(found);
  }
  State.counters["armies_examined/s"] =
      benchmark::Counter(static_cast<double>(examined), benchmark::Counter::kIsRate);
  State.counters["examined_per_search"] =
      static_cast<double>(examined) / static_cast<double>(State.iterations());
  State.counters["armies_found"] = static_cast<double>(found);
  State.counters["rows"] = static_cast<double>(in.Points.size());
}

}  // namespace

BENCHMARK_CAPTURE(Search, figs3_pts300_both_full, 3, 300, true, true, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, figs3_pts300_both_pruned, 3, 300, true, true, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, figs5_pts300_both_pruned, 5, 300, true, true, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, figs5_pts300_both_full, 5, 300, true, true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Search, figs5_pts300_neither_pruned, 5, 300, false, false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, figs2_pts5000_both_full, 2, 5000, true, true, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, figs2_pts5000_both_pruned, 2, 5000, true, true, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, figs4_pts150_both_full, 4, 150, true, true, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, figs4_pts150_both_pruned, 4, 150, true, true, true)
    ->Unit(benchmark::kMillisecond);
