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
  const bool report = Kind == TStyleSheetKind::Report;
  std::string s;
  Line(s, "<style type=\"text/css\">");
  Line(s, "<!--");
  // Independent of the medium: the layout classes the documents use.
  Line(s, "table.layout { margin: 0; padding: 0; border-width: 0; }");
  Line(s, "td.layout { padding: 0; }");
  Line(s, "td.bottomlayout { vertical-align: bottom; }");
  Line(s, ".left { text-align: left; }");
  Line(s, ".right { text-align: right; }");
  Line(s, "@media screen {");
  Line(s,
       "  body { background-color: #ffffff; font-family: Arial, Helvetica, sans-serif; "
       "font-size: x-small; color: #002335; }");
  Line(s, "  h1, h2, h3 { color: #ef7300; font-weight: 900; text-align: left; }");
  Line(s, "  h1 { font-size: large; }");
  Line(s, "  h2 { font-size: medium; }");
  Line(s, "  h3 { font-size: small; }");
  Line(s, "  th { background-color: #cedeef; font-weight: bold; text-align: center; }");
  if (report) {
    Line(s,
         "  td { font-size: x-small; text-align: left; vertical-align: top; "
         "padding-left: 2pt; padding-right: 2pt; }");
  } else {
    Line(s,
         "  td { font-size: x-small; vertical-align: top; padding-left: 2pt; "
         "padding-right: 2pt; }");
  }
  Line(s, "  .title { color: #005a8c; }");
  if (Kind != TStyleSheetKind::CribSheet) {
    Line(s, "  span.iqblue { font-family: Georgia, \"Times New Roman\", serif; color: #005a8c; }");
    Line(s,
         "  span.iqorange { font-family: Georgia, \"Times New Roman\", serif; color: #ef7300; }");
  }
  Line(s, "  div.divider { height: 2pt; width: 100%; background-color: #005a8c; }");
  Line(s, "  div.bar { display: inline-block; width: 25%; }");
  Line(s, "  div.hr, hr { display: none; }");
  Line(s, "}");
  Line(s, "@media print {");
  Line(s, "  body, td { font-size: xx-small; }");
  Line(s, "  table { border-collapse: collapse; }");
  Line(s, "  th { background-color: #e0e0e0; }");
  // Long reports print over several pages; each repeats the column titles.
  Line(s, "  thead { display: table-header-group; }");
  Line(s, "  div.divider, div.bar { display: none; }");
  Line(s, "  div.hr { display: block; width: 50%; }");
  Line(s, "}");
  Line(s, "-->");
  Line(s, "</style>");
  return s;
}
