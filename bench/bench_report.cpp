// Time to build the HTML report of the master list with every click listed,
// from the map's rows to the finished text: the embedded database and a
// generated ones of 20,000 and 100,000 figures.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "lists/FigureListMapDef.h"
#include "reports/ListReport.h"
#include "reports/ReportSource.h"

namespace {

void MasterReport(benchmark::State& State, int Figures, bool Tips) {
  TGame& Game = BenchGame("report", Figures);
  TFigureListMap Map(Game.GetMaster(), "masterlistview", false);
  const TReportOptions Options{Tips, true, "https://tavrolan.example"};
  std::size_t Bytes = 0;
  for (auto _ : State) {
    const std::string Html = BuildHtmlReport(ReportDataFromMap(Map, Options), Options);
    Bytes = Html.size();
    benchmark::DoNotOptimize(Html.data());
  }
  State.counters["rows"] = Map.Count();
  State.counters["report_bytes"] = static_cast<double>(Bytes);
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * Map.Count());
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Bytes));
}

}  // namespace

BENCHMARK_CAPTURE(MasterReport, embedded_all_clicks, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MasterReport, embedded_all_clicks_and_tips, 0, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MasterReport, figures20000_all_clicks, 20000, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MasterReport, figures100000_all_clicks, 100000, false)
    ->Unit(benchmark::kMillisecond);
