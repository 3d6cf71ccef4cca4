/*
 * Checks the small text functions that the report documents are put together from: escaping for
 * HTML, quoting for CSV, colours, the credit, templates, line splitting and style sheets. Each is
 * called directly with literal input and compared with its exact result, and the tests share no
 * state. Where a rule has many cases, a table of input and expected output is walked, and the
 * input is printed on failure. The style sheets are only searched for the rules that the documents
 * rely on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "reports/ReportStyles.h"
#include "reports/ReportText.h"

TEST(ReportText, EscapingQuotingAndColours) {
  // An apostrophe is left as it is, so escaped text fits between tags and in attributes in double
  // quotes, but not in single-quoted ones.
  EXPECT_EQ(HtmlEscape("a<b>&\"c\"'"), "a&lt;b&gt;&amp;&quot;c&quot;'");
  // Only numeric references are spared; a named one is treated as typed text. The &nbsp; for a
  // blank cell must therefore not go through this function.
  EXPECT_EQ(HtmlEscape("&nbsp;"), "&amp;nbsp;");
  // A character the code page lacks is kept as its reference, which the browser shows.
  EXPECT_EQ(HtmlEscape("&#321;ukasz & &#38;#1"), "&#321;ukasz &amp; &#38;#1");
  EXPECT_EQ(CsvQuote("say \"hi\""), "\"say \"\"hi\"\"\"");
  // An empty text still gives a pair of quotes, so the cell keeps its place in the line.
  EXPECT_EQ(CsvQuote(""), "\"\"");
  // 0x00BBGGRR in, RRGGBB out.
  EXPECT_EQ(HtmlColorText(0x1F758D), "8D751F");
  EXPECT_EQ(HtmlColorText(0xFF0000), "0000FF");
  // Each part takes two digits, so small values are filled up with zeros and the result has six
  // digits.
  EXPECT_EQ(HtmlColorText(0x00000A), "0A0000");
}

// The first character decides, unless the whole text is a number: "-2" is left alone, but "-2+3"
// and a lone "-" are not numbers and get the apostrophe. It goes inside the quotes, before the
// text, and quotes in the text are still doubled.
TEST(ReportText, CsvCellsASpreadsheetWouldRunAsFormulasGetAnApostrophe) {
  const struct {
    const char* Text;
    const char* Cell;
  } Cases[] = {
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+cmd|' /C calc'!A0", "\"'+cmd|' /C calc'!A0\""},
      {"-2+3", "\"'-2+3\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tTab", "\"'\tTab\""},
      {"\rLine", "\"'\rLine\""},
      {"-", "\"'-\""},
      // Numbers stay numbers, and a sign inside a text is harmless.
      {"-2", "\"-2\""},
      {"+1.5", "\"+1.5\""},
      {"Ash-Vale = 3", "\"Ash-Vale = 3\""},
      {"'quoted", "\"'quoted\""},
  };
  for (const auto& Case : Cases) EXPECT_EQ(CsvQuote(Case.Text), Case.Cell) << Case.Text;
}

// Letter case in the scheme does not matter, but the address must begin with it. An address with a
// leading space, another scheme or no scheme is shown as plain text, still escaped, as the data:
// case shows.
TEST(ReportText, OnlyWebAndMailAddressesBecomeLinks) {
  const struct {
    const char* Site;
    const char* Credit;
  } Cases[] = {
      {"https://tavrolan.example.com",
       "This report created by Tavrolan (<a href=\"https://tavrolan.example.com\">"
       "https://tavrolan.example.com</a>)"},
      {"HTTP://x.example",
       "This report created by Tavrolan (<a href=\"HTTP://x.example\">"
       "HTTP://x.example</a>)"},
      {"mailto:club@x.example",
       "This report created by Tavrolan (<a href=\"mailto:club@x.example\">"
       "mailto:club@x.example</a>)"},
      {"javascript:alert(1)", "This report created by Tavrolan (javascript:alert(1))"},
      {" JavaScript:alert(1)", "This report created by Tavrolan ( JavaScript:alert(1))"},
      {"data:text/html,<b>x</b>",
       "This report created by Tavrolan (data:text/html,&lt;b&gt;x&lt;/b&gt;)"},
      {"www.example.com", "This report created by Tavrolan (www.example.com)"},
  };
  for (const auto& Case : Cases) EXPECT_EQ(CreditText(Case.Site), Case.Credit) << Case.Site;
}

TEST(ReportText, TemplatesFillInOnePass) {
  // Only the template's own %% becomes a percent sign. The inserted "%s" is not taken for a
  // placeholder and "b%%" keeps both signs, so texts from the data can hold percent signs.
  EXPECT_EQ(FillTemplate("<td width=\"50%%\">%s</td>%s", {"%s", "b%%"}),
            "<td width=\"50%\">%s</td>b%%");
  // The number of texts must match the placeholders exactly: too few, too many or a placeholder
  // other than %s throws, so a mistake in a template does not end up in a document.
  EXPECT_THROW(FillTemplate("%s %s", {"one"}), std::logic_error);
  EXPECT_THROW(FillTemplate("%s", {"one", "two"}), std::logic_error);
  EXPECT_THROW(FillTemplate("%d", {}), std::logic_error);
  // For text that becomes part of a template itself: the doubled sign comes out of FillTemplate as
  // a single one.
  EXPECT_EQ(EscapePercent("100%"), "100%%");
}

TEST(ReportText, LinesSplitAtEveryKindOfBreak) {
  using V = std::vector<std::string>;
  // CR LF counts as one break. Taken as two, it would put an empty line between "a" and "b".
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), V({"a", "b", "c", "d"}));
  // A blank line in the middle is kept, but a break at the very end does not start another line.
  EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), V({"a", "", "b"}));
  EXPECT_EQ(SplitLines(""), V());
}

TEST(ReportText, StyleSheetsDifferWhereTheDocumentsNeedIt) {
  const std::string Sheet = StyleSheet(TStyleSheetKind::Report);
  const std::string Card = StyleSheet(TStyleSheetKind::Scorecard);
  const std::string Crib = StyleSheet(TStyleSheetKind::CribSheet);
  EXPECT_NE(Sheet.find("td { text-align: left; }"), std::string::npos);
  // The scorecard must not set an alignment for all its cells, while the report sheet does.
  EXPECT_EQ(Card.find("td { text-align"), std::string::npos);
  EXPECT_NE(Card.find("td.writein"), std::string::npos);
  EXPECT_NE(Crib.find("table.dial td"), std::string::npos);
  // The closing tag has eight characters and the line break two. Writers put the next tag straight
  // after the sheet, so it has to end its own line.
  EXPECT_EQ(Sheet.substr(Sheet.size() - 10), "</style>\r\n");
}

// A printed document keeps the screen's font, the spacing of its cells and the proportion of
// titles to text: those rules hold for every medium, and the print rules only scale the sizes.
TEST(ReportText, StyleSheetsPrintAsTheScreenShows) {
  for (TStyleSheetKind Kind :
       {TStyleSheetKind::Report, TStyleSheetKind::Scorecard, TStyleSheetKind::CribSheet}) {
    const std::string Sheet = StyleSheet(Kind);
    const std::size_t Print = Sheet.find("@media print {");
    // Stops here if there is no print block, because both halves below are cut at this position.
    ASSERT_NE(Print, std::string::npos);
    // A rule inside a screen block would not apply on paper, so none may exist.
    EXPECT_EQ(Sheet.find("@media screen"), std::string::npos);
    const std::string Everywhere = Sheet.substr(0, Print);
    // Takes everything from the print block to the end, so a general rule placed after that block
    // would be counted as a print rule.
    const std::string Printed = Sheet.substr(Print);
    EXPECT_NE(Everywhere.find("font-family: Arial, Helvetica, sans-serif"), std::string::npos);
    EXPECT_NE(Everywhere.find("td, th { padding: 1pt 3pt;"), std::string::npos);
    EXPECT_NE(Everywhere.find("table { font: inherit;"), std::string::npos);
    // The print part may not set any of these again, or paper would differ from the screen in more
    // than size.
    for (const char* Rule : {"font-family", "padding", "border-collapse"})
      EXPECT_EQ(Printed.find(Rule), std::string::npos) << Rule;
    // Titles stay larger than the text, in the same steps on screen and paper.
    EXPECT_NE(Everywhere.find("body { background-color: #ffffff; color: #002335; font-family: "
                              "Arial, Helvetica, sans-serif; font-size: 9pt; }"),
              std::string::npos);
    EXPECT_NE(Everywhere.find("h1 { font-size: 15pt; }"), std::string::npos);
    EXPECT_NE(Printed.find("body { font-size: 8pt; }"), std::string::npos);
    // Titles and text shrink together: 15 to 9 on screen is about 1.67 and 13 to 8 on paper about
    // 1.63.
    EXPECT_NE(Printed.find("h1 { font-size: 13pt; }"), std::string::npos);
  }
}
