#include "reports/ListReport.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "reports/ReportStyles.h"
#include "reports/ReportText.h"

namespace {

constexpr std::string_view TableOpen =
    "      <table class=\"layout\" border=\"1\" cellspacing=\"0\" width=\"100%\">";
constexpr std::string_view RowOpen = "        <tr>";
constexpr std::string_view SilverRowOpen = "        <tr bgcolor=\"silver\">";

class TLines {
 public:
  explicit TLines(std::size_t Reserve) { FText.reserve(Reserve); }
  template <class... T>
  void Line(const T&... Pieces) {
    (FText.append(Pieces), ...);
    FText.append(CRLF);
  }
  std::string& Text() { return FText; }

 private:
  std::string FText;
};

// An empty cell would collapse in the browser; "&nbsp;" keeps its border.
std::string HtmlCell(const std::string& Value) {
  return Value.empty() ? std::string("&nbsp;") : HtmlEscape(Value);
}

std::size_t RoughSize(const TReportData& Data, const TReportOptions& Options) {
  std::size_t PerRow = 24 + Data.Columns.size() * 24;
  if (Options.ShowClicks) PerRow += 600;
  return 4096 + Data.Rows.size() * PerRow;
}

void HtmlClicks(TLines& Out, const TReportRow& Row) {
  Out.Line(
      "<td><table class=\"layout\"><tr><td width=\"20\"/><td><table class=\"layout\" "
      "border=\"1\" cellspacing=\"0\" width=\"100%\"><thead><tr>");
  Out.Line("<th>Click</th>");
  for (const std::string& Name : Row.DialRows) Out.Line("<th>", HtmlEscape(Name), "</th>");
  Out.Line("<th>Abilities</th>");
  Out.Line("</tr></thead>");
  for (std::size_t J = 0; J < Row.Clicks.size(); ++J) {
    const TReportClick& Click = Row.Clicks[J];
    Out.Line(J % 2 ? SilverRowOpen : RowOpen);
    Out.Line("          <td>", std::to_string(J), "</td>");
    for (const std::string& V : Click.Values) Out.Line("          <td>", HtmlCell(V), "</td>");
    Out.Line("          <td>", HtmlCell(Click.Powers), "</td>");
    Out.Line("        </tr>");
  }
  Out.Line("</table></td></tr></table></td>");
}

// The clicks and the tip below a figure's row; a table that is not the last closes and the
// next figure's opens.
void HtmlDetail(TLines& Out, const TReportRow& Row, const TReportOptions& Options, bool More) {
  Out.Line("<tr><table><tr>");
  if (Options.ShowClicks) HtmlClicks(Out, Row);
  if (Options.ShowTips && !Row.Tip.empty()) {
    Out.Line("<td><table class=\"layout\"><tr><td width=\"20\"/><td><b>Play tips for ",
             HtmlEscape(Row.FigureName), ":</b></td></tr><tr><td width=\"20\"/><td>",
             HtmlEscape(Row.Tip), "</td></tr></table></td>");
  }
  Out.Line("</tr></table></tr>");
  if (More) {
    Out.Line("      </table>");
    Out.Line(TableOpen);
  }
}

// True when Progress asks to stop after row Index.
bool Stop(const TReportProgress& Progress, std::size_t Index, const TReportData& Data) {
  return Progress && Progress(static_cast<int>(Index + 1), static_cast<int>(Data.Rows.size()));
}

// CSV and plain text differ only in quoting and in the padding of the table lines.
std::optional<std::string> DelimitedReport(const TReportData& Data, const TReportOptions& Options,
                                           bool Csv, const TReportProgress& Progress) {
  TLines Lines(RoughSize(Data, Options) / 2);
  const auto Field = [Csv](std::string_view Text) {
    return Csv ? CsvQuote(Text) : std::string(Text);
  };
  std::vector<std::size_t> Widths(Data.Columns.size(), 0);
  if (!Csv) {
    for (std::size_t C = 0; C < Data.Columns.size(); ++C) {
      Widths[C] = Data.Columns[C].size() + 1;
      for (const TReportRow& Row : Data.Rows) {
        if (C < Row.Values.size()) Widths[C] = std::max(Widths[C], Row.Values[C].size() + 1);
      }
    }
  }
  const auto TableLine = [&](const std::vector<std::string>& Values) {
    std::string TextLine;
    for (std::size_t C = 0; C < Values.size(); ++C) {
      if (C) TextLine += Csv ? "," : " ";
      TextLine += Field(Values[C]);
      if (!Csv && C < Widths.size() && Values[C].size() < Widths[C]) {
        TextLine.append(Widths[C] - Values[C].size(), ' ');
      }
    }
    Lines.Line(TextLine);
  };
  const std::string Sep = Csv ? "," : " ";

  // The title line is no quoted cell, but a spreadsheet reads it as one all the same.
  const std::string_view Guard = Csv && StartsLikeFormula(Data.Name) ? "'" : "";
  Lines.Line(Guard, Data.Name, " (", std::to_string(Data.Points), " points)");
  Lines.Line();
  TableLine(Data.Columns);
  for (std::size_t I = 0; I < Data.Rows.size(); ++I) {
    const TReportRow& Row = Data.Rows[I];
    TableLine(Row.Values);
    if (Options.ShowTips && !Row.Tip.empty()) {
      Lines.Line(Field(Row.FigureName), Sep, Field(Row.Tip));
    }
    if (Options.ShowClicks) {
      std::string Head = Field("Click");
      for (const std::string& Name : Row.DialRows) Head += Sep + Field(Name);
      Lines.Line(Head, Sep, Field("Abilities"));
      for (std::size_t J = 0; J < Row.Clicks.size(); ++J) {
        std::string TextLine = Field(std::to_string(J));
        for (const std::string& V : Row.Clicks[J].Values) TextLine += Sep + Field(V);
        Lines.Line(TextLine, Sep, Field(Row.Clicks[J].Powers));
      }
    }
    if (Stop(Progress, I, Data)) return std::nullopt;
  }
  Lines.Line();
  Lines.Line("This report created by Tavrolan (", Options.WebSite, ")");
  return std::move(Lines.Text());
}

std::optional<std::string> HtmlReport(const TReportData& Data, const TReportOptions& Options,
                                      const TReportProgress& Progress) {
  TLines Out(RoughSize(Data, Options));
  const std::string ListName = HtmlEscape(Data.Name);
  const std::string PointsText = std::to_string(Data.Points);
  Out.Line("<html>");
  Out.Line("  <head><title>", ListName, " Report (", PointsText, " points)</title>");
  Out.Text() += StyleSheet(TStyleSheetKind::Report);
  Out.Line("</head>");
  Out.Line("    <body>");
  Out.Line("      <p> ", ListName, " report (", PointsText, " points)</p>");
  Out.Line(TableOpen);
  Out.Line("        <thead bgcolor=\"gray\"><tr>");
  for (const std::string& Title : Data.Columns) Out.Line("<th>", HtmlEscape(Title), "</th>");
  Out.Line("        </tr></thead>");
  const bool Detail = Options.ShowTips || Options.ShowClicks;
  for (std::size_t I = 0; I < Data.Rows.size(); ++I) {
    const TReportRow& Row = Data.Rows[I];
    // With every click listed below a figure, striping the figure rows as
    // well would blur where one figure ends; the click rows are striped instead.
    Out.Line(I % 2 && !Options.ShowClicks ? SilverRowOpen : RowOpen);
    for (const std::string& V : Row.Values) Out.Line("          <td>", HtmlCell(V), "</td>");
    Out.Line("        </tr>");
    if (Detail) HtmlDetail(Out, Row, Options, I + 1 < Data.Rows.size());
    if (Stop(Progress, I, Data)) return std::nullopt;
  }
  Out.Line("      </table>");
  Out.Line("      <br/><br/>");
  Out.Line("      <p>", CreditText(Options.WebSite), "</p>");
  Out.Line("    </body>");
  Out.Line("</html>");
  return std::move(Out.Text());
}

}  // namespace

int ReportFormatIndex(std::string_view Stored) {
  for (int I = 0; I < static_cast<int>(std::size(ReportFormatNames)); ++I)
    if (Stored == ReportFormatNames[I] || Stored == EarlierReportFormatNames[I]) return I;
  return -1;
}

std::string ReportFileName(TReportFormat Format) {
  switch (Format) {
    case TReportFormat::Csv:
      return "lastreport.csv";
    case TReportFormat::Text:
      return "lastreport.txt";
    case TReportFormat::Html:
      break;
  }
  return "lastreport.html";
}

std::string BuildReport(const TReportData& Data, TReportFormat Format,
                        const TReportOptions& Options) {
  return *BuildReport(Data, Format, Options, nullptr);
}

std::optional<std::string> BuildReport(const TReportData& Data, TReportFormat Format,
                                       const TReportOptions& Options,
                                       const TReportProgress& Progress) {
  switch (Format) {
    case TReportFormat::Csv:
      return DelimitedReport(Data, Options, true, Progress);
    case TReportFormat::Text:
      return DelimitedReport(Data, Options, false, Progress);
    case TReportFormat::Html:
      break;
  }
  return HtmlReport(Data, Options, Progress);
}

std::string BuildHtmlReport(const TReportData& Data, const TReportOptions& Options) {
  return *HtmlReport(Data, Options, nullptr);
}

std::string BuildCsvReport(const TReportData& Data, const TReportOptions& Options) {
  return *DelimitedReport(Data, Options, true, nullptr);
}

std::string BuildTextReport(const TReportData& Data, const TReportOptions& Options) {
  return *DelimitedReport(Data, Options, false, nullptr);
}
