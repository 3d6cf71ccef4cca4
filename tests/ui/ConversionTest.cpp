#include <gtest/gtest.h>

#include "ui/platform/ColorConvert.h"
#include "ui/platform/TextConvert.h"

TEST(TextConvert, EveryByteSurvivesARoundTrip) {
  std::string All;
  for (int B = 0; B < 256; ++B) All.push_back(static_cast<char>(B));
  EXPECT_EQ(FromQString(ToQString(All)), All);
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

TEST(TextConvert, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // A character beyond the basic plane is one "?" for the whole surrogate pair.
  EXPECT_EQ(FromQString(QStringLiteral("a\u4E2Db\U0001F600c\u0080")), "a?b?c?");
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
