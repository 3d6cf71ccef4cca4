/*
 * Checks the HTML, CSV and plain text report builders by feeding them hand-made TReportData and
 * comparing what comes back with text spelled out here. A builder takes the data and a
 * TReportOptions, whose first flag asks for play tips, second for all clicks, and whose text is
 * the site named in the closing credit. Small documents are compared whole; larger HTML ones are
 * searched for fragments that run over several lines, so a match also proves the order and the
 * indentation. Tests share only constants and a function returning fresh data, so they may change
 * their copy and run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/ListReport.h"
#include "reports/ReportStyles.h"
#include "reports/ReportText.h"

namespace {

// Ends each line with CR LF, the last one included, so an expected document has to finish with a
// line break too. An empty list gives an empty string.
std::string Lines(const std::vector<std::string>& L) {
  std::string S;
  for (const std::string& Line : L) S += Line + "\r\n";
  return S;
}

// Counts by searching again one character past the last hit, so overlapping hits would count
// separately. Tests use it where a single find would not notice a piece written too often.
int Occurrences(const std::string& Text, const std::string& Piece) {
  int N = 0;
  for (std::size_t At = Text.find(Piece); At != std::string::npos; At = Text.find(Piece, At + 1)) {
    ++N;
  }
  return N;
}

// Holds no character that HTML escaping changes, which is why the credit below can use it as it
// stands, both as the link's target and as its text.
const std::string Site = "https://tavrolan.example";
// The HTML form of the credit, built from Site and therefore defined after it. CSV and plain text
// name the bare site in parentheses instead of a link.
const std::string Credit =
    "This report created by Tavrolan (<a href=\"" + Site + "\">" + Site + "</a>)";
// Includes the indentation but no line break, so it serves both as an element for Lines and as a
// piece to count.
const std::string TableOpen =
    "      <table class=\"report\" border=\"1\" cellspacing=\"0\" width=\"100%\">";

// Two figures, the second with a tip and a blank value; two clicks each.
TReportData TwoFigures() {
  // The total is set by hand to match 50 + 75. The builders print this field and do not add up the
  // rows: the formula test below has a row with -5 points and still expects 0 in its title.
  TReportData D;
  D.Name = "Basement";
  D.Points = 125;
  D.Columns = {"Name", "Points", "Team"};
  TReportRow A;
  A.Values = {"Quill Warden", "50", "Rangers"};
  A.FigureName = "Quill Warden";
  A.DialRows = {"Speed", "Attack"};
  // The second click has a blank last value and no powers, so one dial covers both kinds of empty
  // click cell.
  A.Clicks = {{{"8", "10"}, "Charge, Flurry"}, {{"7", ""}, ""}};
  TReportRow B;
  // The quotes in the name show each format's own treatment: &quot; in HTML, doubled in CSV,
  // unchanged in plain text. The blank team tests an empty cell at the end of a row.
  B.Values = {"Ash \"Cinder\" Vale", "75", ""};
  B.FigureName = "Ash \"Cinder\" Vale";
  B.Tip = "Keep her behind cover.";
  B.DialRows = {"Speed", "Attack"};
  B.Clicks = {{{"6", "9"}, "Stealth"}, {{"6", "8"}, ""}};
  D.Rows = {A, B};
  return D;
}

}  // namespace

// With no rows, the whole document is short enough to be compared exactly, which fixes the frame
// that the other tests take for granted: heading, column titles, blank lines and credit.
TEST(ListReport, EmptyListHasHeadingHeaderRowAndCredit) {
  TReportData D;
  D.Name = "Spare Parts";
  D.Columns = {"Name", "Points"};
  const TReportOptions O{false, false, Site};
  // The style sheet comes from StyleSheet itself, so a change of styles does not break this test.
  // It brings its own final line break, which puts </head> on a new line.
  const std::string Expected =
      Lines({"<!DOCTYPE html>", "<html>",
             "  <head><meta charset=\"windows-1252\"><title>Spare Parts Report (0 "
             "points)</title>"}) +
      StyleSheet(TStyleSheetKind::Report) +
      Lines({"</head>", "    <body>", "      <p> Spare Parts report (0 points)</p>", TableOpen,
             "        <thead><tr>", "          <th>Name</th>", "          <th>Points</th>",
             "        </tr></thead>", "      </table>", "      <br/><br/>",
             "      <p>" + Credit + "</p>", "    </body>", "</html>"});
  EXPECT_EQ(BuildHtmlReport(D, O), Expected);
  // One blank line follows the title and one precedes the credit, even when no row stands between
  // them. The title and the credit are not quoted; the column titles are.
  EXPECT_EQ(BuildCsvReport(D, O), Lines({"Spare Parts (0 points)", "", "\"Name\",\"Points\"", "",
                                         "This report created by Tavrolan (" + Site + ")"}));
  // A column is as wide as its longest text plus one, with one more space between columns. So
  // "Name" is followed by two spaces and "Points", the last column, by one.
  EXPECT_EQ(BuildTextReport(D, O), Lines({"Spare Parts (0 points)", "", "Name  Points ", "",
                                          "This report created by Tavrolan (" + Site + ")"}));
}

TEST(ListReport, HtmlRowsAndStriping) {
  TReportData D = TwoFigures();
  // A third row is needed to show that the colour alternates: rows 0 and 2 stay plain and only row
  // 1 is silver. With two rows, "every row after the first" would pass as well.
  D.Rows.push_back(D.Rows[0]);
  // Without detail: the second of three rows is silver, empty values are "&nbsp;".
  std::string Html = BuildHtmlReport(D, {false, false, Site});
  EXPECT_EQ(Occurrences(Html, "        <tr bgcolor=\"silver\">\r\n"), 1);
  // Starting the piece at the silver row ties the colour to the second figure and not merely to
  // some row.
  EXPECT_NE(Html.find("        <tr bgcolor=\"silver\">\r\n          <td>Ash &quot;Cinder&quot; "
                      "Vale</td>\r\n          <td>75</td>\r\n          <td>&nbsp;</td>\r\n"),
            std::string::npos);
  EXPECT_EQ(Occurrences(Html, TableOpen), 1);

  // With all clicks: figure rows are set apart; the click rows (j = 1) are silver.
  Html = BuildHtmlReport(D, {false, true, Site});
  // Striping now follows the click number within a figure. Three figures with clicks 0 and 1 each
  // give three silver rows, all starting with a cell that holds 1.
  EXPECT_EQ(Occurrences(Html, "        <tr bgcolor=\"silver\">\r\n          <td>1</td>"), 3);
  // The same count without the click cell proves that no other row is silver, so the striping by
  // figure is off while clicks are shown.
  EXPECT_EQ(Occurrences(Html, "        <tr bgcolor=\"silver\">"), 3);
  EXPECT_EQ(Occurrences(Html, "<tr class=\"figure\">"), 3);
  // One table: the click rows share the figure rows' columns, and the column titles of both
  // head it. Three columns of values, four of clicks: the last value spans the fourth.
  EXPECT_EQ(Occurrences(Html, "<table"), 1);
  // The click columns are Click, two dial rows and Abilities, four in all. Three titles must fill
  // them, so the last one spans 4 - 3 + 1 = 2.
  EXPECT_NE(Html.find(Lines({"        <thead><tr>", "          <th>Name</th>",
                             "          <th>Points</th>", "          <th colspan=\"2\">Team</th>",
                             "        </tr><tr class=\"clicks\">", "          <th>Click</th>",
                             "          <th>Speed</th>", "          <th>Attack</th>",
                             "          <th>Abilities</th>", "        </tr></thead>"})),
            std::string::npos);
  // Runs from the first figure's row to the opening of the second one's, so anything extra written
  // between the clicks and the next figure would break the match.
  const std::string FirstFigure = Lines(
      {"        <tr class=\"figure\">", "          <td>Quill Warden</td>", "          <td>50</td>",
       "          <td colspan=\"2\">Rangers</td>", "        </tr>", "        <tr>",
       "          <td>0</td>", "          <td>8</td>", "          <td>10</td>",
       "          <td>Charge, Flurry</td>", "        </tr>", "        <tr bgcolor=\"silver\">",
       "          <td>1</td>", "          <td>7</td>", "          <td>&nbsp;</td>",
       "          <td>&nbsp;</td>", "        </tr>", "        <tr class=\"figure\">"});
  EXPECT_NE(Html.find(FirstFigure), std::string::npos) << Html;
  // The last click row is followed directly by the end of the table, so no row is left open and
  // nothing is added after the final figure.
  EXPECT_NE(Html.find("        </tr>\r\n      </table>\r\n      <br/><br/>"), std::string::npos);
}

// Figures whose dials hold different rows: each value stands in its row's column.
TEST(ListReport, AllClicksLineUpByDialRow) {
  TReportData D = TwoFigures();
  // Shares only "Attack" with the first figure, and at another position. The table head takes the
  // dial rows in the order they first appear: Speed and Attack from the first figure, then Range.
  D.Rows[1].DialRows = {"Attack", "Range"};
  D.Rows[1].Clicks = {{{"9", "6"}, "Stealth"}};
  const std::string Html = BuildHtmlReport(D, {false, true, Site});
  EXPECT_NE(Html.find(Lines({"          <th>Click</th>", "          <th>Speed</th>",
                             "          <th>Attack</th>", "          <th>Range</th>",
                             "          <th>Abilities</th>"})),
            std::string::npos);
  // The values 9 and 6 belong to Attack and Range. This figure has no Speed, so a blank cell is
  // put there; without it, 9 would stand under Speed.
  EXPECT_NE(
      Html.find(Lines({"          <td>0</td>", "          <td>&nbsp;</td>", "          <td>9</td>",
                       "          <td>6</td>", "          <td>Stealth</td>"})),
      std::string::npos)
      << Html;
  // Three values, five click columns: the last value spans three.
  EXPECT_NE(Html.find("<td colspan=\"3\">Rangers</td>"), std::string::npos);
}

// A tip is written only if the option is on and the figure's tip is not empty. Here the first
// figure has none, so one tip is expected from two figures.
TEST(ListReport, PlayTipsOnlyForFiguresThatHaveOne) {
  const TReportData D = TwoFigures();
  const std::string Html = BuildHtmlReport(D, {true, false, Site});
  EXPECT_EQ(Occurrences(Html, "Play tips for"), 1);
  // The tip is a row of its own straight after its figure's row, and its single cell spans all
  // three columns so that the table keeps its shape.
  EXPECT_NE(Html.find("        </tr>\r\n        <tr class=\"tip\"><td colspan=\"3\"><b>Play tips "
                      "for Ash &quot;Cinder&quot; Vale:</b> Keep her behind cover.</td></tr>\r\n"),
            std::string::npos);
  // Tips alone keep the striping.
  EXPECT_EQ(Occurrences(Html, "        <tr bgcolor=\"silver\">"), 1);

  const std::string Csv = BuildCsvReport(D, {true, false, Site});
  EXPECT_EQ(Occurrences(Csv, "Keep her"), 1);
  // In CSV the tip line repeats the figure's name in its first cell and holds the tip in the
  // second. It is not filled up to the number of columns.
  EXPECT_NE(Csv.find("\"Ash \"\"Cinder\"\" Vale\",\"75\",\"\"\r\n\"Ash \"\"Cinder\"\" Vale\","
                     "\"Keep her behind cover.\"\r\n"),
            std::string::npos);
}

// CSV has no shared table head for clicks, so the line of click titles is repeated under each
// figure with that figure's own dial rows. "Charge, Flurry" stays one cell because the quotes
// enclose its comma.
TEST(ListReport, CsvWithAllClicks) {
  const std::string Csv = BuildCsvReport(TwoFigures(), {false, true, Site});
  EXPECT_EQ(
      Csv,
      Lines({"Basement (125 points)", "", "\"Name\",\"Points\",\"Team\"",
             "\"Quill Warden\",\"50\",\"Rangers\"", "\"Click\",\"Speed\",\"Attack\",\"Abilities\"",
             "\"0\",\"8\",\"10\",\"Charge, Flurry\"", "\"1\",\"7\",\"\",\"\"",
             "\"Ash \"\"Cinder\"\" Vale\",\"75\",\"\"",
             "\"Click\",\"Speed\",\"Attack\",\"Abilities\"", "\"0\",\"6\",\"9\",\"Stealth\"",
             "\"1\",\"6\",\"8\",\"\"", "", "This report created by Tavrolan (" + Site + ")"}));
}

TEST(ListReport, PlainTextPadsTableLinesOnly) {
  // Column 1 is widened by a value longer than its title; tip and click lines stay unpadded.
  const std::string Text = BuildTextReport(TwoFigures(), {true, true, Site});
  // The longest name has 17 characters, so its column takes 18 plus the separating space, and
  // "Points" starts at offset 19 in each table line. Click lines join their cells with single
  // spaces, so "1 7  " ends in two spaces for its two blank cells. A figure's tip comes before its
  // clicks.
  EXPECT_EQ(Text, Lines({"Basement (125 points)", "", "Name               Points  Team    ",
                         "Quill Warden       50      Rangers ", "Click Speed Attack Abilities",
                         "0 8 10 Charge, Flurry", "1 7  ", "Ash \"Cinder\" Vale  75              ",
                         "Ash \"Cinder\" Vale Keep her behind cover.",
                         "Click Speed Attack Abilities", "0 6 9 Stealth", "1 6 8 ", "",
                         "This report created by Tavrolan (" + Site + ")"}));
}

// Each text field carries its own markup, so a field that skips escaping shows up by itself. Both
// options are on, because the tip, the dial rows and the clicks are written only then.
TEST(ListReport, HtmlEscapesEveryTextFromTheData) {
  TReportData D;
  D.Name = "<b>Mine</b> & \"yours\"";
  D.Columns = {"Name <x>"};
  TReportRow R;
  R.Values = {"<script>alert(1)</script>"};
  R.FigureName = "A&B";
  R.Tip = "<i>tip</i>";
  R.DialRows = {"Sp<eed"};
  R.Clicks = {{{"<1>"}, "P&Q"}};
  D.Rows = {R};
  const std::string Html = BuildHtmlReport(D, {true, true, "https://x.example/?a=1&b=<2>"});
  // Looks for raw markup anywhere in the document, so the report itself may not contain a script
  // element either.
  EXPECT_EQ(Html.find("<script>"), std::string::npos);
  EXPECT_EQ(Html.find("<b>Mine"), std::string::npos);
  for (const char* Piece :
       {"<title>&lt;b&gt;Mine&lt;/b&gt; &amp; &quot;yours&quot; Report (0 points)</title>",
        ">Name &lt;x&gt;</th>", ">&lt;script&gt;alert(1)&lt;/script&gt;</td>",
        "Play tips for A&amp;B:</b> &lt;i&gt;tip&lt;/i&gt;</td>", "<th>Sp&lt;eed</th>",
        "<td>&lt;1&gt;</td>", "<td>P&amp;Q</td>",
        "<a href=\"https://x.example/?a=1&amp;b=&lt;2&gt;\">"}) {
    // Prints the piece that was not found, since the loop would otherwise not tell which text
    // failed.
    EXPECT_NE(Html.find(Piece), std::string::npos) << Piece;
  }
  // CSV and plain text carry the texts unchanged.
  EXPECT_NE(BuildCsvReport(D, {}).find("\"<script>alert(1)</script>\""), std::string::npos);
}

TEST(ListReport, CsvGuardsCellsAndTheTitleAgainstFormulas) {
  TReportData D;
  D.Name = "=1+1";
  D.Columns = {"Name", "Points"};
  TReportRow R;
  // Two cells that start with a sign a spreadsheet may take for a formula. The first gets an
  // apostrophe; "-5" is a plain number and stays usable as one.
  R.Values = {"@SUM(A1:A9)", "-5"};
  R.FigureName = R.Values[0];
  D.Rows = {R};
  // The title is guarded although it is written without quotes, because it fills the first cell of
  // the first line.
  EXPECT_EQ(BuildCsvReport(D, {false, false, Site}),
            Lines({"'=1+1 (0 points)", "", "\"Name\",\"Points\"", "\"'@SUM(A1:A9)\",\"-5\"", "",
                   "This report created by Tavrolan (" + Site + ")"}));
  // Plain text is no spreadsheet's: it stays as it is.
  EXPECT_EQ(BuildTextReport(D, {false, false, Site}).rfind("=1+1 (0 points)", 0), 0u);
}

// The document says its character set, and a name beyond the code page reaches it as the
// references the program keeps it in, which the browser shows as the letters typed.
TEST(ListReport, TheDocumentDeclaresItsCharacterSetAndKeepsEveryCharacter) {
  TReportData D = TwoFigures();
  // The literal is split after \xF3 because a hex escape takes in every hex digit that follows,
  // and the "d" would become part of it. The name mixes numeric references, bytes above 127 and a
  // bare ampersand.
  D.Name =
      "&#321;\xF3"
      "d&#378; No\xEBl & co";
  const std::string Html = BuildHtmlReport(D, {false, false, Site});
  const std::size_t Charset = Html.find("<meta charset=\"windows-1252\">");
  ASSERT_NE(Charset, std::string::npos);
  // The declaration has to come before the title, as the title already holds bytes that mean the
  // right letters only in that character set.
  EXPECT_LT(Charset, Html.find("<title>"));
  // References and high bytes pass through unchanged and only the bare ampersand is escaped.
  // Escaping the references too would make the browser show their digits.
  EXPECT_NE(Html.find("<title>&#321;\xF3"
                      "d&#378; No\xEBl &amp; co Report (125 points)</title>"),
            std::string::npos);
}

// BuildReport must give exactly what the builder for the chosen format gives. The file name
// depends on the format alone, not on the list.
TEST(ListReport, FormatsAndFileNames) {
  const TReportData D = TwoFigures();
  const TReportOptions O{false, false, Site};
  EXPECT_EQ(BuildReport(D, TReportFormat::Html, O), BuildHtmlReport(D, O));
  EXPECT_EQ(BuildReport(D, TReportFormat::Csv, O), BuildCsvReport(D, O));
  EXPECT_EQ(BuildReport(D, TReportFormat::Text, O), BuildTextReport(D, O));
  EXPECT_EQ(ReportFileName(TReportFormat::Html), "lastreport.html");
  EXPECT_EQ(ReportFileName(TReportFormat::Csv), "lastreport.csv");
  EXPECT_EQ(ReportFileName(TReportFormat::Text), "lastreport.txt");
}
