#include "reports/ListReport.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "reports/ReportStyles.h"
#include "reports/ReportText.h"

namespace {

constexpr std::string_view TableOpen =
    "      <table class=\"report\" border=\"1\" cellspacing=\"0\" width=\"100%\">";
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

// The columns of the report's one table. With every click shown, the click rows share it with
// the figure rows, so that a dial row's values line up from figure to figure: the table is as
// wide as the wider of the two kinds of row, and the last cell of the narrower one spans the rest.
struct TGrid {
  std::size_t Width = 0;              // columns of the table
  std::vector<std::string> DialRows;  // every figure's dial rows, in the order first met
  std::size_t ClickColumns() const { return DialRows.size() + 2; }  // click, rows, abilities
};

TGrid GridOf(const TReportData& Data, const TReportOptions& Options) {
  TGrid Grid;
  Grid.Width = std::max<std::size_t>(Data.Columns.size(), 1);
  if (!Options.ShowClicks) return Grid;
  for (const TReportRow& Row : Data.Rows)
    for (const std::string& Name : Row.DialRows)
      if (std::find(Grid.DialRows.begin(), Grid.DialRows.end(), Name) == Grid.DialRows.end())
        Grid.DialRows.push_back(Name);
  Grid.Width = std::max(Grid.Width, Grid.ClickColumns());
  return Grid;
}

// A cell that spans the Width - Used + 1 columns left of the table, when that is more than one.
std::string Span(const TGrid& Grid, std::size_t Used) {
  const std::size_t Columns = Grid.Width - std::min(Used, Grid.Width) + 1;
  return Columns > 1 ? " colspan=\"" + std::to_string(Columns) + "\"" : std::string();
}

// Cells of one row of the table, the last one spanning what is left.
void HtmlCells(TLines& Out, const TGrid& Grid, const std::vector<std::string>& Values,
               const char* Tag) {
  if (Values.empty()) {
    Out.Line("          <", Tag, Span(Grid, 1), ">&nbsp;</", Tag, ">");
    return;
  }
  for (std::size_t C = 0; C < Values.size(); ++C) {
    const std::string Attributes = C + 1 == Values.size() ? Span(Grid, Values.size()) : "";
    Out.Line("          <", Tag, Attributes, ">", HtmlCell(Values[C]), "</", Tag, ">");
  }
}

void HtmlClicks(TLines& Out, const TGrid& Grid, const TReportRow& Row) {
  for (std::size_t J = 0; J < Row.Clicks.size(); ++J) {
    const TReportClick& Click = Row.Clicks[J];
    std::vector<std::string> Values(Grid.ClickColumns());
    Values.front() = std::to_string(J);
    for (std::size_t V = 0; V < Click.Values.size() && V < Row.DialRows.size(); ++V) {
      const auto At = std::find(Grid.DialRows.begin(), Grid.DialRows.end(), Row.DialRows[V]);
      Values[1 + static_cast<std::size_t>(At - Grid.DialRows.begin())] = Click.Values[V];
    }
    Values.back() = Click.Powers;
    Out.Line(J % 2 ? SilverRowOpen : RowOpen);
    HtmlCells(Out, Grid, Values, "td");
    Out.Line("        </tr>");
  }
}

// The clicks and the tip below a figure's row, in rows of the same table.
void HtmlDetail(TLines& Out, const TGrid& Grid, const TReportRow& Row,
                const TReportOptions& Options) {
  if (Options.ShowClicks) HtmlClicks(Out, Grid, Row);
  if (Options.ShowTips && !Row.Tip.empty()) {
    Out.Line("        <tr class=\"tip\"><td", Span(Grid, 1), "><b>Play tips for ",
             HtmlEscape(Row.FigureName), ":</b> ", HtmlEscape(Row.Tip), "</td></tr>");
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
  const TGrid Grid = GridOf(Data, Options);
  Out.Line(HtmlDocumentStart);
  Out.Line("  <head>", CharsetMeta, "<title>", ListName, " Report (", PointsText,
           " points)</title>");
  Out.Text() += StyleSheet(TStyleSheetKind::Report);
  Out.Line("</head>");
  Out.Line("    <body>");
  Out.Line("      <p> ", ListName, " report (", PointsText, " points)</p>");
  Out.Line(TableOpen);
  Out.Line("        <thead><tr>");
  HtmlCells(Out, Grid, Data.Columns, "th");
  if (Options.ShowClicks) {
    std::vector<std::string> Titles{"Click"};
    Titles.insert(Titles.end(), Grid.DialRows.begin(), Grid.DialRows.end());
    Titles.push_back("Abilities");
    Out.Line("        </tr><tr class=\"clicks\">");
    HtmlCells(Out, Grid, Titles, "th");
  }
  Out.Line("        </tr></thead>");
  for (std::size_t I = 0; I < Data.Rows.size(); ++I) {
    const TReportRow& Row = Data.Rows[I];
    // With every click listed below a figure, striping the figure rows as
    // well would blur where one figure ends; the click rows are striped instead.
    if (Options.ShowClicks)
      Out.Line("        <tr class=\"figure\">");
    else
      Out.Line(I % 2 ? SilverRowOpen : RowOpen);
    HtmlCells(Out, Grid, Row.Values, "td");
    Out.Line("        </tr>");
    HtmlDetail(Out, Grid, Row, Options);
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
