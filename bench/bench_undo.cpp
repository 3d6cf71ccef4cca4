// Time to take back Trade all over every figure of a generated database of 20,000 figures
// (20,000 changed counts in one step) and to make it again, with the trade pane's list map
// listening, as in the window: the counts, the modified mark and the map's rebuild.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGame.h"
#include "core/UpdateBracket.h"
#include "game/FigureDef.h"
#include "lists/FigureListMapDef.h"

namespace {

class TKeptSteps : public IListHistory {
 public:
  void ChangeMade(TListChange Change) override { Steps.push_back(std::move(Change)); }
  void HistoryReset() override { Steps.clear(); }
  std::vector<TListChange> Steps;
};

void UndoTradeAll(benchmark::State& State, int Figures) {
  TGame& Game = BenchGame("undo", Figures);
  TFigListTrade& Trade = Game.GetTrade();
  TFigureListMap Map(Trade, "tradelistview", true);
  TKeptSteps History;
  Trade.SetHistory(&History);
  {
    TUpdateBracket Bracket(Trade, std::string("Trade All"));
    for (int Row = 0; Row < Map.Count(); ++Row) Trade.RemoveCount(Map.FigureAt(Row)->GetNum(), 1);
  }
  const TListChange Step = History.Steps.back();
  Trade.SetHistory(nullptr);
  for (auto _ : State) {
    Trade.ApplyChange(Step, true);
    State.PauseTiming();
    Trade.ApplyChange(Step, false);
    State.ResumeTiming();
  }
  State.counters["changes"] = static_cast<double>(Step.Entries.size());
  State.counters["rows"] = Map.Count();
}

}  // namespace

BENCHMARK_CAPTURE(UndoTradeAll, figures20000, 20000)->Unit(benchmark::kMillisecond);
