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
  TGame& game = BenchGame("report", Figures);
  TFigureListMap map(game.GetMaster(), "masterlistview", false);
  const TReportOptions options{Tips, true, "https://tavrolan.example.com"};
  std::size_t bytes = 0;
  for (auto _ : State) {
    const std::string html = BuildHtmlReport(ReportDataFromMap(map, options), options);
    bytes = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  State.counters["rows"] = map.Count();
  State.counters["report_bytes"] = static_cast<double>(bytes);
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * map.Count());
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * bytes));
}

}  // namespace

BENCHMARK_CAPTURE(MasterReport, embedded_all_clicks, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MasterReport, embedded_all_clicks_and_tips, 0, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MasterReport, figures20000_all_clicks, 20000, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MasterReport, figures100000_all_clicks, 100000, false)
    ->Unit(benchmark::kMillisecond);
