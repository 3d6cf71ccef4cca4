// report KIND: the report wizard's document of one list, with the layout the
// wizard stored for that kind of report.
#include <CLI/CLI.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "Commands.h"
#include "ListKinds.h"
#include "ToolSession.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"
#include "reports/ListReport.h"
#include "reports/ReportSource.h"
#include "reports/ReportText.h"

namespace {

// Builds a report of one list and writes it out. The registered options fill a shared argument
// struct during parsing; the run function then looks up the list kind, maps the current list
// through its stored layout, and renders the result in the chosen format. The session decides
// where the text goes.
struct TReportArgs {
  std::string Kind;
  std::string Format = "html";
  bool Tips = false;
  bool Clicks = false;
  std::string Output;
};

// Anything but "csv" and "txt" yields Html, which covers "html" itself; the IsMember check on
// --format rejects other words before this runs.
TReportFormat FormatOf(const std::string& Name) {
  if (Name == "csv") return TReportFormat::Csv;
  if (Name == "txt") return TReportFormat::Text;
  return TReportFormat::Html;
}

void RunReport(TToolSession& Session, const TReportArgs& Args) {
  const TListKindRow& Kind = ListKindNamed(Args.Kind);
  // The wizard's embedded view keeps its layout in the report kind's own
  // section.
  const TFigureListMap Map(Kind.Current(Session.Game()), "generatereport-" + Args.Kind,
                           Kind.CountsShown);
  TReportOptions Options;
  Options.ShowTips = Args.Tips;
  Options.ShowClicks = Args.Clicks;
  Options.WebSite = ProductWebSite(Session.Config());
  const TReportFormat Format = FormatOf(Args.Format);
  // Options go in twice, once to gather the data and once to render it. The default name follows
  // the format and counts only when Output is empty; "-" sends the report to standard output.
  Session.WriteDocument(BuildReport(ReportDataFromMap(Map, Options), Format, Options), Args.Output,
                        ReportFileName(Format));
}

}  // namespace

void AddReportCommands(CLI::App& App, TToolCommands& Commands) {
  // Shared with the lambda because the options write into it at parse time, after this function
  // has returned.
  auto Args = std::make_shared<TReportArgs>();
  CLI::App& Report = AddCommand(
      App, Commands, "report", "Write the report of a list (HTML, CSV or text)",
      "Reports the current master, inventory, army or trade list. Its columns, filters and "
      "order are those the Report Wizard stored for that kind of report.",
      [Args](TToolSession& Session) { RunReport(Session, *Args); });
  AddKindArgument(Report, Args->Kind, ListKindNames());
  Report.add_option("--format", Args->Format, "html (default), csv or txt")
      ->check(CLI::IsMember({"html", "csv", "txt"}));
  Report.add_flag("--tips", Args->Tips, "Include Play Tips");
  Report.add_flag("--clicks", Args->Clicks, "Show all clicks");
  AddOutputOption(Report, Args->Output, "lastreport.html, .csv or .txt");
}
