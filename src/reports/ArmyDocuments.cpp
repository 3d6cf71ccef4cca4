#include "reports/ArmyDocuments.h"

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "reports/DocumentTemplates.h"
#include "reports/ReportText.h"

namespace {

std::string PlayerField(const std::string& Text) {
  return Text.empty() ? std::string("&nbsp;") : HtmlEscape(Text);
}

// One table cell of the crib sheet; with attributes there are two blanks
// before them, without there is one blank before ">".
std::string Cell(const std::string& Content, const std::string& Attributes = {}) {
  std::string s = "<td class=\"layout\" ";
  if (!Attributes.empty()) s += " " + Attributes;
  return s + ">" + Content + "</td>";
}

std::string WithoutQuotes(const std::string& Text) {
  std::string s;
  for (char c : Text) {
    if (c != '"') s += c;
  }
  return s;
}

std::string FigureBlock(const IFigure& F, int Count, TAbilitySet& Powers) {
  Powers |= F.GetShownAbilities();
  IGame& game = GetGame();
  std::string s =
      "<tr>" +
      Cell(std::to_string(Count) + " x " + HtmlEscape(F.GetTitle()), "colspan=\"10\"  NOWRAP") +
      "</tr><tr>";
  s += Cell("&nbsp;&nbsp;<b>Points:</b>&nbsp;" + std::to_string(F.GetPoints()));
  s += Cell("", "width=\"4\"");
  // The range text is the figure's own markup around two numbers.
  s += Cell(F.GetRangeText(true));
  s += Cell("", "width=\"4\"");
  s += Cell("&nbsp;" + HtmlEscape(WithoutQuotes(F.GetFactionText())), "NOWRAP");
  s += "</tr>";
  s += "<tr><td colspan=\"10\"><table cellspacing=\"3\">";
  s += CRLF;
  const int clicks = F.GetClickCount();
  for (int r = 0; r < game.GetRowCount(); ++r) {
    const IRowPtr row = game.GetRow(r);
    if (!row || !F.HasRow(*row)) continue;
    s += "<tr>" + Cell(HtmlEscape(F.GetRowCaption(*row)), "align=\"right\" NOWRAP");
    for (int c = 0; c < clicks; ++c) {
      const TDialCell cell = F.GetDialCell(*row, c);
      std::string attributes = "align=\"center\"";
      if (cell.Tag >= 1) attributes += " bgcolor=#" + HtmlColorText(cell.Background);
      s += Cell("<font color=\"" + HtmlColorText(cell.FontColor) + "\">" + HtmlEscape(cell.Text) +
                    "</font>",
                attributes);
    }
    s += "</tr>";
    s += CRLF;
  }
  s += "</table></td></tr><tr><td>&nbsp;</td></tr>";
  return s;
}

std::string PowerKey(TAbilitySet Powers) {
  IGame& game = GetGame();
  std::vector<std::string> lines;
  for (int a = 0; a < StatAbilityCount; ++a) {
    if (!Powers.Contains(a)) continue;
    const TStatAbilityDetail& detail = StatAbilityDetail(a);
    const std::string rowName = HtmlEscape(game.GetAbilityRowName(a));
    const std::string name = HtmlEscape(detail.DisplayName);
    const std::string color = HtmlColorText(detail.Background);
    // The leading comment is there to sort by row name, then ability name.
    lines.push_back("<!-- " + rowName + ": " + name + " --><tr><td bgcolor=#" + color +
                    ">&nbsp;</td><td ><b><u><font color=\"#" + color + "\" size=\"-2\">" + rowName +
                    ": " + name + "</font></u></b></td></tr><tr><td/><td><font " + "size=\"-3\">" +
                    HtmlEscape(game.GetAbilityText(a)) + "</font></td></tr>");
  }
  std::string key =
      "<td valign=\"top\">  <table class=\"layout\" width=\"100%\" border=\"1\">    <table "
      "class=\"layout\">";
  for (const std::string& line : SortedStrings(lines)) {
    key += line;
    key += CRLF;
  }
  return key + "</table>  </table></td>";
}

std::string NotesRow(const std::string& Notes) {
  if (Notes.empty()) return {};
  std::string s = "<tr><td><b>Notes:</b></br>";
  for (const std::string& line : SplitLines(Notes)) s += HtmlEscape(line) + "<br/>";
  return s + "<br/></td></tr>";
}

}  // namespace

std::string BuildArmyTable(const TArmyListing& Army) {
  std::string rows;
  for (const TArmyFigure& f : Army.Figures) {
    if (!f.Figure || f.Count <= 0) continue;
    rows += "<tr><td align=\"right\">" + std::to_string(f.Count) + "</td><td>" +
            HtmlEscape(f.Figure->GetNum()) + "</td><td>" + HtmlEscape(f.Figure->GetLongTitle()) +
            "</td><td align=\"right\">" + std::to_string(f.Figure->GetPoints()) + "</td></tr>";
  }
  return "<h4>" + HtmlEscape(Army.Name) + " (" + std::to_string(Army.FigureCount) + " figs at " +
         std::to_string(Army.Points) +
         " points)</h4><table class=\"layout\" border=\"1\" cellspacing=\"0\">  <thead "
         "bgcolor=\"gray\"><tr>                  <th>Qty</th>                  <th>ID</th>     "
         "             <th>Name</th>                  <th>Points</th>  </tr></thead>  " +
         rows + "</table>";
}

std::string BuildScorecard(const TPlayerInfo& Player, const TArmyListing& First,
                           const TArmyListing* Second, const std::string& WebSite) {
  std::string armies = BuildArmyTable(First);
  if (Second) {
    armies =
        "<table><tr><td>" + armies + "</td><td>" + BuildArmyTable(*Second) + "</td></tr></table>";
  }
  std::string rounds;
  for (int round = 1; round <= 6; ++round) {
    rounds += "<tr><td align=\"right\">" + std::to_string(round) + "</td><td><br/>&nbsp</td>";
    for (int cell = 0; cell < 8; ++cell) rounds += "<td>&nbsp</td>";
    rounds += "</tr>";
  }
  IGame& game = GetGame();
  // The victory captions are the descriptor's own markup (a line break
  // inside each), so they go in as they are.
  return FillTemplate(
      ScorecardTemplate(WebSite),
      {"Tournament Score Card", PlayerField(Player.Name), PlayerField(Player.Phone),
       PlayerField(Player.ScreenName), PlayerField(Player.Email), armies, game.GetVictory1Text(),
       game.GetVictory2Text(), game.GetVictory3Text(), rounds});
}

std::string BuildCribSheet(const TArmyListing& Army, bool IncludeKey, const std::string& WebSite) {
  const std::string name = HtmlEscape(Army.Name);
  const std::string totals = "(" + std::to_string(Army.FigureCount) + " figures at " +
                             std::to_string(Army.Points) + " points)";
  TAbilitySet powers;
  std::string blocks;
  for (const TArmyFigure& f : Army.Figures) {
    if (f.Figure && f.Count > 0) blocks += FigureBlock(*f.Figure, f.Count, powers);
  }
  return FillTemplate(
      CribSheetTemplate(WebSite),
      {name + " " + totals, "<big><b>" + name + "</b></big> <i>" + totals + "</i>", blocks,
       IncludeKey ? PowerKey(powers) : std::string(), NotesRow(Army.Notes)});
}
