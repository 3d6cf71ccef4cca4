#include <gtest/gtest.h>

#include "ui/platform/ColorConvert.h"
#include "ui/platform/TextConvert.h"

TEST(TextConvert, EveryByteSurvivesARoundTrip) {
  std::string All;
  for (int B = 0; B < 256; ++B) All.push_back(static_cast<char>(B));
  EXPECT_EQ(FromQString(ToQString(All)), All);
}

// The list grid picks its widest cells by their bytes' length before it converts any: text
// without a character reference must be one character a byte.
TEST(TextConvert, TextWithoutReferencesIsOneCharacterAByte) {
  std::string All;
  for (int B = 0; B < 256; ++B)
    if (B != '&') All.push_back(static_cast<char>(B));
  EXPECT_EQ(ToQString(All).size(), static_cast<qsizetype>(All.size()));
}

TEST(TextConvert, CodePageCharactersBothWays) {
  struct TCase {
    std::string Bytes;
    QString Text;
  };
  const TCase Cases[] = {
      {"Caf\xE9", QStringLiteral("Caf\u00E9")},
      {"\x80 5", QStringLiteral("\u20AC 5")},
      {"\x93quoted\x94", QStringLiteral("\u201Cquoted\u201D")},
      {"it\x92s", QStringLiteral("it\u2019s")},
      {"\x8A\x9F", QStringLiteral("\u0160\u0178")},
      {"", QString()},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(ToQString(C.Bytes), C.Text) << C.Bytes;
    EXPECT_EQ(FromQString(C.Text), C.Bytes) << C.Bytes;
  }
}

TEST(TextConvert, CharactersOutsideTheCodePageAreKeptAsReferences) {
  struct TCase {
    QString Text;
    std::string Bytes;
  };
  const TCase Cases[] = {
      {QStringLiteral("\u0141ukasz \u03A9mega \u041F\u0451\u0442\u0440"),
       "&#321;ukasz &#937;mega &#1055;&#1105;&#1090;&#1088;"},
      // A character beyond the basic plane is one reference for the whole surrogate pair.
      {QStringLiteral("a\u4E2Db\U0001F600c\u0080"), "a&#20013;b&#128512;c&#128;"},
      // Typed text that looks like a reference stays what was typed.
      {QStringLiteral("&#321; & &amp;"), "&#38;#321; & &amp;"},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(FromQString(C.Text), C.Bytes) << C.Bytes;
    EXPECT_EQ(ToQString(C.Bytes), C.Text) << C.Bytes;
  }
}

TEST(ColorConvert, WindowsLayoutIsBlueGreenRed) {
  struct TCase {
    std::uint32_t Bgr;
    QColor Color;
  };
  const TCase Cases[] = {
      {0x000000FF, QColor(255, 0, 0)},     {0x0000FF00, QColor(0, 255, 0)},
      {0x00FF0000, QColor(0, 0, 255)},     {0x00123456, QColor(0x56, 0x34, 0x12)},
      {0x00FFFFFF, QColor(255, 255, 255)},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(ToQColor(C.Bgr), C.Color) << std::hex << C.Bgr;
    EXPECT_EQ(FromQColor(C.Color), C.Bgr) << std::hex << C.Bgr;
  }
  EXPECT_EQ(ToQColor(0xFF123456), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(FromQColor(QColor::fromHsv(0, 255, 255)), 0x000000FFu);
}
