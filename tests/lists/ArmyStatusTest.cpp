/*
 * Checks how an army and a typed point target become the texts of a status panel, and how the
 * panel's warning colours are chosen. ArmyStatusOf takes the target as raw text, and text that is
 * no number counts as 0. The colour checks read only the finished texts, so a change of wording
 * there must keep IsIllegalText and IsOverTargetText in step.
 */
#include <climits>

#include "ListsFixture.h"
#include "lists/ArmyStatus.h"

// One leading sign is accepted, but a blank, a trailing letter or a value beyond int makes the
// whole text count as 0.
TEST(ArmyStatus, PointTargetIsADecimalIntegerOrNothing) {
  const struct {
    const char* Text;
    int Target;
  } Cases[] = {{"300", 300},
               {"+150", 150},
               {"-20", -20},
               {"0", 0},
               {"", 0},
               {"abc", 0},
               {"30x", 0},
               {" 30", 0},
               {"+", 0},
               {"+-5", 0},
               {"1e3", 0},
               {"99999999999", 0},
               {"2147483647", INT_MAX}};
  for (const auto& Case : Cases) EXPECT_EQ(PointTargetOf(Case.Text), Case.Target) << Case.Text;
}

TEST(ArmyStatus, PanelColoursFollowTheirTexts) {
  EXPECT_TRUE(IsIllegalText(" Army is illegal"));
  EXPECT_TRUE(IsIllegalText("ILLEGAL"));
  EXPECT_FALSE(IsIllegalText(" Army is legal"));
  EXPECT_TRUE(IsOverTargetText(" -5 points left"));
  EXPECT_FALSE(IsOverTargetText(" 5 points left"));
  EXPECT_FALSE(IsOverTargetText("-"));
}

class ArmyStatusTest : public ListsTest {};

TEST_F(ArmyStatusTest, SumsChecksAndCountsThePointsLeft) {
  TFigListArmy& Army = FGame->GetArmy();
  EXPECT_EQ(PointTargetText(Army), "100");
  Army.AddCount("H001", 2);
  Army.AddCount("X001b", 1);  // a virtual figure counts at its own points
  FGame->GetInventory().AddCount("H001", 1);
  // Two H001 at 100 and one X001b at 100 make 300, which leaves 0 of the target. Missing gets two
  // entries: one H001 is owned of two, and no X001b.
  TArmyStatus Status = ArmyStatusOf(Army, "300");
  EXPECT_EQ(Status.Figures, 3);
  EXPECT_EQ(Status.Points, 300);
  EXPECT_EQ(Status.PointsLeft, 0);
  EXPECT_EQ(Status.LegalText, " Army is illegal");
  EXPECT_EQ(Status.FiguresText, " 3 figs at 300 points");
  EXPECT_EQ(Status.LeftText, " 0 points left");
  EXPECT_EQ(Status.Warnings, " Army contains duplicate uniques");
  ASSERT_EQ(Status.Missing.size(), 2u);

  // Over the target is still legal: legality is only the warnings.
  Army.RemoveCount("H001", 1);
  Army.SetPointLimit(150);
  EXPECT_EQ(PointTargetText(Army), "150");
  // The unreadable target counts as 0, so the remaining 200 points give 0 - 200 = -200.
  Status = ArmyStatusOf(Army, "not a number");
  EXPECT_EQ(Status.LegalText, " Army is legal");
  EXPECT_EQ(Status.LeftText, " -200 points left");
  EXPECT_TRUE(IsOverTargetText(Status.LeftText));
}
