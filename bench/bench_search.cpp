// Time of one army randomizer search, for a table of queries on every kind of
// list (master, inventory, trade, army) of the embedded figure database and of
// a generated one of 20,000 figures; and the slowest query of a sweep over the
// randomizer's ranges. A search still running after DeadlineSeconds is
// cancelled through its progress hooks (counter finished = 0), so that a slow
// search ends the run too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchGame.h"
#include "game/FigureDef.h"
#include "lists/ArmySearch.h"
#include "lists/ArmySearchMap.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"

namespace {

constexpr double DeadlineSeconds = 20;

enum TListKind { lkMaster, lkInventory, lkTrade, lkArmy };
const char* const KindNames[] = {"master", "inventory", "trade", "army"};

// Every figure is owned once or twice; every third is wanted (1) or offered
// (-1: any number of copies) in the trade list; the army holds every 25th
// figure, one to three times.
void FillLists(TGame& Game) {
  TFigListMaster& Master = Game.GetMaster();
  for (int I = 0; I < Master.FigureCount(); ++I) {
    const std::string& Num = Master.FigureAt(I)->GetNum();
    Game.GetInventory().SetCount(Num, 1 + I % 2);
    if (I % 3 == 0) Game.GetTrade().SetCount(Num, I % 2 ? 1 : -1);
    if (I % 25 == 0) Game.GetArmy().AddCount(Num, 1 + I % 3);
  }
}

// The shown rows of a list's view in display order, from the embedded
// database (Figures 0) or a generated one.
const TArmySearchInput& ListInput(int Figures, TListKind Kind) {
  static std::map<std::pair<int, int>, TArmySearchInput> Inputs;
  const auto key = std::make_pair(Figures, static_cast<int>(Kind));
  if (auto found = Inputs.find(key); found != Inputs.end()) return found->second;
  TGame& Game = BenchGame("search", Figures, FillLists);
  TFigList* lists[] = {&Game.GetMaster(), &Game.GetInventory(), &Game.GetTrade(), &Game.GetArmy()};
  const TFigureListMap Map(*lists[Kind], std::string(KindNames[Kind]) + "listview",
                           Kind != lkMaster);
  return Inputs[key] = ArmySearchFromMap(Map, 1, 100, true, true).Input;
}

struct TQuery {
  int Figures, Points;
  bool Exact, BestFit;
};

std::string QueryName(const TQuery& Q) {
  const char* options =
      Q.Exact ? (Q.BestFit ? "both" : "exact") : (Q.BestFit ? "bestfit" : "neither");
  return "figs" + std::to_string(Q.Figures) + "_pts" + std::to_string(Q.Points) + "_" + options;
}

// One search, cancelled at the deadline.
TArmySearchResult Run(TArmySearchInput In, const TQuery& Q, bool Prune) {
  In.MaxFigures = Q.Figures;
  In.MaxPoints = Q.Points;
  In.Exact = Q.Exact;
  In.BestFit = Q.BestFit;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(DeadlineSeconds));
  TArmySearchHooks hooks;
  hooks.ProgressCancelled = [deadline] { return std::chrono::steady_clock::now() > deadline; };
  hooks.ShowProgress = [&](int, int, const std::string&) { return hooks.ProgressCancelled(); };
  return SearchArmies(In, hooks, Prune);
}

void Search(benchmark::State& State, int Figures, TListKind Kind, TQuery Q, bool Prune) {
  const TArmySearchInput& in = ListInput(Figures, Kind);
  TArmySearchResult r;
  for (auto _ : State) {
    r = Run(in, Q, Prune);
    benchmark::DoNotOptimize(r.Armies.data());
  }
  State.counters["rows"] = static_cast<double>(in.Points.size());
  State.counters["armies"] = static_cast<double>(r.Armies.size());
  State.counters["truncated"] = r.Truncated;
  State.counters["finished"] = !r.Cancelled;
  State.counters["examined"] = static_cast<double>(r.Examined);
}

// Processor time of this thread: on a machine shared with other work the
// slowest query by wall time says more about the neighbours than the search.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The slowest of many queries over the window's ranges, all four options, by
// processor time (and the slowest by wall time beside it).
void Sweep(benchmark::State& State, int Figures, TListKind Kind, std::vector<int> FigureSteps,
           std::vector<int> PointSteps) {
  const TArmySearchInput& in = ListInput(Figures, Kind);
  double slowest = 0, slowestWall = 0, total = 0, unfinished = 0;
  TQuery worst{};
  int queries = 0;
  for (auto _ : State) {
    for (int figs : FigureSteps) {
      for (int points : PointSteps) {
        for (int options = 0; options < 4; ++options) {
          const TQuery q{figs, points, (options & 1) != 0, (options & 2) != 0};
          const double cpu = CpuSeconds();
          const auto start = std::chrono::steady_clock::now();
          const TArmySearchResult r = Run(in, q, true);
          const double wall =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          const double seconds = CpuSeconds() - cpu;
          total += seconds;
          unfinished += r.Cancelled;
          ++queries;
          slowestWall = std::max(slowestWall, wall);
          if (seconds > slowest) {
            slowest = seconds;
            worst = q;
          }
        }
      }
    }
  }
  State.SetLabel("slowest " + QueryName(worst));
  State.counters["queries"] = queries;
  State.counters["slowest_cpu_ms"] = slowest * 1000;
  State.counters["slowest_wall_ms"] = slowestWall * 1000;
  State.counters["mean_cpu_ms"] = total * 1000 / std::max(queries, 1);
  State.counters["unfinished"] = unfinished;
}

// The queries of the randomizer's issue first, then the corners of the
// ranges and the middle, each option combination.
const TQuery Queries[] = {
    {5, 300, true, true},    {10, 1000, false, true},  {12, 2000, true, true},
    {15, 3000, true, true},  {20, 5000, true, true},   {20, 5000, false, true},
    {20, 5000, true, false}, {20, 5000, false, false}, {1, 5000, true, true},
    {3, 100, true, true},    {8, 700, true, true},     {8, 700, false, true},
    {20, 2500, true, true},  {20, 2500, false, true},  {20, 1500, true, true},
    {10, 1000, true, false}, {6, 600, false, false},
};

const bool Registered = [] {
  for (int figures : {0, 20000}) {
    const std::string db = figures ? "figures20000" : "embedded";
    for (TListKind kind : {lkMaster, lkInventory, lkTrade, lkArmy}) {
      for (const TQuery& q : Queries) {
        benchmark::RegisterBenchmark(
            ("Search/" + db + "/" + KindNames[kind] + "/" + QueryName(q)).c_str(),
            [=](benchmark::State& State) { Search(State, figures, kind, q, true); })
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  // The plain enumeration on a query both finish, for the gain.
  for (bool prune : {false, true}) {
    benchmark::RegisterBenchmark(
        (std::string("Search/embedded/master/figs4_pts150_both_") + (prune ? "pruned" : "plain"))
            .c_str(),
        [=](benchmark::State& State) {
          Search(State, 0, lkMaster, {4, 150, true, true}, prune);
        })
        ->Unit(benchmark::kMillisecond);
  }
  for (TListKind kind : {lkMaster, lkInventory, lkTrade, lkArmy}) {
    std::vector<int> figs(20), points;
    for (int i = 0; i < 20; ++i) figs[i] = i + 1;
    for (int p = 0; p <= 5000; p += 100) points.push_back(p);
    benchmark::RegisterBenchmark(
        (std::string("Sweep/embedded/") + KindNames[kind]).c_str(),
        [=](benchmark::State& State) { Sweep(State, 0, kind, figs, points); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark((std::string("Sweep/figures20000/") + KindNames[kind]).c_str(),
                                 [=](benchmark::State& State) {
                                   Sweep(State, 20000, kind, {1, 2, 3, 5, 8, 12, 16, 20},
                                         {0, 50, 200, 500, 1000, 1700, 2500, 3300, 4100, 5000});
                                 })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
