// Time to rebuild a list map's rows: every kind of filter on (name, sets,
// abilities, numeric filters, virtual figures, My Trades, grouping with a sculpt
// count filter) with a three-key sort, and the same sort over every figure with
// no filter; and the four maps of the panes built. The embedded database and
// generated ones of 20,000 and 100,000 figures.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "lists/FigureListMapDef.h"

namespace {

// Every figure owned once or twice, every third one wanted or offered.
void FillLists(TGame& Game) {
  TFigListMaster& Master = Game.GetMaster();
  TFigListInventory& Inventory = Game.GetInventory();
  TFigListTrade& Trade = Game.GetTrade();
  for (int I = 0; I < Master.FigureCount(); ++I) {
    const std::string& Num = Master.FigureAt(I)->GetNum();
    Inventory.SetCount(Num, 1 + I % 2);
    if (I % 3 == 0) Trade.SetCount(Num, I % 2 ? 1 : -1);
  }
}

TGame& GameWith(int Figures) { return BenchGame("map", Figures, FillLists); }

int Attr(TGame& Game, const char* Xml) { return Game.FindAttribute(Xml)->GetIndex(); }

// Points from the highest down, then name, then rarity.
void StoreThreeSortKeys(TGame& Game, const std::string& Section) {
  GetConfig()->WriteString(Section, "sortkeys",
                           "\"" + std::to_string(Attr(Game, "points")) + ",a\",\"" +
                               std::to_string(Attr(Game, "name")) + ",a\",\"" +
                               std::to_string(Attr(Game, "rarity")) + ",d\"");
}

void Rebuild(benchmark::State& State, TFigureListMap& Map, int Figures) {
  for (auto _ : State) Map.Rebuild();
  State.counters["figures"] = Figures;
  State.counters["rows"] = Map.Count();
}

void EveryFilter(benchmark::State& State, int Figures) {
  TGame& Game = GameWith(Figures);
  StoreThreeSortKeys(Game, "inventorylistview");
  TFigureListMap Map(Game.GetInventory(), "inventorylistview", true);
  TIndexSet AllButFirst = IndexSetFromText("", 256);
  AllButFirst.reset(0);
  Map.BeginUpdate();
  Map.SetNameMask("E");
  Map.SetFactionSet(AllButFirst);
  Map.SetRankSet(AllButFirst);
  Map.SetExpansionSet(AllButFirst);
  Map.SetMountSet(IndexSetFromText("0", Game.GetMountCount()));
  Map.SetIncludeAbilities(TAbilitySet());
  Map.SetExcludeAbilities(AbilitySetFromText("flight"));
  Map.SetShowVirtual(true);
  Map.SetMyTrades(true);
  Map.SetGroupBySculpt(true);
  Map.SetNumFilterEnabled(Attr(Game, "points"), true);
  Map.SetNumFilterComparator(Attr(Game, "points"), '<');
  Map.SetNumFilterValue(Attr(Game, "points"), 140);
  Map.SetNumFilterEnabled(Attr(Game, "speed"), true);
  Map.SetNumFilterComparator(Attr(Game, "speed"), '>');
  Map.SetNumFilterValue(Attr(Game, "speed"), 4);
  Map.SetNumFilterEnabled(Attr(Game, "sculptcount"), true);
  Map.SetNumFilterComparator(Attr(Game, "sculptcount"), '>');
  Map.SetNumFilterValue(Attr(Game, "sculptcount"), 0);
  Map.EndUpdate();  // count filter of the inventory section: above 0
  Rebuild(State, Map, Game.GetMaster().FigureCount());
}

void SortOnly(benchmark::State& State, int Figures) {
  TGame& Game = GameWith(Figures);
  // A section of its own, untouched by the filters above; every figure is owned.
  StoreThreeSortKeys(Game, "armylistview");
  TFigureListMap Map(Game.GetInventory(), "armylistview", true);
  Map.SetShowVirtual(true);
  Rebuild(State, Map, Game.GetMaster().FigureCount());
}

// The four maps the panes build at start-up and when a list is opened: the master list's,
// the inventory's, the army's and the trade list's, each from its section's settings.
void BMBuildFourMaps(benchmark::State& State) {
  TGame& Game = GameWith(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    TFigureListMap Master(Game.GetMaster(), "masterlistview", false);
    TFigureListMap Inventory(Game.GetInventory(), "inventorylistview", true);
    TFigureListMap Army(Game.GetArmy(), "armylistview", true);
    TFigureListMap Trade(Game.GetTrade(), "tradelistview", true);
    benchmark::DoNotOptimize(Master.Count() + Inventory.Count() + Army.Count() + Trade.Count());
  }
  State.counters["figures"] = Game.GetMaster().FigureCount();
}
BENCHMARK(BMBuildFourMaps)->Apply(BenchSizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_CAPTURE(EveryFilter, embedded, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EveryFilter, figures20000, 20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortOnly, embedded, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortOnly, figures20000, 20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EveryFilter, figures100000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortOnly, figures100000, 100000)->Unit(benchmark::kMillisecond);
