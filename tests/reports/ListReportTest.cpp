#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/ListReport.h"
#include "reports/ReportStyles.h"
#include "reports/ReportText.h"

namespace {

std::string Lines(const std::vector<std::string>& L) {
  std::string s;
  for (const std::string& l : L) s += l + "\r\n";
  return s;
}

int Occurrences(const std::string& Text, const std::string& Piece) {
  int n = 0;
  for (std::size_t at = Text.find(Piece); at != std::string::npos; at = Text.find(Piece, at + 1)) {
    ++n;
  }
  return n;
}

const std::string Site = "https://tavrolan.example.com";
const std::string Credit =
    "This report created by Tavrolan (<a href=\"" + Site + "\">" + Site + "</a>)";
const std::string TableOpen =
    "      <table class=\"layout\" border=\"1\" cellspacing=\"0\" width=\"100%\">";

// Two figures, the second with a tip and a blank value; two clicks each.
TReportData TwoFigures() {
  TReportData d;
  d.Name = "Basement";
  d.Points = 125;
  d.Columns = {"Name", "Points", "Team"};
  TReportRow a;
  a.Values = {"Quill Warden", "50", "Rangers"};
  a.FigureName = "Quill Warden";
  a.DialRows = {"Speed", "Attack"};
  a.Clicks = {{{"8", "10"}, "Charge, Flurry"}, {{"7", ""}, ""}};
  TReportRow b;
  b.Values = {"Ash \"Cinder\" Vale", "75", ""};
  b.FigureName = "Ash \"Cinder\" Vale";
  b.Tip = "Keep her behind cover.";
  b.DialRows = {"Speed", "Attack"};
  b.Clicks = {{{"6", "9"}, "Stealth"}, {{"6", "8"}, ""}};
  d.Rows = {a, b};
  return d;
}

}  // namespace

TEST(ListReport, EmptyListHasHeadingHeaderRowAndCredit) {
  TReportData d;
  d.Name = "Spare Parts";
  d.Columns = {"Name", "Points"};
  const TReportOptions o{false, false, Site};
  const std::string expected =
      Lines({"<html>", "  <head><title>Spare Parts Report (0 points)</title>"}) +
      StyleSheet(TStyleSheetKind::Report) +
      Lines({"</head>", "    <body>", "      <p> Spare Parts report (0 points)</p>", TableOpen,
             "        <thead bgcolor=\"gray\"><tr>", "<th>Name</th>", "<th>Points</th>",
             "        </tr></thead>", "      </table>", "      <br/><br/>",
             "      <p>" + Credit + "</p>", "    </body>", "</html>"});
  EXPECT_EQ(BuildHtmlReport(d, o), expected);
  EXPECT_EQ(BuildCsvReport(d, o), Lines({"Spare Parts (0 points)", "", "\"Name\",\"Points\"", "",
                                         "This report created by Tavrolan (" + Site + ")"}));
  EXPECT_EQ(BuildTextReport(d, o), Lines({"Spare Parts (0 points)", "", "Name  Points ", "",
                                          "This report created by Tavrolan (" + Site + ")"}));
}

TEST(ListReport, HtmlRowsAndStriping) {
  TReportData d = TwoFigures();
  d.Rows.push_back(d.Rows[0]);
  // Without detail: the second of three rows is silver, empty values are "&nbsp;".
  std::string html = BuildHtmlReport(d, {false, false, Site});
  EXPECT_EQ(Occurrences(html, "        <tr bgcolor=\"silver\">\r\n"), 1);
  EXPECT_NE(html.find("        <tr bgcolor=\"silver\">\r\n          <td>Ash &quot;Cinder&quot; "
                      "Vale</td>\r\n          <td>75</td>\r\n          <td>&nbsp;</td>\r\n"),
            std::string::npos);
  EXPECT_EQ(Occurrences(html, TableOpen), 1);

  // With all clicks: figure rows are plain; the click rows (j = 1) are silver.
  html = BuildHtmlReport(d, {false, true, Site});
  EXPECT_EQ(Occurrences(html, "        <tr bgcolor=\"silver\">\r\n          <td>1</td>"), 3);
  EXPECT_EQ(Occurrences(html, "        <tr bgcolor=\"silver\">"), 3);
  const std::string firstFigure =
      Lines({"        <tr>",
             "          <td>Quill Warden</td>",
             "          <td>50</td>",
             "          <td>Rangers</td>",
             "        </tr>",
             "<tr><table><tr>",
             "<td><table class=\"layout\"><tr><td width=\"20\"/><td><table class=\"layout\" "
             "border=\"1\" cellspacing=\"0\" width=\"100%\"><thead><tr>",
             "<th>Click</th>",
             "<th>Speed</th>",
             "<th>Attack</th>",
             "<th>Abilities</th>",
             "</tr></thead>",
             "        <tr>",
             "          <td>0</td>",
             "          <td>8</td>",
             "          <td>10</td>",
             "          <td>Charge, Flurry</td>",
             "        </tr>",
             "        <tr bgcolor=\"silver\">",
             "          <td>1</td>",
             "          <td>7</td>",
             "          <td>&nbsp;</td>",
             "          <td>&nbsp;</td>",
             "        </tr>",
             "</table></td></tr></table></td>",
             "</tr></table></tr>",
             "      </table>",
             TableOpen});
  EXPECT_NE(html.find(firstFigure), std::string::npos);
  // The table is closed and opened again between figures, not after the last.
  EXPECT_EQ(Occurrences(html, TableOpen), 3);
  EXPECT_NE(html.find("</tr></table></tr>\r\n      </table>\r\n      <br/><br/>"),
            std::string::npos);
}

TEST(ListReport, PlayTipsOnlyForFiguresThatHaveOne) {
  const TReportData d = TwoFigures();
  const std::string html = BuildHtmlReport(d, {true, false, Site});
  EXPECT_EQ(Occurrences(html, "Play tips for"), 1);
  EXPECT_NE(html.find("<td><table class=\"layout\"><tr><td width=\"20\"/><td><b>Play tips for "
                      "Ash &quot;Cinder&quot; Vale:</b></td></tr><tr><td width=\"20\"/><td>Keep "
                      "her behind cover.</td></tr></table></td>\r\n"),
            std::string::npos);
  // The first figure still gets its (empty) detail wrapper, and tips alone
  // keep the striping.
  EXPECT_EQ(Occurrences(html, "<tr><table><tr>\r\n</tr></table></tr>"), 1);
  EXPECT_EQ(Occurrences(html, "        <tr bgcolor=\"silver\">"), 1);

  const std::string csv = BuildCsvReport(d, {true, false, Site});
  EXPECT_EQ(Occurrences(csv, "Keep her"), 1);
  EXPECT_NE(csv.find("\"Ash \"\"Cinder\"\" Vale\",\"75\",\"\"\r\n\"Ash \"\"Cinder\"\" Vale\","
                     "\"Keep her behind cover.\"\r\n"),
            std::string::npos);
}

TEST(ListReport, CsvWithAllClicks) {
  const std::string csv = BuildCsvReport(TwoFigures(), {false, true, Site});
  EXPECT_EQ(
      csv,
      Lines({"Basement (125 points)", "", "\"Name\",\"Points\",\"Team\"",
             "\"Quill Warden\",\"50\",\"Rangers\"", "\"Click\",\"Speed\",\"Attack\",\"Abilities\"",
             "\"0\",\"8\",\"10\",\"Charge, Flurry\"", "\"1\",\"7\",\"\",\"\"",
             "\"Ash \"\"Cinder\"\" Vale\",\"75\",\"\"",
             "\"Click\",\"Speed\",\"Attack\",\"Abilities\"", "\"0\",\"6\",\"9\",\"Stealth\"",
             "\"1\",\"6\",\"8\",\"\"", "", "This report created by Tavrolan (" + Site + ")"}));
}

TEST(ListReport, PlainTextPadsTableLinesOnly) {
  // Column 1 is widened by a value longer than its title; tip and click lines stay unpadded.
  const std::string text = BuildTextReport(TwoFigures(), {true, true, Site});
  EXPECT_EQ(text, Lines({"Basement (125 points)", "", "Name               Points  Team    ",
                         "Quill Warden       50      Rangers ", "Click Speed Attack Abilities",
                         "0 8 10 Charge, Flurry", "1 7  ", "Ash \"Cinder\" Vale  75              ",
                         "Ash \"Cinder\" Vale Keep her behind cover.",
                         "Click Speed Attack Abilities", "0 6 9 Stealth", "1 6 8 ", "",
                         "This report created by Tavrolan (" + Site + ")"}));
}

TEST(ListReport, HtmlEscapesEveryTextFromTheData) {
  TReportData d;
  d.Name = "<b>Mine</b> & \"yours\"";
  d.Columns = {"Name <x>"};
  TReportRow r;
  r.Values = {"<script>alert(1)</script>"};
  r.FigureName = "A&B";
  r.Tip = "<i>tip</i>";
  r.DialRows = {"Sp<eed"};
  r.Clicks = {{{"<1>"}, "P&Q"}};
  d.Rows = {r};
  const std::string html = BuildHtmlReport(d, {true, true, "https://x.example/?a=1&b=<2>"});
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_EQ(html.find("<b>Mine"), std::string::npos);
  for (const char* piece :
       {"<title>&lt;b&gt;Mine&lt;/b&gt; &amp; &quot;yours&quot; Report (0 points)</title>",
        "<th>Name &lt;x&gt;</th>", "<td>&lt;script&gt;alert(1)&lt;/script&gt;</td>",
        "Play tips for A&amp;B:", "<td>&lt;i&gt;tip&lt;/i&gt;</td>", "<th>Sp&lt;eed</th>",
        "<td>&lt;1&gt;</td>", "<td>P&amp;Q</td>",
        "<a href=\"https://x.example/?a=1&amp;b=&lt;2&gt;\">"}) {
    EXPECT_NE(html.find(piece), std::string::npos) << piece;
  }
  // CSV and plain text carry the texts unchanged.
  EXPECT_NE(BuildCsvReport(d, {}).find("\"<script>alert(1)</script>\""), std::string::npos);
}

TEST(ListReport, FormatsAndFileNames) {
  const TReportData d = TwoFigures();
  const TReportOptions o{false, false, Site};
  EXPECT_EQ(BuildReport(d, TReportFormat::Html, o), BuildHtmlReport(d, o));
  EXPECT_EQ(BuildReport(d, TReportFormat::Csv, o), BuildCsvReport(d, o));
  EXPECT_EQ(BuildReport(d, TReportFormat::Text, o), BuildTextReport(d, o));
  EXPECT_EQ(ReportFileName(TReportFormat::Html), "lastreport.html");
  EXPECT_EQ(ReportFileName(TReportFormat::Csv), "lastreport.csv");
  EXPECT_EQ(ReportFileName(TReportFormat::Text), "lastreport.txt");
}
