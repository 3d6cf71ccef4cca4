// Time to read a figure database into figures: parse the document, create a
// figure from every fig element and run AfterLoad on it, as the master list and
// the game object do at start-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FigDbGenerator.h"
#include "core/Resources.h"
#include "core/XmlDom.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons_HC.h"

namespace {

// One game on a scratch folder for the whole run, with its own settings file.
TGame& BenchGame() {
  static std::shared_ptr<TGame> Game = [] {
    auto Folder = std::filesystem::temp_directory_path() / "tavrolan_bench_figures";
    std::filesystem::create_directories(Folder);
    SetConfigFileName((Folder / "hcconfig.xml").string());
    TGameOptions Options;
    Options.ProgramFolder = Folder.string();
    auto G = std::make_shared<TGame>(Options);
    SetGame(G);
    return G;
  }();
  return *Game;
}

void ReadFigures(benchmark::State& State, const std::string& Text) {
  TGame& Game = BenchGame();
  size_t Figures = 0;
  for (auto _ : State) {
    auto Root = XmlParse(Text);
    std::vector<IFigurePtr> Loaded;
    Loaded.reserve(Root->Children().size());
    for (const TXmlElement* Node : Root->Children()) Loaded.push_back(Game.CreateFigure(*Node));
    for (const IFigurePtr& F : Loaded) F->AfterLoad();
    Figures = Loaded.size();
    benchmark::DoNotOptimize(Loaded.data());
  }
  State.counters["figures"] = static_cast<double>(Figures);
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * Figures));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
}

void BMReadEmbeddedDatabase(benchmark::State& State) {
  ReadFigures(State, std::string(GetResource("HRCLXML")));
}
BENCHMARK(BMReadEmbeddedDatabase)->Unit(benchmark::kMillisecond);

void BMReadGeneratedDatabase(benchmark::State& State) {
  // Generated once per size: the benchmark runs each size several times.
  static std::map<int64_t, std::string> Texts;
  std::string& Text = Texts[State.range(0)];
  if (Text.empty()) {
    TFigDbOptions Options;
    Options.FigureCount = static_cast<int>(State.range(0));
    Text = GenerateFigureDatabase(Options);
  }
  ReadFigures(State, Text);
}
BENCHMARK(BMReadGeneratedDatabase)
    ->Arg(656)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
