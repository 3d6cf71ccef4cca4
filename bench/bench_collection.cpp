// A collector's views: the completion of an inventory set by set (the collection window and
// `completion` compute it at every refresh), on the embedded database and on generated ones
// of 20,000 and 100,000 figures with every third figure owned one to three times; and the
// backup of a program folder with 200 saved armies.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "core/BackupArchive.h"
#include "lists/ProgramBackup.h"
#include "lists/SetCompletion.h"

namespace {

void OwnEveryThird(TGame& Game) {
  TFigListMaster& Master = Game.GetMaster();
  TFigListInventory& Inventory = Game.GetInventory();
  for (int I = 0; I < Master.FigureCount(); I += 3)
    Inventory.SetCount(Master.FigureAt(I)->GetNum(), 1 + I % 3);
}

void BMCompletion(benchmark::State& State) {
  TGame& Game = BenchGame("collection", static_cast<int>(State.range(0)), OwnEveryThird);
  TCollectionCompletion Completion;
  for (auto _ : State) {
    Completion = ComputeCompletion(Game, Game.GetInventory());
    benchmark::DoNotOptimize(Completion);
  }
  State.counters["figures"] = Game.GetMaster().FigureCount();
  State.counters["sets"] = static_cast<double>(Completion.Sets.size());
}
BENCHMARK(BMCompletion)->Apply(BenchSizes)->Unit(benchmark::kMillisecond);

// The archive's bytes (written to the disk by the same atomic write as every save).
void BMBackup200Armies(benchmark::State& State) {
  TGame& Game = BenchGame("collection", 0, [](TGame& Loaded) {
    OwnEveryThird(Loaded);
    Loaded.GetInventory().SaveAs(Loaded.GetInventoryFolder() + "Main.xml");
    SaveBenchArmies(Loaded, 200, 8);
  });
  const std::vector<TBackupArea> Areas = ProgramBackupAreas(Game);
  size_t Bytes = 0;
  TBackupManifest Manifest;
  for (auto _ : State) {
    const std::string Archive = BuildBackup(Game.GetProgramFolder(), Areas, "3.18", &Manifest);
    Bytes = Archive.size();
  }
  State.counters["files"] = Manifest.Files;
  State.counters["archive_kb"] = static_cast<double>(Bytes) / 1024.0;
}
BENCHMARK(BMBackup200Armies)->Unit(benchmark::kMillisecond);

}  // namespace
