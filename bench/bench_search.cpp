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
  const auto Key = std::make_pair(Figures, static_cast<int>(Kind));
  if (auto Found = Inputs.find(Key); Found != Inputs.end()) return Found->second;
  TGame& Game = BenchGame("search", Figures, FillLists);
  TFigList* Lists[] = {&Game.GetMaster(), &Game.GetInventory(), &Game.GetTrade(), &Game.GetArmy()};
  const TFigureListMap Map(*Lists[Kind], std::string(KindNames[Kind]) + "listview",
                           Kind != lkMaster);
  return Inputs[Key] = ArmySearchFromMap(Map, 1, 100, true, true).Input;
}

struct TQuery {
  int Figures, Points;
  bool Exact, BestFit;
};

std::string QueryName(const TQuery& Q) {
  const char* Options =
      Q.Exact ? (Q.BestFit ? "both" : "exact") : (Q.BestFit ? "bestfit" : "neither");
  return "figs" + std::to_string(Q.Figures) + "_pts" + std::to_string(Q.Points) + "_" + Options;
}

// One search, cancelled at the deadline.
TArmySearchResult Run(TArmySearchInput In, const TQuery& Q, bool Prune) {
  In.MaxFigures = Q.Figures;
  In.MaxPoints = Q.Points;
  In.Exact = Q.Exact;
  In.BestFit = Q.BestFit;
  const auto Deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(DeadlineSeconds));
  TArmySearchHooks Hooks;
  Hooks.ProgressCancelled = [Deadline] { return std::chrono::steady_clock::now() > Deadline; };
  Hooks.ShowProgress = [&](int, int, const std::string&) { return Hooks.ProgressCancelled(); };
  return SearchArmies(In, Hooks, Prune);
}

void Search(benchmark::State& State, int Figures, TListKind Kind, TQuery Q, bool Prune) {
  const TArmySearchInput& In = ListInput(Figures, Kind);
  TArmySearchResult R;
  for (auto _ : State) {
    R = Run(In, Q, Prune);
    benchmark::DoNotOptimize(R.Armies.data());
  }
  State.counters["rows"] = static_cast<double>(In.Points.size());
  State.counters["armies"] = static_cast<double>(R.Armies.size());
  State.counters["truncated"] = R.Truncated;
  State.counters["finished"] = !R.Cancelled;
  State.counters["examined"] = static_cast<double>(R.Examined);
}

// Processor time of this thread: on a machine shared with other work the
// slowest query by wall time says more about the neighbours than the search.
double CpuSeconds() {
  timespec T{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

// The slowest of many queries over the window's ranges, all four options, by
// processor time (and the slowest by wall time beside it).
void Sweep(benchmark::State& State, int Figures, TListKind Kind, std::vector<int> FigureSteps,
           std::vector<int> PointSteps) {
  const TArmySearchInput& In = ListInput(Figures, Kind);
  double Slowest = 0, SlowestWall = 0, Total = 0, Unfinished = 0;
  TQuery Worst{};
  int Queries = 0;
  for (auto _ : State) {
    for (int Figs : FigureSteps) {
      for (int Points : PointSteps) {
        for (int Options = 0; Options < 4; ++Options) {
          const TQuery Q{Figs, Points, (Options & 1) != 0, (Options & 2) != 0};
          const double Cpu = CpuSeconds();
          const auto Start = std::chrono::steady_clock::now();
          const TArmySearchResult R = Run(In, Q, true);
          const double Wall =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
          const double Seconds = CpuSeconds() - Cpu;
          Total += Seconds;
          Unfinished += R.Cancelled;
          ++Queries;
          SlowestWall = std::max(SlowestWall, Wall);
          if (Seconds > Slowest) {
            Slowest = Seconds;
            Worst = Q;
          }
        }
      }
    }
  }
  State.SetLabel("slowest " + QueryName(Worst));
  State.counters["queries"] = Queries;
  State.counters["slowest_cpu_ms"] = Slowest * 1000;
  State.counters["slowest_wall_ms"] = SlowestWall * 1000;
  State.counters["mean_cpu_ms"] = Total * 1000 / std::max(Queries, 1);
  State.counters["unfinished"] = Unfinished;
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
  for (int Figures : {0, 20000}) {
    const std::string Db = Figures ? "figures20000" : "embedded";
    for (TListKind Kind : {lkMaster, lkInventory, lkTrade, lkArmy}) {
      for (const TQuery& Q : Queries) {
        benchmark::RegisterBenchmark(
            ("Search/" + Db + "/" + KindNames[Kind] + "/" + QueryName(Q)).c_str(),
            [=](benchmark::State& State) { Search(State, Figures, Kind, Q, true); })
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  // The plain enumeration on a query both finish, for the gain.
  for (bool Prune : {false, true}) {
    benchmark::RegisterBenchmark(
        (std::string("Search/embedded/master/figs4_pts150_both_") + (Prune ? "pruned" : "plain"))
            .c_str(),
        [=](benchmark::State& State) {
          Search(State, 0, lkMaster, {4, 150, true, true}, Prune);
        })
        ->Unit(benchmark::kMillisecond);
  }
  for (TListKind Kind : {lkMaster, lkInventory, lkTrade, lkArmy}) {
    std::vector<int> Figs(20), Points;
    for (int I = 0; I < 20; ++I) Figs[I] = I + 1;
    for (int P = 0; P <= 5000; P += 100) Points.push_back(P);
    benchmark::RegisterBenchmark(
        (std::string("Sweep/embedded/") + KindNames[Kind]).c_str(),
        [=](benchmark::State& State) { Sweep(State, 0, Kind, Figs, Points); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark((std::string("Sweep/figures20000/") + KindNames[Kind]).c_str(),
                                 [=](benchmark::State& State) {
                                   Sweep(State, 20000, Kind, {1, 2, 3, 5, 8, 12, 16, 20},
                                         {0, 50, 200, 500, 1000, 1700, 2500, 3300, 4100, 5000});
                                 })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
