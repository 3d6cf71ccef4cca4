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
