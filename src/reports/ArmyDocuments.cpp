/*
 * Builds the HTML of an army's table, its tournament scorecard and its crib sheet by joining
 * strings. Names, notes and player input are escaped while the pieces are made, since FillTemplate
 * receives them as finished markup. The two full documents pass their pieces to a template by
 * position, so the order of the values must match the order of its "%s" marks. For the crib sheet
 * the figure blocks come first, because they also collect the abilities that the power key then
 * explains.
 */
#include "reports/ArmyDocuments.h"

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "reports/DocumentTemplates.h"
#include "reports/ReportText.h"

namespace {

// The "&nbsp;" bypasses HtmlEscape, which would turn its ampersand into text and print the
// entity's letters in the cell.
std::string PlayerField(const std::string& Text) {
  return Text.empty() ? std::string("&nbsp;") : HtmlEscape(Text);
}

// One table cell of the crib sheet; with attributes there are two blanks
// before them, without there is one blank before ">".
std::string Cell(const std::string& Content, const std::string& Attributes = {}) {
  // Content goes in as it is, so that callers can pass markup such as "<b>"; plain text has to be
  // escaped before it gets here.
  std::string S = "<td class=\"layout\" ";
  if (!Attributes.empty()) S += " " + Attributes;
  return S + ">" + Content + "</td>";
}

std::string WithoutQuotes(const std::string& Text) {
  std::string S;
  for (char C : Text) {
    if (C != '"') S += C;
  }
  return S;
}

// Gives the table rows of one figure: title, facts, dial and a blank row as a gap before the next
// figure. Powers is added to, not replaced, so one set passed through several calls ends up with
// the abilities of all their figures.
std::string FigureBlock(const IFigure& F, int Count, TAbilitySet& Powers) {
  Powers |= F.GetShownAbilities();
  IGame& Game = GetGame();
  std::string S =
      "<tr>" +
      Cell(std::to_string(Count) + " x " + HtmlEscape(F.GetTitle()), "colspan=\"10\"  NOWRAP") +
      "</tr><tr>";
  S += Cell("&nbsp;&nbsp;<b>Points:</b>&nbsp;" + std::to_string(F.GetPoints()));
  S += Cell("", "width=\"4\"");
  // The range text is the figure's own markup around two numbers.
  S += Cell(F.GetRangeText(true));
  S += Cell("", "width=\"4\"");
  S += Cell("&nbsp;" + HtmlEscape(WithoutQuotes(F.GetFactionText())), "NOWRAP");
  S += "</tr>";
  // The dial's cells keep their spacing on paper too (the style sheet's "dial" rules).
  S += "<tr><td colspan=\"10\"><table class=\"dial\" cellspacing=\"3\">";
  S += CRLF;
  const int Clicks = F.GetClickCount();
  for (int R = 0; R < Game.GetRowCount(); ++R) {
    const IRowPtr Row = Game.GetRow(R);
    // Rows the figure lacks are skipped, so its dial table has no empty lines.
    if (!Row || !F.HasRow(*Row)) continue;
    S += "<tr><td class=\"caption\">" + HtmlEscape(F.GetRowCaption(*Row)) + "</td>";
    for (int C = 0; C < Clicks; ++C) {
      const TDialCell DialCell = F.GetDialCell(*Row, C);
      S += "<td style=\"";
      // A Tag of 0 or less writes no background, which leaves that to the style sheet; the font
      // colour is written either way.
      if (DialCell.Tag >= 1) S += "background-color: #" + HtmlColorText(DialCell.Background) + "; ";
      S += "color: #" + HtmlColorText(DialCell.FontColor) + "\">" + HtmlEscape(DialCell.Text) +
           "</td>";
    }
    S += "</tr>";
    S += CRLF;
  }
  S += "</table></td></tr><tr><td>&nbsp;</td></tr>";
  return S;
}

// Gives one whole table cell with an entry per ability in Powers. An empty set still gives the
// cell, with an empty table in it.
std::string PowerKey(TAbilitySet Powers) {
  IGame& Game = GetGame();
  std::vector<std::string> Lines;
  for (int A = 0; A < StatAbilityCount; ++A) {
    if (!Powers.Contains(A)) continue;
    const TStatAbilityDetail& Detail = StatAbilityDetail(A);
    const std::string RowName = HtmlEscape(Game.GetAbilityRowName(A));
    const std::string Name = HtmlEscape(Detail.DisplayName);
    const std::string Color = HtmlColorText(Detail.Background);
    // The leading comment is there to sort by row name, then ability name.
    Lines.push_back("<!-- " + RowName + ": " + Name + " --><tr><td style=\"background-color: #" +
                    Color + "\">&nbsp;</td><td class=\"keyname\" style=\"color: #" + Color + "\">" +
                    RowName + ": " + Name + "</td></tr><tr><td></td><td class=\"keytext\">" +
                    HtmlEscape(Game.GetAbilityText(A)) + "</td></tr>");
  }
  std::string Key = "<td valign=\"top\"><table class=\"layout\" width=\"100%\">";
  for (const std::string& Line : SortedStrings(Lines)) {
    Key += Line;
    Key += CRLF;
  }
  return Key + "</table></td>";
}

// Empty notes give no row at all. Each line is escaped before its "<br/>" is added, so the break
// stays markup: the lines "a" and "b" become "a<br/>b<br/>".
std::string NotesRow(const std::string& Notes) {
  if (Notes.empty()) return {};
  std::string S = "<tr><td><b>Notes:</b><br/>";
  for (const std::string& Line : SplitLines(Notes)) S += HtmlEscape(Line) + "<br/>";
  return S + "<br/></td></tr>";
}

}  // namespace

std::string BuildArmyTable(const TArmyListing& Army) {
  std::string Rows;
  for (const TArmyFigure& F : Army.Figures) {
    // Entries skipped here still count in the heading, which prints the listing's own totals. The
    // points column is for a single figure: three figures of 20 points show 3 and 20, not 60.
    if (!F.Figure || F.Count <= 0) continue;
    Rows += "<tr><td class=\"right\">" + std::to_string(F.Count) + "</td><td>" +
            HtmlEscape(F.Figure->GetNum()) + "</td><td>" + HtmlEscape(F.Figure->GetLongTitle()) +
            "</td><td class=\"right\">" + std::to_string(F.Figure->GetPoints()) + "</td></tr>";
  }
  return "<h4>" + HtmlEscape(Army.Name) + " (" + std::to_string(Army.FigureCount) + " figs at " +
         std::to_string(Army.Points) +
         " points)</h4><table class=\"layout\" border=\"1\" cellspacing=\"0\"><thead><tr>"
         "<th>Qty</th><th>ID</th><th>Name</th><th>Points</th></tr></thead>" +
         Rows + "</table>";
}

std::string BuildScorecard(const TPlayerInfo& Player, const TArmyListing& First,
                           const TArmyListing* Second, const std::string& WebSite) {
  std::string Armies = BuildArmyTable(First);
  // Two armies stand side by side as the cells of an outer table; a single one goes in without it.
  if (Second) {
    Armies =
        "<table><tr><td>" + Armies + "</td><td>" + BuildArmyTable(*Second) + "</td></tr></table>";
  }
  std::string Rounds;
  // Each of the six rows has the round number and nine blank cells, ten in all, to match the ten
  // headings of the score table in ScorecardTemplate. A column added there needs a cell here.
  for (int Round = 1; Round <= 6; ++Round) {
    Rounds += "<tr><td class=\"writein right\">" + std::to_string(Round) + "</td>";
    for (int Cell = 0; Cell < 9; ++Cell) Rounds += "<td>&nbsp;</td>";
    Rounds += "</tr>";
  }
  IGame& Game = GetGame();
  // The victory captions are the descriptor's own markup (a line break
  // inside each), so they go in as they are.
  return FillTemplate(
      ScorecardTemplate(WebSite),
      {"Tournament Score Card", PlayerField(Player.Name), PlayerField(Player.Phone),
       PlayerField(Player.ScreenName), PlayerField(Player.Email), Armies, Game.GetVictory1Text(),
       Game.GetVictory2Text(), Game.GetVictory3Text(), Rounds});
}

std::string BuildCribSheet(const TArmyListing& Army, bool IncludeKey, const std::string& WebSite) {
  const std::string ArmyName = HtmlEscape(Army.Name);
  const std::string Totals = "(" + std::to_string(Army.FigureCount) + " figures at " +
                             std::to_string(Army.Points) + " points)";
  // Filled by the FigureBlock calls in the loop below, so PowerKey may only run after the loop.
  TAbilitySet Powers;
  std::string Blocks;
  for (const TArmyFigure& F : Army.Figures) {
    // The same condition as in BuildArmyTable, so both documents list the same figures.
    if (F.Figure && F.Count > 0) Blocks += FigureBlock(*F.Figure, F.Count, Powers);
  }
  // The army's name and totals go in twice: plain for the title element, where tags would show as
  // text, and marked up for the heading on the page.
  return FillTemplate(
      CribSheetTemplate(WebSite),
      {ArmyName + " " + Totals,
       "<span class=\"armyname\">" + ArmyName + "</span> <i>" + Totals + "</i>", Blocks,
       IncludeKey ? PowerKey(Powers) : std::string(), NotesRow(Army.Notes)});
}
