// Loading an inventory whose entries are figures the database does not know, as when a big
// generated database was replaced by the program's own: 200,000 such entries, each kept to
// be written back at the next save. The time grows with the number of entries, not with its
// square.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "core/FileUtils.h"

namespace {

std::string UnknownInventory(int Entries) {
  std::string Text = "<army>\r\n";
  char Line[64];
  for (int I = 0; I < Entries; ++I) {
    std::snprintf(Line, sizeof Line, "  <figure count=\"%d\" id=\"Q%06d\"/>\r\n", I % 9 + 1, I);
    Text += Line;
  }
  return Text + "</army>\r\n";
}

void BMLoadUnknownEntries(benchmark::State& State) {
  const int Entries = static_cast<int>(State.range(0));
  BenchGame("unknown", 0);
  const std::string File =
      (std::filesystem::temp_directory_path() / "tavrolan_bench_unknown.xml").string();
  WriteFileAtomic(File, UnknownInventory(Entries));
  for (auto _ : State) {
    TFigListInventory Inventory;
    Inventory.Load(File);
    benchmark::DoNotOptimize(Inventory.GetSavedText().size());
  }
  std::filesystem::remove(File);
  State.counters["entries"] = Entries;
}

}  // namespace

BENCHMARK(BMLoadUnknownEntries)
    ->ArgName("entries")
    ->Arg(5000)
    ->Arg(40000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);
