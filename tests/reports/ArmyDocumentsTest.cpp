#include <gtest/gtest.h>

#include <string>

#include "game/GameFixture.h"
#include "reports/ArmyDocuments.h"
#include "reports/ReportStyles.h"
#include "reports/ReportText.h"

namespace {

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
    FVale = Loaded(
        "<fig num=\"H102\" name=\"Ash &amp; &lt;Vale&gt;\" rank=\"Unique\" points=\"75\" "
        "range=\"0\" faction=\"X-Men\"><stats speed=\"6\" attack=\"10\" defense=\"17\" "
        "damage=\"3\" charge=\"true\" toughness=\"true\"/></fig>");
  }

  TArmyListing Army(const std::string& Name, std::vector<TArmyFigure> Figures) {
    TArmyListing A;
    A.Name = Name;
    A.Figures = std::move(Figures);
    for (const TArmyFigure& F : A.Figures) {
      A.FigureCount += F.Count;
      A.Points += F.Count * F.Figure->GetPoints();
    }
    return A;
  }

  IFigurePtr FWarden, FVale;
};

const std::string TableHead =
    "<table class=\"layout\" border=\"1\" cellspacing=\"0\">  <thead bgcolor=\"gray\"><tr>      "
    "            <th>Qty</th>                  <th>ID</th>                  <th>Name</th>      "
    "            <th>Points</th>  </tr></thead>  ";

}  // namespace

TEST_F(ArmyDocuments, ArmyTableListsEachFigureOnceWithItsQuantity) {
  EXPECT_EQ(BuildArmyTable(Army("Empty", {})),
            "<h4>Empty (0 figs at 0 points)</h4>" + TableHead + "</table>");
  EXPECT_EQ(BuildArmyTable(Army("Trio <A>", {{FWarden, 3}, {FVale, 1}})),
            "<h4>Trio &lt;A&gt; (4 figs at 195 points)</h4>" + TableHead +
                "<tr><td align=\"right\">3</td><td>H101</td><td>Rookie X-Men Quill "
                "Warden</td><td align=\"right\">40</td></tr><tr><td align=\"right\">1</td>"
                "<td>H102</td><td>Unique X-Men Ash &amp; &lt;Vale&gt;</td><td "
                "align=\"right\">75</td></tr></table>");
}

TEST_F(ArmyDocuments, ScorecardFillsPlayerFieldsArmiesAndVictoryCaptions) {
  const TArmyListing First = Army("First", {{FWarden, 3}});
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
  EXPECT_EQ(Occurrences(Card,
                        "<td><br/>&nbsp</td><td>&nbsp</td><td>&nbsp</td><td>&nbsp</td>"
                        "<td>&nbsp</td><td>&nbsp</td><td>&nbsp</td><td>&nbsp</td>"
                        "<td>&nbsp</td></tr>"),
            6);
  EXPECT_TRUE(Has(Card, "<tr><td align=\"right\">6</td><td><br/>&nbsp</td>"));
  EXPECT_TRUE(Has(Card, "This report created by Tavrolan (<a href=\"" + Site + "\">"));
  EXPECT_FALSE(Has(Card, "<table><tr><td><h4>"));

  const TArmyListing Second = Army("Second", {{FVale, 1}});
  const std::string Both = BuildScorecard({}, First, &Second, Site);
  EXPECT_TRUE(Has(Both, "<table><tr><td>" + BuildArmyTable(First) + "</td><td>" +
                            BuildArmyTable(Second) + "</td></tr></table>"));
  EXPECT_EQ(Occurrences(Both, "<td>&nbsp;</td>"), 4);
}

TEST_F(ArmyDocuments, CribSheetFigureBlocksWithColouredDialCells) {
  const std::string Crib = BuildCribSheet(Army("Strike", {{FWarden, 3}}), false, Site);
  EXPECT_TRUE(Has(Crib, "<title>Strike (3 figures at 120 points)</title>"));
  EXPECT_TRUE(Has(Crib, "<big><b>Strike</b></big> <i>(3 figures at 120 points)</i>"));
  EXPECT_TRUE(Has(Crib, StyleSheet(TStyleSheetKind::CribSheet)));
  const std::string Block =
      "<tr><td class=\"layout\"  colspan=\"10\"  NOWRAP>3 x Rookie Quill Warden</td></tr><tr>"
      "<td class=\"layout\" >&nbsp;&nbsp;<b>Points:</b>&nbsp;40</td>"
      "<td class=\"layout\"  width=\"4\"></td>"
      "<td class=\"layout\" >&nbsp;<b>Range:</b>&nbsp;1&nbsp;@&nbsp;6\"</td>"
      "<td class=\"layout\"  width=\"4\"></td>"
      "<td class=\"layout\"  NOWRAP>&nbsp;X-Men</td></tr>"
      "<tr><td colspan=\"10\"><table cellspacing=\"3\">\r\n"
      "<tr><td class=\"layout\"  align=\"right\" NOWRAP>Speed</td>"
      "<td class=\"layout\"  align=\"center\" bgcolor=#008000><font color=\"FFFFFF\">8</font></td>"
      "<td class=\"layout\"  align=\"center\"><font color=\"000000\">7</font></td></tr>\r\n"
      "<tr><td class=\"layout\"  align=\"right\" NOWRAP>Attack</td>";
  EXPECT_TRUE(Has(Crib, Block)) << Crib;
  EXPECT_TRUE(Has(Crib,
                  "<font color=\"000000\">1</font></td></tr>\r\n</table></td></tr>"
                  "<tr><td>&nbsp;</td></tr>"));
  // Without the key its cell is left out: the figure table's cell closes the row.
  EXPECT_TRUE(Has(Crib, "<tr><td>&nbsp;</td></tr></table></td></tr></table></td></tr>"));
  EXPECT_FALSE(Has(Crib, "<td valign=\"top\">  <table"));
}

TEST_F(ArmyDocuments, CribSheetKeyNamesEachPowerOnceSortedByRow) {
  TArmyListing Listing = Army("Pair", {{FWarden, 1}, {FVale, 1}});
  Listing.Notes = "Go first.\r\n<Hold> the bridge & wait";
  const std::string Crib = BuildCribSheet(Listing, true, Site);
  // A figure without ranged targets has an empty range cell.
  EXPECT_TRUE(Has(Crib,
                  "&nbsp;75</td><td class=\"layout\"  width=\"4\"></td><td class=\"layout\" "
                  "></td>"));
  EXPECT_TRUE(Has(Crib, "1 x Unique Ash &amp; &lt;Vale&gt;"));
  EXPECT_EQ(Occurrences(Crib, "<!-- Speed: Charge -->"), 1);
  const std::size_t Toughness = Crib.find(
      "<!-- Defense: Toughness --><tr><td bgcolor=#FF6600>"
      "&nbsp;</td><td ><b><u><font color=\"#FF6600\" "
      "size=\"-2\">Defense: Toughness</font></u></b></td></tr>"
      "<tr><td/><td><font size=\"-3\">");
  ASSERT_NE(Toughness, std::string::npos);
  EXPECT_LT(Toughness, Crib.find("<!-- Speed: Charge -->"));
  EXPECT_TRUE(Has(Crib,
                  "<td valign=\"top\">  <table class=\"layout\" width=\"100%\" "
                  "border=\"1\">    <table class=\"layout\"><!-- Defense"));
  EXPECT_TRUE(Has(Crib, "</font></td></tr>\r\n</table>  </table></td></tr></table></td></tr>"));
  EXPECT_TRUE(Has(Crib,
                  "<tr><td><b>Notes:</b></br>Go first.<br/>&lt;Hold&gt; the bridge &amp; "
                  "wait<br/><br/></td></tr>"));
}

TEST_F(ArmyDocuments, EmptyArmyHasNoBlocksAndAnEmptyKey) {
  const std::string Crib = BuildCribSheet(Army("Nobody", {}), true, Site);
  EXPECT_TRUE(Has(Crib, "<big><b>Nobody</b></big> <i>(0 figures at 0 points)</i>"));
  EXPECT_TRUE(Has(Crib,
                  "<table class=\"layout\" width=\"100%\"></table></td><td valign=\"top\">"
                  "  <table class=\"layout\" width=\"100%\" border=\"1\">    <table "
                  "class=\"layout\"></table>  </table></td></tr>"));
  EXPECT_FALSE(Has(Crib, "Notes:"));
}

TEST_F(ArmyDocuments, WebSiteComesFromTheSettings) {
  EXPECT_EQ(ProductWebSite(*GetConfig()), "https://tavrolan.example");
  GetConfig()->WriteString("main", "website", "https://clix.example.org");
  EXPECT_EQ(ProductWebSite(*GetConfig()), "https://clix.example.org");
}
