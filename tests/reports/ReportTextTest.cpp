#include <gtest/gtest.h>

#include <stdexcept>

#include "reports/ReportStyles.h"
#include "reports/ReportText.h"

TEST(ReportText, EscapingQuotingAndColours) {
  EXPECT_EQ(HtmlEscape("a<b>&\"c\"'"), "a&lt;b&gt;&amp;&quot;c&quot;'");
  EXPECT_EQ(HtmlEscape("&nbsp;"), "&amp;nbsp;");
  EXPECT_EQ(CsvQuote("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(CsvQuote(""), "\"\"");
  // 0x00BBGGRR in, RRGGBB out.
  EXPECT_EQ(HtmlColorText(0x1F758D), "8D751F");
  EXPECT_EQ(HtmlColorText(0xFF0000), "0000FF");
  EXPECT_EQ(HtmlColorText(0x00000A), "0A0000");
}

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
  EXPECT_EQ(FillTemplate("<td width=\"50%%\">%s</td>%s", {"%s", "b%%"}),
            "<td width=\"50%\">%s</td>b%%");
  EXPECT_THROW(FillTemplate("%s %s", {"one"}), std::logic_error);
  EXPECT_THROW(FillTemplate("%s", {"one", "two"}), std::logic_error);
  EXPECT_THROW(FillTemplate("%d", {}), std::logic_error);
  EXPECT_EQ(EscapePercent("100%"), "100%%");
}

TEST(ReportText, LinesSplitAtEveryKindOfBreak) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), V({"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), V({"a", "", "b"}));
  EXPECT_EQ(SplitLines(""), V());
}

TEST(ReportText, StyleSheetsDifferWhereTheDocumentsNeedIt) {
  const std::string Sheet = StyleSheet(TStyleSheetKind::Report);
  const std::string Card = StyleSheet(TStyleSheetKind::Scorecard);
  const std::string Crib = StyleSheet(TStyleSheetKind::CribSheet);
  EXPECT_NE(Sheet.find("td { font-size: x-small; text-align: left;"), std::string::npos);
  EXPECT_EQ(Card.find("td { font-size: x-small; text-align"), std::string::npos);
  EXPECT_NE(Card.find("span.iqblue"), std::string::npos);
  EXPECT_EQ(Crib.find("span.iq"), std::string::npos);
  EXPECT_EQ(Sheet.substr(Sheet.size() - 10), "</style>\r\n");
}
