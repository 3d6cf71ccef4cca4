#include "reports/ReportStyles.h"

#include <string_view>

#include "reports/ReportText.h"

namespace {

void Line(std::string& Out, std::string_view Text) {
  Out += Text;
  Out += CRLF;
}

}  // namespace

// One set of rules serves the screen and the printer: a printed sheet keeps the fonts, the
// spacing of the cells and the proportion of titles to text that the screen shows; the print
// rules only make everything a little smaller and save ink.
std::string StyleSheet(TStyleSheetKind Kind) {
  std::string S;
  Line(S, "<style type=\"text/css\">");
  Line(S,
       "body { background-color: #ffffff; color: #002335; font-family: Arial, Helvetica, "
       "sans-serif; font-size: 9pt; }");
  // Tables take the body's font whatever the browser's defaults for them.
  Line(S, "table { font: inherit; color: inherit; }");
  Line(S, "td, th { padding: 1pt 3pt; vertical-align: top; }");
  if (Kind == TStyleSheetKind::Report) Line(S, "td { text-align: left; }");
  Line(S, "th { background-color: #cedeef; font-weight: bold; text-align: center; }");
  Line(S, "h1, h2, h3, h4 { color: #ef7300; font-weight: bold; margin: 0.5em 0 0.3em 0; }");
  Line(S, "h1 { font-size: 15pt; }");
  Line(S, "h2 { font-size: 13pt; }");
  Line(S, "h3 { font-size: 11pt; }");
  Line(S, "h4 { font-size: 10pt; }");
  // Layout tables only place things; the tables of data keep their borders and spacing.
  Line(S, "table.layout { margin: 0; border-width: 0; }");
  Line(S, "td.layout { padding: 0; }");
  Line(S, "td.bottomlayout { vertical-align: bottom; }");
  Line(S, ".left { text-align: left; }");
  Line(S, ".right { text-align: right; }");
  Line(S, ".center { text-align: center; }");
  if (Kind == TStyleSheetKind::Report) {
    Line(S, "tr.clicks th { font-weight: normal; font-style: italic; }");
    Line(S, "tr.figure td { border-top: 2px solid #005a8c; font-weight: bold; }");
  }
  if (Kind == TStyleSheetKind::Scorecard) {
    // Room to write by hand.
    Line(S, "td.writein { height: 2.4em; }");
  }
  if (Kind == TStyleSheetKind::CribSheet) {
    Line(S, "table.dial td { padding: 1pt 4pt; text-align: center; min-width: 1.5em; }");
    Line(S, "table.dial td.caption { text-align: right; white-space: nowrap; }");
    Line(S, ".armyname { font-size: 13pt; font-weight: bold; }");
    Line(S, ".keyname { font-weight: bold; text-decoration: underline; }");
    Line(S, ".keytext { font-size: 0.9em; }");
    // The colours of the dial and the key say which ability a value has: print them.
    Line(S, "td { print-color-adjust: exact; -webkit-print-color-adjust: exact; }");
  }
  Line(S, "@media print {");
  Line(S, "  body { font-size: 8pt; }");
  Line(S, "  h1 { font-size: 13pt; }");
  Line(S, "  h2 { font-size: 11pt; }");
  Line(S, "  h3 { font-size: 10pt; }");
  Line(S, "  h4 { font-size: 9pt; }");
  if (Kind == TStyleSheetKind::CribSheet) Line(S, "  .armyname { font-size: 11pt; }");
  Line(S, "  th { background-color: #e0e0e0; }");
  // Long documents print over several pages; each repeats the column titles and keeps a row
  // whole.
  Line(S, "  thead { display: table-header-group; }");
  Line(S, "  tr { page-break-inside: avoid; }");
  Line(S, "}");
  Line(S, "</style>");
  return S;
}
