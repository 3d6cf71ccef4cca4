/*
 * Pins the fixed table of abilities, the 64-bit set that holds a choice of them, and the two text
 * forms of that set. Text goes in as flag names, becomes a set, and comes out as flag names or as
 * display names, so the table decides what can be read or written. The last test looks up ranks by
 * name and is the one that runs on the GameTest fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/CollectionUtils.h"
#include "game/AbilitySets.h"
#include "game/hcconsts.h"

namespace {

TEST(AbilityTable, RecordsAndRulesTexts) {
  const auto& T = StatAbilityDetails();
  // Fatal on a mismatch, because the code below indexes the table directly without a range check.
  ASSERT_EQ(T.size(), 43u);
  std::set<std::string> Flags;
  for (int A = 0; A < StatAbilityCount; ++A) {
    Flags.insert(T[A].FlagName);
    EXPECT_FALSE(T[A].Text.empty()) << "no rules text for " << T[A].FlagName;
    EXPECT_EQ(T[A].Text.find('\r'), std::string::npos);
  }
  EXPECT_EQ(Flags.size(), 43u);  // flag names identify abilities

  const TStatAbilityDetail& Red = T[saRedAttack];
  EXPECT_EQ(Red.Row, "attack");
  EXPECT_EQ(Red.FlagName, "bladesclawsfangs");
  EXPECT_EQ(Red.Image, "redattack_bmp");
  EXPECT_EQ(Red.Icon, "redsword");
  // The red ability holds 0x0000FF, so red sits in the low byte, the reverse of the RRGGBB order
  // used on web pages.
  EXPECT_EQ(Red.Background, 0x0000FFu);
  EXPECT_EQ(Red.TextColor, 0u);
  EXPECT_EQ(Red.DisplayName, "Blades/Claws/ Fangs");
  EXPECT_EQ(Red.ColorPicture, "Red_bmp");
  EXPECT_EQ(T[saGrayDefense].FlagName, "invulnerability");
  EXPECT_EQ(T[saGreenDefense].DisplayName, "Energy Shield/ Deflection");
  EXPECT_EQ(T[saArchEnemy].Image, "");
  EXPECT_EQ(T[saPurpleSpeed].TextColor, 0xFFFFFFu);

  // Valid indices run from 0 to 42; this accessor throws outside them, where plain indexing would
  // not check.
  EXPECT_THROW(StatAbilityDetail(43), EIndexOutOfRange);
  EXPECT_THROW(StatAbilityDetail(-1), EIndexOutOfRange);
}

TEST(AbilitySets, SetNeverHoldsAValueBeyondTheTable) {
  // All 64 bits go in, but FromBits keeps bits 0 to 42 and drops the upper 21.
  TAbilitySet S = TAbilitySet::FromBits(~uint64_t{0});
  EXPECT_EQ(S.Count(), 43);
  EXPECT_EQ(S.Bits() >> 43, 0u);
  TAbilitySet E;
  // Include ignores a bad index without throwing. Index 63 would still fit in the 64-bit word, so
  // the limit has to be the table's size and not the word's.
  E.Include(43);
  E.Include(-1);
  E.Include(63);
  EXPECT_TRUE(E.Empty());
  EXPECT_FALSE(S.Contains(43));
}

TEST(AbilitySets, TextForms) {
  struct TCase {
    std::string In;
    std::string Text;
    std::string Display;
  };
  const std::vector<TCase> Cases = {
      {"", "", ""},
      {"toughness,flight,aquatic", "aquatic,flight,toughness", "Aquatic, Flight, Toughness"},
      {"Flight", "", ""},                                        // flag names are case-sensitive
      {"flight, aquatic", "aquatic,flight", "Aquatic, Flight"},  // blanks separate too
      {"\"support\",support,nonsense", "support", "Support"},    // comma text quoting
      {"stealth,bladesclawsfangs,charge", "bladesclawsfangs,charge,stealth",
       "Blades/Claws/ Fangs, Charge, Stealth"},
  };
  for (const TCase& C : Cases) {
    TAbilitySet S = AbilitySetFromText(C.In);
    EXPECT_EQ(AbilitySetToText(S), C.Text) << C.In;
    EXPECT_EQ(AbilitySetToDisplay(S), C.Display) << C.In;
    // Writing a set and reading it back must give the same set, even where unknown names were
    // dropped on the way in.
    EXPECT_EQ(AbilitySetFromText(AbilitySetToText(S)), S) << C.In;
  }
  // Every name, in the order a sorted string list gives them.
  IStringListPtr Names = NewStringList();
  for (const TStatAbilityDetail& Detail : StatAbilityDetails()) Names->Add(Detail.DisplayName);
  Names->Sort();
  std::string All;
  for (int I = 0; I < Names->Count(); ++I) All += (I > 0 ? ", " : "") + Names->GetString(I);
  EXPECT_EQ(AbilitySetToDisplay(TAbilitySet::FromBits(~uint64_t{0})), All);
}

using RankLookup = GameTest;

TEST_F(RankLookup, FindRankByNameIgnoresCaseAndFallsBackToTheDefault) {
  struct TCase {
    std::string Name;
    int Rank;
  };
  const std::vector<TCase> Cases = {{"Rookie", 0},      {"VETERAN", 2}, {"limited edition", 4},
                                    {"Promotional", 4}, {"", 4},        {"Rookie ", 4}};
  // "VETERAN" giving 2 and not the fallback 4 shows that case is ignored. Blanks are not trimmed:
  // "Rookie " misses rank 0 and gets 4.
  for (const TCase& C : Cases) EXPECT_EQ(FindRankByName(C.Name), C.Rank) << C.Name;
}

}  // namespace
