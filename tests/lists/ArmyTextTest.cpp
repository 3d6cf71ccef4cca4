// An army as text for forums and friends, and such text read back into an army.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListsFixture.h"
#include "lists/ArmyText.h"

namespace {

using ArmyText = ListsTest;

// The name and the notes hold brackets, a hash, asterisks and a line break, some of which are
// markup in Markdown or BBCode. The writer must protect them and the reader undo that exactly, or
// the name and notes differ after the round trip.
TEST_F(ArmyText, EachFormatReadsBackToTheSameArmy) {
  TFigListArmy Army(this->Army("Night_Raid.xml"));
  Army.AddCount("C002", 2);
  Army.AddCount("H001", 1);
  Army.AddCount("H002", 1);  // arch enemies: a warning
  Army.AddCount("X001a", 1);
  Army.SetPointLimit(500);
  Army.SetNotes("Hold the bridge.\r\n*Then* run.");
  for (const TArmyTextFormat Format :
       {TArmyTextFormat::Plain, TArmyTextFormat::Markdown, TArmyTextFormat::BBCode}) {
    const std::string Text = ArmyAsText(Army, "Night [Raid] #1", Format);
    SCOPED_TRACE(Text);
    EXPECT_NE(Text.find("2 x Experienced Ashfall (C002) - 90 pts"), std::string::npos);
    EXPECT_NE(Text.find("Point target: 500, total: 480 pts"), std::string::npos);
    EXPECT_NE(Text.find("arch enemies"), std::string::npos);

    const TArmyTextImport Import = ReadArmyText(Text);
    // front() is evaluated only when the check fails, because gtest streams the message in the
    // failing branch. An empty rejection list is therefore not touched on success.
    EXPECT_TRUE(Import.Rejected.empty()) << DescribeRejected(Import).front();
    EXPECT_EQ(Import.Name, "Night [Raid] #1");
    EXPECT_EQ(Import.PointTarget, 500);
    EXPECT_EQ(Import.Notes, "Hold the bridge.\r\n*Then* run.");
    // The import goes into an empty army, so the counts below can come only from the text.
    TFigListArmy Back;
    ApplyArmyText(Back, Import);
    for (const char* Num : {"C001", "C002", "H001", "H002", "X001", "X001a", "X001b"})
      EXPECT_EQ(Back.CountOf(Num), Army.CountOf(Num)) << Num;
    EXPECT_EQ(Back.GetPointLimit(), 500);
  }
}

// Case is ignored, the count defaults to 1, and a rank before the name or a point cost after it
// settles which of several figures sharing a name is meant. In "2 Ashfall - 90 pts" the 90 is for
// the line, 90 / 2 = 45, which is C002.
TEST_F(ArmyText, TypedLinesMatchAsAPlayerMeansThem) {
  struct TCase {
    const char* Line;
    const char* Num;  // empty: refused
    int Count;
    const char* Reason;
  };
  const TCase Cases[] = {
      {"2 Quill", "I001", 2, ""},
      {"x001a", "X001a", 1, ""},
      {"1x Brightmoor 90", "H002", 1, ""},
      {"3 x tessellate", "I002", 3, ""},
      {"veteran ashfall", "C003", 1, ""},
      {"2x Ashfall 45", "C002", 2, ""},       // the point cost of one tells them apart
      {"2 Ashfall - 90 pts", "C002", 2, ""},  // and so does the line's
      {"- [b]Colossus Nine[/b]", "X001", 1, ""},
      {"Ashfall", "", 0,
       "names several figures: C001 (Rookie Ashfall, 30 pts), "
       "C002 (Experienced Ashfall, 45 pts), C003 (Veteran Ashfall, 60 pts)"},
      {"4 Zorn", "", 0, "matches no figure"},
      {"0 Quill", "", 0, "has no count from 1 to 1000000"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Line);
    const TArmyTextImport Import = ReadArmyText(Case.Line);
    // An empty Num marks a line that must be refused with the exact reason given.
    if (*Case.Num) {
      ASSERT_EQ(Import.Figures.size(), 1u);
      EXPECT_EQ(Import.Figures[0].Num, Case.Num);
      EXPECT_EQ(Import.Figures[0].Count, Case.Count);
      EXPECT_TRUE(Import.Rejected.empty());
    } else {
      EXPECT_TRUE(Import.Figures.empty());
      ASSERT_EQ(Import.Rejected.size(), 1u);
      EXPECT_EQ(Import.Rejected[0].Reason, Case.Reason);
    }
  }
}

TEST_F(ArmyText, LinesOfOneFigureAddUpAndPastingIsOneStep) {
  const TArmyTextImport Import = ReadArmyText("Quill\n\n2 I001\nnonsense here\n");
  ASSERT_EQ(Import.Figures.size(), 1u);
  EXPECT_EQ(Import.Figures[0].Count, 3);
  EXPECT_EQ(DescribeRejected(Import),
            std::vector<std::string>{"Line 4: \"nonsense here\" matches no figure"});

  TFigListArmy Army;
  TRecordedHistory History;
  Army.SetHistory(&History);
  TNotifyCounter Notified(Army.GetListeners());
  ApplyArmyText(Army, ReadArmyText("2 Quill\nBrightmoor\n"));
  // Two figures change, yet listeners hear of it once and a single step is recorded. Undoing that
  // step must take both figures out together.
  EXPECT_EQ(Notified.Count, 1);
  ASSERT_EQ(History.Steps.size(), 1u);
  Army.ApplyChange(History.Steps[0], true);
  EXPECT_EQ(Army.CountOf("I001"), 0);
  EXPECT_EQ(Army.CountOf("H002"), 0);
}

}  // namespace
