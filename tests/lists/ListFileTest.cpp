// The list file format: ids of older files, integers, line breaks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/XmlDom.h"
#include "lists/FigureListFile.h"

namespace {

TEST(ListFile, IdsOfEveryLayoutReadAsFigureNumbers) {
  // A leading star reads as V, and L, M or Y after the digits, in either case, becomes a word at
  // the end: *001Lx gives V001x Lite. An id that starts with a digit gets an R. Without a digit
  // there is no number.
  const struct {
    const char* Id;
    std::optional<std::string> Num;
  } Cases[] = {
      {"*001L", "V001 Lite"},
      {"*001l", "V001 Lite"},
      {"*001M", "V001 Mature"},
      {"*001y", "V001 Young"},
      {"*001a", "V001"},
      {"*001", "V001"},
      {"*1", "V1"},
      {"*001Lx", "V001x Lite"},
      {"001", "R001"},
      {"9x", "R9x"},
      {"C001", "C001"},
      {"X113a", "X113a"},
      {"c", std::nullopt},
      {"", std::nullopt},
      {"*", std::nullopt},
  };
  for (const auto& Case : Cases) EXPECT_EQ(ListIdToNumber(Case.Id), Case.Num) << Case.Id;
}

TEST(ListFile, ReadCountsWhateverTheElementNames) {
  auto Root = XmlParse(
      "<inventory><figure count=\"2\" id=\"C001\"/><fig count=\"-3\" id=\"*001L\"/>"
      "<figure count=\"5\" id=\"x\"/><figure count=\"4\" id=\"C001\"/></inventory>");
  std::string Read;
  ReadCounts(*Root, [&](const std::string& Num, int Count) {
    Read += Num + "=" + std::to_string(Count) + ";";
  });
  // The id x yields no number and is skipped, a negative count passes through, and the repeated
  // C001 is reported twice instead of being summed.
  EXPECT_EQ(Read, "C001=2;V001 Lite=-3;C001=4;");
}

TEST(ListFile, CountThatIsNotAnIntegerStopsAfterTheEntriesBeforeIt) {
  auto Root = XmlParse(
      "<army><figure count=\"1\" id=\"C001\"/><figure count=\"two\" id=\"C002\"/>"
      "<figure count=\"3\" id=\"C003\"/></army>");
  std::string Read;
  try {
    ReadCounts(*Root, [&](const std::string& Num, int) { Read += Num; });
    FAIL() << "no error";
  } catch (const EConvertError& Error) {
    EXPECT_STREQ(Error.what(), "'two' is not a valid integer value");
  }
  // The callback runs as each entry is read, so C001 has already been delivered when C002 fails,
  // and C003 is never reached.
  EXPECT_EQ(Read, "C001");
}

TEST(ListFile, StrToIntTakesWholeDecimalsOnly) {
  EXPECT_EQ(StrToInt("-12"), -12);
  EXPECT_EQ(StrToInt("+7"), 7);
  // The long number does not fit a 32-bit int and is refused instead of wrapping round.
  for (const char* Bad : {"", "1.5", "12a", " 3", "99999999999", "$10"})
    EXPECT_THROW(StrToInt(Bad), EConvertError) << Bad;
}

TEST(ListFile, LineBreaksOfEveryKindBecomeCrLf) {
  EXPECT_EQ(CrLfLineBreaks("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
  // Only CR followed by LF counts as one break; in the reverse order they are two, so two pairs
  // come out.
  EXPECT_EQ(CrLfLineBreaks("\n\r"), "\r\n\r\n");
  EXPECT_EQ(CrLfLineBreaks("plain"), "plain");
}

}  // namespace
