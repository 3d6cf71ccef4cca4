#include "reports/ListReport.h"

#include <algorithm>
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
  explicit TLines(std::size_t Reserve) { text_.reserve(Reserve); }
  template <class... T>
  void Line(const T&... Pieces) {
    (text_.append(Pieces), ...);
    text_.append(CRLF);
  }
  std::string& Text() { return text_; }

 private:
  std::string text_;
};

// An empty cell would collapse in the browser; "&nbsp;" keeps its border.
std::string HtmlCell(const std::string& Value) {
  return Value.empty() ? std::string("&nbsp;") : HtmlEscape(Value);
}

std::size_t RoughSize(const TReportData& Data, const TReportOptions& Options) {
  std::size_t perRow = 24 + Data.Columns.size() * 24;
  if (Options.ShowClicks) perRow += 600;
  return 4096 + Data.Rows.size() * perRow;
}

void HtmlClicks(TLines& Out, const TReportRow& Row) {
  Out.Line(
      "<td><table class=\"layout\"><tr><td width=\"20\"/><td><table class=\"layout\" "
      "border=\"1\" cellspacing=\"0\" width=\"100%\"><thead><tr>");
  Out.Line("<th>Click</th>");
  for (const std::string& name : Row.DialRows) Out.Line("<th>", HtmlEscape(name), "</th>");
  Out.Line("<th>Abilities</th>");
  Out.Line("</tr></thead>");
  for (std::size_t j = 0; j < Row.Clicks.size(); ++j) {
    const TReportClick& click = Row.Clicks[j];
    Out.Line(j % 2 ? SilverRowOpen : RowOpen);
    Out.Line("          <td>", std::to_string(j), "</td>");
    for (const std::string& v : click.Values) Out.Line("          <td>", HtmlCell(v), "</td>");
    Out.Line("          <td>", HtmlCell(click.Powers), "</td>");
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
  TLines out(RoughSize(Data, Options) / 2);
  const auto field = [Csv](std::string_view Text) {
    return Csv ? CsvQuote(Text) : std::string(Text);
  };
  std::vector<std::size_t> width(Data.Columns.size(), 0);
  if (!Csv) {
    for (std::size_t c = 0; c < Data.Columns.size(); ++c) {
      width[c] = Data.Columns[c].size() + 1;
      for (const TReportRow& row : Data.Rows) {
        if (c < row.Values.size()) width[c] = std::max(width[c], row.Values[c].size() + 1);
      }
    }
  }
  const auto tableLine = [&](const std::vector<std::string>& Values) {
    std::string line;
    for (std::size_t c = 0; c < Values.size(); ++c) {
      if (c) line += Csv ? "," : " ";
      line += field(Values[c]);
      if (!Csv && c < width.size() && Values[c].size() < width[c]) {
        line.append(width[c] - Values[c].size(), ' ');
      }
    }
    out.Line(line);
  };
  const std::string sep = Csv ? "," : " ";

  out.Line(Data.Name, " (", std::to_string(Data.Points), " points)");
  out.Line();
  tableLine(Data.Columns);
  for (std::size_t i = 0; i < Data.Rows.size(); ++i) {
    const TReportRow& row = Data.Rows[i];
    tableLine(row.Values);
    if (Options.ShowTips && !row.Tip.empty()) {
      out.Line(field(row.FigureName), sep, field(row.Tip));
    }
    if (Options.ShowClicks) {
      std::string head = field("Click");
      for (const std::string& name : row.DialRows) head += sep + field(name);
      out.Line(head, sep, field("Abilities"));
      for (std::size_t j = 0; j < row.Clicks.size(); ++j) {
        std::string line = field(std::to_string(j));
        for (const std::string& v : row.Clicks[j].Values) line += sep + field(v);
        out.Line(line, sep, field(row.Clicks[j].Powers));
      }
    }
    if (Stop(Progress, i, Data)) return std::nullopt;
  }
  out.Line();
  out.Line("This report created by Tavrolan (", Options.WebSite, ")");
  return std::move(out.Text());
}

std::optional<std::string> HtmlReport(const TReportData& Data, const TReportOptions& Options,
                                      const TReportProgress& Progress) {
  TLines out(RoughSize(Data, Options));
  const std::string name = HtmlEscape(Data.Name);
  const std::string points = std::to_string(Data.Points);
  out.Line("<html>");
  out.Line("  <head><title>", name, " Report (", points, " points)</title>");
  out.Text() += StyleSheet(TStyleSheetKind::Report);
  out.Line("</head>");
  out.Line("    <body>");
  out.Line("      <p> ", name, " report (", points, " points)</p>");
  out.Line(TableOpen);
  out.Line("        <thead bgcolor=\"gray\"><tr>");
  for (const std::string& title : Data.Columns) out.Line("<th>", HtmlEscape(title), "</th>");
  out.Line("        </tr></thead>");
  const bool detail = Options.ShowTips || Options.ShowClicks;
  for (std::size_t i = 0; i < Data.Rows.size(); ++i) {
    const TReportRow& row = Data.Rows[i];
    // With every click listed below a figure, striping the figure rows as
    // well would blur where one figure ends; the click rows are striped instead.
    out.Line(i % 2 && !Options.ShowClicks ? SilverRowOpen : RowOpen);
    for (const std::string& v : row.Values) out.Line("          <td>", HtmlCell(v), "</td>");
    out.Line("        </tr>");
    if (detail) HtmlDetail(out, row, Options, i + 1 < Data.Rows.size());
    if (Stop(Progress, i, Data)) return std::nullopt;
  }
  out.Line("      </table>");
  out.Line("      <br/><br/>");
  out.Line("      <p>", CreditText(Options.WebSite), "</p>");
  out.Line("    </body>");
  out.Line("</html>");
  return std::move(out.Text());
}

}  // namespace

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
