/*
 * Checks the HTML documents made from armies and list reports: the army table, the tournament
 * score card, the crib sheet with its key of powers, and the web site address they link to. The
 * fixture loads two figures from XML, and Army() turns them into listings with totals that the
 * builders take. Most expectations are exact pieces of markup, so a change of spacing or attribute
 * order in a builder shows up here. The last test writes the documents to files and runs HTML Tidy
 * over them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/Resources.h"
#include "game/GameFixture.h"
#include "reports/ArmyDocuments.h"
#include "reports/ListReport.h"
#include "reports/ReportStyles.h"
#include "reports/ReportText.h"

namespace {

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
int Occurrences(const std::string& Text, const std::string& Piece) {
  int N = 0;
  for (std::size_t At = Text.find(Piece); At != std::string::npos; At = Text.find(Piece, At + 1)) {
    ++N;
  }
  return N;
}

bool Has(const std::string& Text, const std::string& Piece) {
  return Text.find(Piece) != std::string::npos;
}

// The same address as the default that ProductWebSite returns for new settings.
const std::string Site = "https://tavrolan.example";

class ArmyDocuments : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Charge (green, speed row) on both figures' first click; Toughness only on the second's.
    FWarden = Loaded(
        "<fig num=\"H101\" name=\"Quill Warden\" rank=\"Rookie\" points=\"40\" range=\"6\" "
        "rangedtargets=\"1\" faction=\"X-Men\"><stats speed=\"8\" attack=\"9\" defense=\"16\" "
        "damage=\"2\" charge=\"true\"/><stats speed=\"7\" attack=\"9\" defense=\"15\" "
        "damage=\"1\"/></fig>");
    // The loaded name is "Ash & <Vale>", so the documents have to escape it again. This figure has
    // one click and no ranged targets, which gives the empty range cell on the crib sheet.
    FVale = Loaded(
        "<fig num=\"H102\" name=\"Ash &amp; &lt;Vale&gt;\" rank=\"Unique\" points=\"75\" "
        "range=\"0\" faction=\"X-Men\"><stats speed=\"6\" attack=\"10\" defense=\"17\" "
        "damage=\"3\" charge=\"true\" toughness=\"true\"/></fig>");
  }

  // Works out the totals the builders print: three Wardens at 40 and one Vale at 75 make 4 figures
  // and 3 * 40 + 75 = 195 points. Without figures both totals stay 0.
  TArmyListing Army(const std::string& Name, std::vector<TArmyFigure> Figures) {
    TArmyListing A;
    A.Name = Name;
    A.Figures = std::move(Figures);
    // Goes over A.Figures, because the parameter was moved from just above.
    for (const TArmyFigure& F : A.Figures) {
      A.FigureCount += F.Count;
      A.Points += F.Count * F.Figure->GetPoints();
    }
    return A;
  }

  IFigurePtr FWarden, FVale;
};

// The shell's "command -v" ends with 0 only when it finds the program.
bool TidyInstalled() { return std::system("command -v tidy >/dev/null 2>&1") == 0; }

// Tidy's report on the document, empty when it found nothing to say. Tidy does not read the
// declared character set, so it is told the one the documents declare.
std::string TidyReport(const std::filesystem::path& Folder, const std::string& Name,
                       const std::string& Document) {
  const std::filesystem::path File = Folder / (Name + ".html");
  WriteFileAtomic(File.string(), Document);
  // The path stands in single quotes for the shell, so neither the folder nor Name may contain
  // one. Tidy reports on its error output, and "2>&1" brings that into the pipe.
  const std::string Command = "tidy -quiet -errors --show-warnings yes --input-encoding win1252 '" +
                              File.string() + "' 2>&1";
  FILE* Pipe = popen(Command.c_str(), "r");
  if (!Pipe) return "tidy did not start";
  std::string Out;
  char Buffer[512];
  while (std::fgets(Buffer, sizeof Buffer, Pipe)) Out += Buffer;
  // Called after reading to the end, as it waits for tidy to finish. The status is the raw wait
  // status, so an exit code of 1 shows as 256 on Linux.
  const int Status = pclose(Pipe);
  // A failure without any output must not pass for a document without complaints.
  if (Out.empty() && Status != 0) Out = "tidy ended with status " + std::to_string(Status);
  return Out;
}

// A list report of every kind of row: values, an empty value, tips, clicks of two dials.
TReportData TidyReportData() {
  TReportData D;
  // The literal is split after \xF3 because a hex escape takes in every hex digit that follows,
  // and the "d" of the next piece is one. Letters outside windows-1252 are written as numeric
  // references, those within it as single bytes.
  D.Name =
      "&#321;\xF3"
      "d&#378; No\xEBl";
  D.Points = 115;
  D.Columns = {"Name", "Points", "Team"};
  TReportRow A;
  A.Values = {"Quill Warden", "40", "X-Men"};
  A.FigureName = "Quill Warden";
  // The angle brackets and the ampersand would give tidy something to report if a tip went out
  // unescaped.
  A.Tip = "Keep her <behind> cover & wait.";
  A.DialRows = {"Speed", "Attack"};
  // Each click holds one value per entry of DialRows, then its powers: 8 and 9 with Charge, then 7
  // and an empty attack without a power.
  A.Clicks = {{{"8", "9"}, "Charge"}, {{"7", ""}, ""}};
  TReportRow B;
  // The name and team are empty, and neither FigureName nor Tip is set. With one dial row and one
  // click this dial also differs in size from the first.
  B.Values = {"", "75", ""};
  B.DialRows = {"Attack"};
  B.Clicks = {{{"10"}, "Toughness"}};
  D.Rows = {A, B};
  return D;
}

const std::string TableHead =
    "<table class=\"layout\" border=\"1\" cellspacing=\"0\"><thead><tr><th>Qty</th><th>ID</th>"
    "<th>Name</th><th>Points</th></tr></thead>";

}  // namespace

TEST_F(ArmyDocuments, ArmyTableListsEachFigureOnceWithItsQuantity) {
  // An army without figures still gets the heading and the table head, with no rows below.
  EXPECT_EQ(BuildArmyTable(Army("Empty", {})),
            "<h4>Empty (0 figs at 0 points)</h4>" + TableHead + "</table>");
  // The heading counts all the figures and their points, 4 and 195, while a row shows the points
  // of a single figure: 40 for the Wardens, not 120.
  EXPECT_EQ(BuildArmyTable(Army("Trio <A>", {{FWarden, 3}, {FVale, 1}})),
            "<h4>Trio &lt;A&gt; (4 figs at 195 points)</h4>" + TableHead +
                "<tr><td class=\"right\">3</td><td>H101</td><td>Rookie X-Men Quill "
                "Warden</td><td class=\"right\">40</td></tr><tr><td class=\"right\">1</td>"
                "<td>H102</td><td>Unique X-Men Ash &amp; &lt;Vale&gt;</td><td "
                "class=\"right\">75</td></tr></table>");
}

TEST_F(ArmyDocuments, ScorecardFillsPlayerFieldsArmiesAndVictoryCaptions) {
  const TArmyListing First = Army("First", {{FWarden, 3}});
  // The second and fourth player fields are empty and must come out as &nbsp;, and a null second
  // army leaves the first one alone on the card.
  const std::string Card = BuildScorecard({"Rin <Ode>", "", "rode&co", ""}, First, nullptr, Site);
  EXPECT_TRUE(Has(Card, "<title>Tournament Score Card</title>"));
  EXPECT_TRUE(Has(Card, StyleSheet(TStyleSheetKind::Scorecard)));
  EXPECT_TRUE(Has(Card,
                  "<tr><td>Rin &lt;Ode&gt;</td><td>&nbsp;</td><td>rode&amp;co</td>"
                  "<td>&nbsp;</td></tr>"));
  EXPECT_TRUE(Has(Card, "\r\n" + BuildArmyTable(First) + "\r\n"));
  EXPECT_TRUE(Has(Card, "<th>Surviving<br/>Points</th>"));
  EXPECT_TRUE(Has(Card, "<th>Captured<br/>Points</th>"));
  EXPECT_TRUE(Has(Card, "width=\"50%\">Event Name"));
  // The event's row and each round's are tall enough to write in (the style sheet's "writein").
  EXPECT_TRUE(
      Has(Card, "<tr><td class=\"writein\">&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>"));
  EXPECT_TRUE(Has(StyleSheet(TStyleSheetKind::Scorecard), "td.writein { height: 2.4em; }"));
  std::string EmptyCells;
  // A round's row is its number followed by nine empty cells. The closing </tr> added below lets
  // such a row match just once, so the count gives the number of rounds, 6.
  for (int Cell = 0; Cell < 9; ++Cell) EmptyCells += "<td>&nbsp;</td>";
  EXPECT_EQ(Occurrences(Card, EmptyCells + "</tr>"), 6);
  EXPECT_TRUE(Has(Card, "<tr><td class=\"writein right\">6</td>" + EmptyCells));
  EXPECT_TRUE(Has(Card, "This report created by Tavrolan (<a href=\"" + Site + "\">"));
  // The outer table that sets two armies side by side must be missing when there is only one.
  EXPECT_FALSE(Has(Card, "<table><tr><td><h4>"));

  const TArmyListing Second = Army("Second", {{FVale, 1}});
  // With a second army both tables go into the cells of one row, and a default player leaves all
  // four fields blank.
  const std::string Both = BuildScorecard({}, First, &Second, Site);
  EXPECT_TRUE(Has(Both, "<table><tr><td>" + BuildArmyTable(First) + "</td><td>" +
                            BuildArmyTable(Second) + "</td></tr></table>"));
  EXPECT_TRUE(Has(Both, "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>"));
}

TEST_F(ArmyDocuments, CribSheetFigureBlocksWithColouredDialCells) {
  // Without the key (false). The title and heading give the army's totals: 3 * 40 = 120 points.
  const std::string Crib = BuildCribSheet(Army("Strike", {{FWarden, 3}}), false, Site);
  EXPECT_TRUE(Has(Crib, "<title>Strike (3 figures at 120 points)</title>"));
  EXPECT_TRUE(Has(Crib, "<span class=\"armyname\">Strike</span> <i>(3 figures at 120 points)</i>"));
  EXPECT_TRUE(Has(Crib, StyleSheet(TStyleSheetKind::CribSheet)));
  // One figure's block up to the start of its second dial row. The range cell reads targets @
  // range, here 1 @ 6. The speed row has a cell per click: 8 is white on green for Charge, 7 has
  // no power and stays black on no background. The doubled blanks are part of the compared text.
  const std::string Block =
      "<tr><td class=\"layout\"  colspan=\"10\"  NOWRAP>3 x Rookie Quill Warden</td></tr><tr>"
      "<td class=\"layout\" >&nbsp;&nbsp;<b>Points:</b>&nbsp;40</td>"
      "<td class=\"layout\"  width=\"4\"></td>"
      "<td class=\"layout\" >&nbsp;<b>Range:</b>&nbsp;1&nbsp;@&nbsp;6\"</td>"
      "<td class=\"layout\"  width=\"4\"></td>"
      "<td class=\"layout\"  NOWRAP>&nbsp;X-Men</td></tr>"
      "<tr><td colspan=\"10\"><table class=\"dial\" cellspacing=\"3\">\r\n"
      "<tr><td class=\"caption\">Speed</td>"
      "<td style=\"background-color: #008000; color: #FFFFFF\">8</td>"
      "<td style=\"color: #000000\">7</td></tr>\r\n"
      "<tr><td class=\"caption\">Attack</td>";
  EXPECT_TRUE(Has(Crib, Block)) << Crib;
  EXPECT_TRUE(Has(Crib,
                  "<td style=\"color: #000000\">1</td></tr>\r\n</table></td></tr>"
                  "<tr><td>&nbsp;</td></tr>"));
  // Without the key its cell is left out: the figure table's cell closes the row.
  EXPECT_TRUE(Has(Crib, "<tr><td>&nbsp;</td></tr></table></td></tr></table></td></tr>"));
  // This is how the key's cell begins, so its absence shows that the key was left out whole.
  EXPECT_FALSE(Has(Crib, "<td valign=\"top\"><table"));
  // Printed, the dial keeps its spacing: its cells are no layout cells without padding.
  EXPECT_TRUE(Has(StyleSheet(TStyleSheetKind::CribSheet), "table.dial td { padding: 1pt 4pt;"));
}

TEST_F(ArmyDocuments, CribSheetKeyNamesEachPowerOnceSortedByRow) {
  TArmyListing Listing = Army("Pair", {{FWarden, 1}, {FVale, 1}});
  // The line break must turn into <br/> and the rest be escaped, with the builder's own <br/> left
  // as markup.
  Listing.Notes = "Go first.\r\n<Hold> the bridge & wait";
  const std::string Crib = BuildCribSheet(Listing, true, Site);
  // A figure without ranged targets has an empty range cell.
  EXPECT_TRUE(Has(Crib,
                  "&nbsp;75</td><td class=\"layout\"  width=\"4\"></td><td class=\"layout\" "
                  "></td>"));
  EXPECT_TRUE(Has(Crib, "1 x Unique Ash &amp; &lt;Vale&gt;"));
  // Both figures have Charge on their first click, yet the key explains it once.
  EXPECT_EQ(Occurrences(Crib, "<!-- Speed: Charge -->"), 1);
  // Looks for the whole entry: the colour swatch, the name in the same colour and the start of the
  // explaining text.
  const std::size_t Toughness = Crib.find(
      "<!-- Defense: Toughness --><tr><td style=\"background-color: #FF6600\">&nbsp;</td>"
      "<td class=\"keyname\" style=\"color: #FF6600\">Defense: Toughness</td></tr>"
      "<tr><td></td><td class=\"keytext\">");
  ASSERT_NE(Toughness, std::string::npos);
  // Defense sorts before Speed, although Charge belongs to the figure listed first.
  EXPECT_LT(Toughness, Crib.find("<!-- Speed: Charge -->"));
  EXPECT_TRUE(Has(Crib, "<td valign=\"top\"><table class=\"layout\" width=\"100%\"><!-- Defense"));
  EXPECT_TRUE(Has(Crib, "</td></tr>\r\n</table></td></tr></table></td></tr>"));
  EXPECT_TRUE(Has(Crib,
                  "<tr><td><b>Notes:</b><br/>Go first.<br/>&lt;Hold&gt; the bridge &amp; "
                  "wait<br/><br/></td></tr>"));
}

// The key still has its two columns here, as empty tables, and empty notes bring no "Notes:"
// caption.
TEST_F(ArmyDocuments, EmptyArmyHasNoBlocksAndAnEmptyKey) {
  const std::string Crib = BuildCribSheet(Army("Nobody", {}), true, Site);
  EXPECT_TRUE(Has(Crib, "<span class=\"armyname\">Nobody</span> <i>(0 figures at 0 points)</i>"));
  EXPECT_TRUE(Has(Crib,
                  "<table class=\"layout\" width=\"100%\"></table></td><td valign=\"top\">"
                  "<table class=\"layout\" width=\"100%\"></table></td></tr>"));
  EXPECT_FALSE(Has(Crib, "Notes:"));
}

TEST_F(ArmyDocuments, WebSiteComesFromTheSettings) {
  // Read before anything is written, so this is the default; the written setting then replaces it.
  EXPECT_EQ(ProductWebSite(*GetConfig()), "https://tavrolan.example");
  GetConfig()->WriteString("main", "website", "https://clix.example.org");
  EXPECT_EQ(ProductWebSite(*GetConfig()), "https://clix.example.org");
}

// Every HTML document the program writes passes HTML Tidy without an error or a warning, when
// tidy is installed (scripts/setup.sh installs it): browsers and printers then lay it out alike.
TEST_F(ArmyDocuments, EveryDocumentPassesTidy) {
  // GTEST_SKIP leaves the test at once, so nothing below runs without tidy.
  if (!TidyInstalled()) GTEST_SKIP() << "tidy is not installed";
  // Split after \xF3 for the same reason as the name in TidyReportData.
  TArmyListing Pair = Army(
      "&#321;\xF3"
      "d&#378; & co",
      {{FWarden, 3}, {FVale, 1}});
  Pair.Notes = "Go first.\r\n<Hold> & wait";
  const TArmyListing Empty = Army("Nobody", {});
  const TPlayerInfo Player{"&#321;ukasz &#937;mega", "555 0100", "", "a&b@example.org"};
  // The names become file names in the temporary folder and label a failure, so they should
  // differ. The report is built bare, with tips, with tips and clicks, and with no data at all;
  // the score card and crib sheet come with and without their optional parts.
  const std::vector<std::pair<std::string, std::string>> Documents = {
      {"report", BuildHtmlReport(TidyReportData(), {false, false, Site})},
      {"report-tips", BuildHtmlReport(TidyReportData(), {true, false, Site})},
      {"report-clicks", BuildHtmlReport(TidyReportData(), {true, true, Site})},
      {"report-empty", BuildHtmlReport(TReportData{}, {true, true, Site})},
      {"scorecard", BuildScorecard(Player, Pair, nullptr, Site)},
      {"scorecard-two", BuildScorecard({}, Pair, &Empty, Site)},
      {"cribsheet", BuildCribSheet(Pair, true, Site)},
      {"cribsheet-nokey", BuildCribSheet(Pair, false, Site)},
      {"cribsheet-empty", BuildCribSheet(Empty, true, Site)},
      {"history", std::string(FindResource("history").value_or(""))},
  };
  // Comparing with the empty string makes a failure print tidy's own messages beside the
  // document's name.
  for (const auto& [Name, Document] : Documents)
    EXPECT_EQ(TidyReport(FFolder.Path, Name, Document), "") << Name;
}
