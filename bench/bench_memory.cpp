// Memory taken by a figure database once the program has read it: the game with
// its master list, from the embedded database (0) or a generated one of that many
// figures. Each size is measured once, outside the timed loop, as the growth of
// the resident set (what the system sees) and of the heap in use (what the
// figures and lists hold; the resident growth adds what the heap keeps after the
// read's temporary memory is freed). For the resident figure of one size without
// the sizes before it, run that size alone (--benchmark_filter=.../100000).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "core/MemoryRelease.h"
#include "core/config.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureListDef.h"
#include "lists/GameLists.h"

namespace {

struct TMemory {
  double Resident = 0;  // bytes
  double Heap = 0;      // bytes in use
};

TMemory Measure() {
  TMemory M;
  std::ifstream Statm("/proc/self/statm");
  long Size = 0, Resident = 0;
  if (Statm >> Size >> Resident)
    M.Resident = static_cast<double>(Resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
  const struct mallinfo2 Info = mallinfo2();
  M.Heap = static_cast<double>(Info.uordblks + Info.hblkhd);
  return M;
}

// A program folder holding the database file, as the program finds it at start-up.
std::filesystem::path PrepareFolder(int Figures) {
  const auto Folder =
      std::filesystem::temp_directory_path() / ("tavrolan_bench_memory_" + std::to_string(Figures));
  WriteBenchDatabase(Folder, Figures);
  return Folder;
}

std::shared_ptr<TGame> LoadGame(const std::filesystem::path& Folder) {
  std::shared_ptr<TGame> Game = OpenBenchGame(Folder);
  Game->GetMaster();
  return Game;
}

void BMMemoryAfterLoad(benchmark::State& State) {
  const int Figures = static_cast<int>(State.range(0));
  const std::filesystem::path Folder = PrepareFolder(Figures);
  // What the generator freed stays out of the count.
  ReleaseFreeMemory();
  const TMemory Before = Measure();
  std::shared_ptr<TGame> Game;
  for (auto _ : State) Game = LoadGame(Folder);
  const TMemory After = Measure();
  const double Count = Game->GetMaster().FigureCount();
  State.counters["figures"] = Count;
  State.counters["resident_MB"] = (After.Resident - Before.Resident) / 1e6;
  State.counters["resident_per_figure"] = (After.Resident - Before.Resident) / Count;
  State.counters["heap_MB"] = (After.Heap - Before.Heap) / 1e6;
  State.counters["heap_per_figure"] = (After.Heap - Before.Heap) / Count;
  SetGame(nullptr);
  Game.reset();
  ClearFigureRegistry();
}
BENCHMARK(BMMemoryAfterLoad)
    ->Arg(0)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
