/*
 * Puts together the templates of the scorecard and the crib sheet: a common document start, the
 * style sheet, a body with "%s" marks, the credit line and the closing tags. The literals here are
 * written with their percent signs already doubled, while the style sheet and the credit line pass
 * through EscapePercent as they are added. What comes out is therefore no finished HTML until
 * FillTemplate has filled it.
 */
#include "reports/DocumentTemplates.h"

#include "reports/ReportStyles.h"
#include "reports/ReportText.h"

namespace {

// The templates are written with LF for readability; the documents use CR LF.
std::string WithCrLf(const char* Text) {
  // Puts a CR before every LF, so "a\nb" becomes a, CR, LF, b. It doesn't look for a CR already
  // there: text with CR LF would get a second one, so only LF text belongs here.
  std::string Out;
  for (const char* P = Text; *P; ++P) {
    if (*P == '\n') Out += '\r';
    Out += *P;
  }
  return Out;
}

// The document type, the head's start, the character set and what follows it.
std::string DocumentStart(const char* Head, const char* AfterCharset) {
  // This constant and CharsetMeta go in without EscapePercent, so neither may hold a single
  // percent sign.
  std::string T(HtmlDocumentStart);
  T += WithCrLf("\n");
  T += WithCrLf(Head);
  // The character set comes before the title, so that a browser knows the encoding before it reads
  // the title's text.
  T += CharsetMeta;
  return T + WithCrLf(AfterCharset);
}

}  // namespace

std::string ScorecardTemplate(const std::string& WebSite) {
  std::string T = DocumentStart("  <head>", "<title>%s</title>\n");
  // A style rule such as "width: 100%" has to enter the template as "100%%", or its percent sign
  // would be taken for the start of a mark.
  T += EscapePercent(StyleSheet(TStyleSheetKind::Scorecard));
  // The marks stand in the order in which BuildScorecard lists its values; moving one here means
  // moving its value there. The army section and the round rows arrive as ready markup, which is
  // why their marks stand outside any cell.
  T += WithCrLf(
      "</head>\n"
      "    <body>\n"
      "      <h1>Tournament Report</h1>\n"
      "      <br/>\n"
      "      <table class=\"layout\" border=\"1\" cellspacing=\"0\" width=\"100%%\">\n"
      "        <thead><tr>\n"
      "          <th width=\"50%%\">Event Name</th>\n"
      "          <th width=\"30%%\">Event Location</th>\n"
      "          <th width=\"20%%\">Event Date</th>\n"
      "        </tr></thead>\n"
      "        <tr><td class=\"writein\">&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>\n"
      "      </table>\n"
      "      <table class=\"layout\" border=\"1\" cellspacing=\"0\" width=\"100%%\">\n"
      "        <thead><tr>\n"
      "          <th width=\"33%%\">Full Name</th>\n"
      "          <th width=\"17%%\">Phone</th>\n"
      "          <th width=\"20%%\">WizKids ID</th>\n"
      "          <th width=\"30%%\">Email</th>\n"
      "        </tr></thead>\n"
      "        <tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>\n"
      "      </table>\n"
      "      <br/><br/>\n"
      "%s\n"
      "      <br/><br/>\n"
      "      <h4>Score Card</h4>\n"
      "      <table class=\"layout\" border=\"1\" cellspacing=\"0\" width=\"100%%\">\n"
      "        <thead><tr>\n"
      "          <th>Round</th>\n"
      "          <th>Opponent Name</th>\n"
      "          <th>Force Played</th>\n"
      "          <th>%s</th>\n"
      "          <th>%s</th>\n"
      "          <th>%s</th>\n"
      "          <th>Victory<br/>Points</th>\n"
      "          <th>Victory&nbsp;Pts<br/>Total</th>\n"
      "          <th>Winner</th>\n"
      "          <th>Win/Loss<br/>Record</th>\n"
      "        </tr></thead>\n"
      "%s\n"
      "      </table>\n"
      "      <br/><br/>\n"
      "      <table class=\"layout\" width=\"100%%\"><tr>\n"
      "        <td class=\"layout\" width=\"40%%\">\n"
      "          <table class=\"layout\" border=\"1\" cellspacing=\"0\">\n"
      "            <tr><td nowrap bgcolor=\"#e0e0e0\"><b>Fellowship Vote 1</b></td>"
      "<td width=\"100\">&nbsp;</td></tr>\n"
      "            <tr><td nowrap bgcolor=\"#e0e0e0\"><b>Fellowship Vote 2</b></td>"
      "<td width=\"100\">&nbsp;</td></tr>\n"
      "          </table>\n"
      "        </td>\n"
      "        <td class=\"layout\">\n"
      "          <p>The Fellowship prize goes to the player who made the event better for "
      "everyone at the table: who played fairly and briskly, explained a rule instead of "
      "exploiting it, helped a newcomer set up a dial, and won or lost with good grace. "
      "Write the names of the two opponents you most enjoyed playing against; the player "
      "named most often takes the prize.</p>\n"
      "          <p class=\"right\"><i>Ysolde Varrick, Organised Play Coordinator</i></p>\n"
      "        </td>\n"
      "      </tr></table>\n"
      "      <br/><br/>\n"
      "      <p>");
  // The web site is part of this text, and an address may hold percent signs: "%20" has to go in
  // as "%%20".
  T += EscapePercent(CreditText(WebSite));
  T += WithCrLf(
      "</p>\n"
      "    </body>\n"
      "</html>\n");
  return T;
}

std::string CribSheetTemplate(const std::string& WebSite) {
  std::string T = DocumentStart("<head>\n", "\n<title>%s</title>\n");
  T += EscapePercent(StyleSheet(TStyleSheetKind::CribSheet));
  // The figure blocks are table rows, so their mark sits directly inside a table. The next mark
  // follows a closed cell and takes a whole cell, the last stands between two rows and takes a
  // whole row; an empty string for either leaves the table well formed.
  T += WithCrLf(
      "</head>\n"
      "<body>\n"
      "  <table class=\"layout\" width=\"100%%\">\n"
      "    <tr><td class=\"center\">%s</td></tr>\n"
      "    <tr><td><table class=\"layout\"><tr>"
      "<td class=\"layout\" valign=\"top\"><table class=\"layout\" width=\"100%%\">%s</table></td>"
      "%s</tr></table></td></tr>\n"
      "    %s\n"
      "    <tr><td class=\"center\">");
  T += EscapePercent(CreditText(WebSite));
  T += WithCrLf(
      "</td></tr>\n"
      "  </table>\n"
      "</body>\n"
      "</html>\n");
  return T;
}
