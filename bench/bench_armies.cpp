// Time to read the quick statistics of every saved army (the inventory pane's list of armies
// and the concurrent army wizard start from them): 200 armies of eight figures each, on the
// embedded database and on generated ones of 20,000 and 100,000 figures.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

namespace {

void BMLoadArmyStats(benchmark::State& State) {
  TGame& Game = BenchGame("armies", static_cast<int>(State.range(0)),
                          [](TGame& Loaded) { SaveBenchArmies(Loaded, 200, 8); });
  for (auto _ : State) Game.LoadArmyStats(false);
  State.counters["armies"] = Game.GetArmyStatsCount();
  State.counters["figures"] = Game.GetMaster().FigureCount();
}
BENCHMARK(BMLoadArmyStats)->Apply(BenchSizes)->Unit(benchmark::kMillisecond);

}  // namespace
