#include "reports/ReportStyles.h"

#include <string_view>

#include "reports/ReportText.h"

namespace {

void Line(std::string& Out, std::string_view Text) {
  Out += Text;
  Out += CRLF;
}

}  // namespace

std::string StyleSheet(TStyleSheetKind Kind) {
  const bool ForReport = Kind == TStyleSheetKind::Report;
  std::string S;
  Line(S, "<style type=\"text/css\">");
  Line(S, "<!--");
  // Independent of the medium: the layout classes the documents use.
  Line(S, "table.layout { margin: 0; padding: 0; border-width: 0; }");
  Line(S, "td.layout { padding: 0; }");
  Line(S, "td.bottomlayout { vertical-align: bottom; }");
  Line(S, ".left { text-align: left; }");
  Line(S, ".right { text-align: right; }");
  Line(S, "@media screen {");
  Line(S,
       "  body { background-color: #ffffff; font-family: Arial, Helvetica, sans-serif; "
       "font-size: x-small; color: #002335; }");
  Line(S, "  h1, h2, h3 { color: #ef7300; font-weight: 900; text-align: left; }");
  Line(S, "  h1 { font-size: large; }");
  Line(S, "  h2 { font-size: medium; }");
  Line(S, "  h3 { font-size: small; }");
  Line(S, "  th { background-color: #cedeef; font-weight: bold; text-align: center; }");
  if (ForReport) {
    Line(S,
         "  td { font-size: x-small; text-align: left; vertical-align: top; "
         "padding-left: 2pt; padding-right: 2pt; }");
  } else {
    Line(S,
         "  td { font-size: x-small; vertical-align: top; padding-left: 2pt; "
         "padding-right: 2pt; }");
  }
  Line(S, "  .title { color: #005a8c; }");
  if (Kind != TStyleSheetKind::CribSheet) {
    Line(S, "  span.iqblue { font-family: Georgia, \"Times New Roman\", serif; color: #005a8c; }");
    Line(S,
         "  span.iqorange { font-family: Georgia, \"Times New Roman\", serif; color: #ef7300; }");
  }
  Line(S, "  div.divider { height: 2pt; width: 100%; background-color: #005a8c; }");
  Line(S, "  div.bar { display: inline-block; width: 25%; }");
  Line(S, "  div.hr, hr { display: none; }");
  Line(S, "}");
  Line(S, "@media print {");
  Line(S, "  body, td { font-size: xx-small; }");
  Line(S, "  table { border-collapse: collapse; }");
  Line(S, "  th { background-color: #e0e0e0; }");
  // Long reports print over several pages; each repeats the column titles.
  Line(S, "  thead { display: table-header-group; }");
  Line(S, "  div.divider, div.bar { display: none; }");
  Line(S, "  div.hr { display: block; width: 50%; }");
  Line(S, "}");
  Line(S, "-->");
  Line(S, "</style>");
  return S;
}
