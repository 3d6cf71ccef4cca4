#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CodePage.h"
#include "core/MarkupEscape.h"

namespace {

struct TTextCase {
  const char* Label;
  std::string Utf8;     // as typed
  std::string Program;  // as the program keeps it: Windows-1252 with references
};

// Characters of every kind: in the code page, outside it, beyond the basic plane, and typed
// text that looks like a reference.
const std::vector<TTextCase> TextCases = {
    {"a scorecard name", "\xC5\x81ukasz \xCE\xA9mega \xD0\x9F\xD1\x91\xD1\x82\xD1\x80",
     "&#321;ukasz &#937;mega &#1055;&#1105;&#1090;&#1088;"},
    {"Latin-1 and the code page's own block", "No\xC3\xABl \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D",
     "No\xEBl \x80 \x93q\x94"},
    {"beyond the basic plane", "a\xF0\x9F\x98\x80z", "a&#128512;z"},
    {"a control character the code page lacks", "\xC2\x80", "&#128;"},
    {"typed references stay typed text", "&#321; &amp; &#x41; & #",
     "&#38;#321; &amp; &#38;#x41; & #"},
    {"an ampersand at the end", "Tom &", "Tom &"},
    {"empty", "", ""},
};

}  // namespace

TEST(CodePage, UnicodeTextRoundTripsThroughTheProgramsText) {
  for (const TTextCase& Case : TextCases) {
    EXPECT_EQ(Utf8ToWindows1252(Case.Utf8), Case.Program) << Case.Label;
    EXPECT_EQ(Windows1252ToUtf8(Case.Program), Case.Utf8) << Case.Label;
  }
  // Not UTF-8 at all: most likely Windows-1252 already.
  EXPECT_EQ(Utf8ToWindows1252("Caf\xE9"), std::nullopt);
}

TEST(CodePage, OnlyReferencesOfCharactersTheCodePageLacksStandForOne) {
  struct TCase {
    std::string Text;
    std::size_t Length;  // of the kept reference at the start, 0 for none
    char32_t Character;
  };
  const TCase Cases[] = {
      {"&#321;x", 6, 0x141},
      {"&#x141;", 7, 0x141},
      {"&#X1F600;", 9, 0x1F600},
      {"&#38;#1", 5, '&'},
      {"&#00000000321;", 14, 0x141},
      {"&#233;", 0, 0},   // in the code page: the reader makes it a byte
      {"&#8364;", 0, 0},  // the euro sign is byte 0x80
      {"&#0;", 0, 0},
      {"&#xD800;", 0, 0},
      {"&#1114112;", 0, 0},
      {"&#;", 0, 0},
      {"&#x;", 0, 0},
      {"&#32l;", 0, 0},
      {"&#321", 0, 0},
      {"&amp;", 0, 0},
      {"&#000000000000321;", 0, 0},
  };
  for (const TCase& Case : Cases) {
    char32_t C = 0;
    EXPECT_EQ(KeptReferenceAt(Case.Text, C), Case.Length) << Case.Text;
    if (Case.Length) {
      EXPECT_EQ(C, Case.Character) << Case.Text;
    }
  }
}

TEST(MarkupEscape, MarkupCharactersBecomeEntitiesAndKeptReferencesPass) {
  EXPECT_EQ(MarkupEscape("a<b>&\"c\"'"), "a&lt;b&gt;&amp;&quot;c&quot;'");
  EXPECT_EQ(MarkupEscape("&nbsp; &#233; &#x;"), "&amp;nbsp; &amp;#233; &amp;#x;");
  EXPECT_EQ(MarkupEscape("&#321;ukasz &#38;#1"), "&#321;ukasz &#38;#1");
}
