/*
 * Checks how one fig element becomes a figure and what that figure then reports: plain values,
 * rank, factions, expansion, dial, abilities and statistics. Fig parses the XML and has the game
 * create the figure; Loaded also registers it and runs AfterLoad. Statistics and collected
 * abilities need that second step, so tests that read them use Loaded or call AfterLoad
 * themselves, while tests of plain values stop at Fig. Many tests walk a table of cases and print
 * the failing input. The last test calls CollectorNumber directly and needs no game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/CollectorNumber.h"
#include "game/FigureDef_HC.h"

namespace {

using Figures = GameTest;

// The set of the factions of those names, looked up in the game's table.
TIndexSet Factions(std::initializer_list<const char*> Names) {
  TIndexSet S;
  for (const char* Name : Names) {
    // Stays -1 when no name matches. The loop does not stop at a match, so the last of several
    // equal names would count.
    int Found = -1;
    for (int I = 0; I < GetGame().GetFactionCount(); ++I)
      if (GetGame().GetFactionName(I) == Name) Found = I;
    // Not an ASSERT, since a fatal assertion returns without a value and this function returns a
    // set. The next line keeps -1 from being cast to a huge bit position, which set would answer
    // with an exception.
    EXPECT_GE(Found, 0) << "no faction " << Name;
    if (Found >= 0) S.set(static_cast<size_t>(Found));
  }
  return S;
}

TEST_F(Figures, ValuesRankAndRelease) {
  IFigurePtr F =
      Fig("<fig num=\"H042\" name=\"Gale Runner\" rank=\"rookie\" points=\"45\" range=\"6\" "
          "rangedtargets=\"2\" rarity=\"3\" sculpt=\"H001\" faction=\"X-Men\" arc=\"180\" "
          "keywords=\"wind\" pilot=\"\" trade=\"x\"><tip>Stay back.</tip></fig>");
  EXPECT_EQ(F->GetNum(), "H042");
  EXPECT_EQ(F->GetName(), "Gale Runner");
  // The rank is matched without regard to case and stored as an index, so the text read back is
  // the table's spelling, Rookie, not the rookie of the XML.
  EXPECT_EQ(F->GetRank(), 0);
  EXPECT_EQ(Value(*F, "rank"), "Rookie");
  EXPECT_EQ(F->GetPoints(), 45);
  EXPECT_EQ(F->GetRange(), 6);
  EXPECT_EQ(F->GetTargets(), 2);
  EXPECT_EQ(F->GetRarity(), 3);
  EXPECT_EQ(F->GetArc(), 0);  // the shipped descriptor has no arc attribute
  EXPECT_EQ(F->GetTradeCount(), 0);
  EXPECT_EQ(F->GetWantCount(), 0);
  EXPECT_EQ(F->GetKeywords(), "wind");
  EXPECT_EQ(F->GetTip(), "Stay back.");
  EXPECT_EQ(F->GetSculptRef(), "H001");
  EXPECT_EQ(F->GetSculpt(), "H001");
  EXPECT_EQ(Value(*F, "sculpt"), "");  // the master list fills in the sculpt's name
  EXPECT_EQ(Value(*F, "release"), "Hypertime");
  EXPECT_EQ(F->GetExpansion()->GetXml(), "hypertime");
  // Made from the expansion's prefix and the number without its set letter: ht and 042 for H042. A
  // vexholmscode in the XML replaces the whole result, as the C001 figure at the end of this test
  // shows.
  EXPECT_EQ(F->GetVexholmsCode(), "ht042");
  EXPECT_EQ(F->GetMount()->GetXml(), "superhero");
  EXPECT_EQ(F->GetTitle(), "Rookie Gale Runner");
  EXPECT_FALSE(F->IsUnique());
  EXPECT_FALSE(F->IsVirtual());
  // A figure that is not virtual is its own base, so callers need no null check.
  EXPECT_EQ(F->GetBase().get(), F.get());
  EXPECT_EQ(F->GetRangeText(false), "6");
  // The long form is HTML with the targets before the range, 2 @ 6; the short form is the range
  // alone.
  EXPECT_EQ(F->GetRangeText(true), "&nbsp;<b>Range:</b>&nbsp;2&nbsp;@&nbsp;6\"");
  // The hyphen of X-Men becomes an underscore in the picture name.
  EXPECT_EQ(F->GetFactionImage(), "X_Men_bmp");
  EXPECT_EQ(Fig("<fig num=\"C001\" vexholmscode=\"special-1\"/>")->GetVexholmsCode(), "special-1");
}

// A value may come as a child element or an xml attribute: the first child of the name
// decides, even with no text, else the first attribute of the name.
TEST_F(Figures, ValuesFromChildrenBeforeAttributes) {
  // Repeated attributes are not well-formed XML, so this test also relies on XmlParse letting them
  // through.
  IFigurePtr F =
      Fig("<fig num=\"I100\" name=\"Attr\" points=\"10\" points=\"20\" rarity=\"4\" rarity=\"5\">"
          "<name>Child</name><name>Later</name><rarity/><stats speed=\"7\"/>"
          "<keywords>k</keywords><range>3</range></fig>");
  EXPECT_EQ(F->GetName(), "Child");
  // There is no points child, so the attributes decide, and the first of the two, 10, counts.
  EXPECT_EQ(F->GetPoints(), 10);
  EXPECT_EQ(F->GetRarity(), 0);  // an empty child hides the attribute
  EXPECT_EQ(F->GetRange(), 3);
  EXPECT_EQ(F->GetKeywords(), "k");
}

TEST_F(Figures, RankAndFactionResolution) {
  struct TCase {
    std::string Rank, Faction;
    int RankIndex;
    std::string RankValue;
    TIndexSet Factions;
    std::string FactionText, LongTitle;
  };
  // An unknown or empty rank becomes Limited Edition, index 4. Faction names match without regard
  // to case but keep their spaces, so " Brotherhood" after a comma and a space is not found; if
  // nothing is found, the set is None. The faction text follows table order, while the long title
  // keeps the written order and turns only the first comma into a slash: ",,X-Men," gives
  // "/,X-Men,".
  const std::vector<TCase> Cases = {
      {"Promotional", "X-Men,Brotherhood", 4, "Limited Edition", Factions({"Brotherhood", "X-Men"}),
       "Brotherhood,X-Men", "Limited Edition X-Men/Brotherhood N"},
      {"VETERAN", "X-Men, Brotherhood", 2, "Veteran", Factions({"X-Men"}), "X-Men",
       "Veteran X-Men/ Brotherhood N"},
      {"", "Nobody", 4, "Limited Edition", Factions({"None"}), "None", "Limited Edition Nobody N"},
      {"Unique", "\"x-men\",\"brotherhood\"", 3, "Unique", Factions({"Brotherhood", "X-Men"}),
       "Brotherhood,X-Men", "Unique x-men/brotherhood N"},
      {"rookie", "", 0, "Rookie", Factions({"None"}), "None", "Rookie  N"},
      {"rookie", ",,X-Men,", 0, "Rookie", Factions({"X-Men"}), "X-Men", "Rookie /,X-Men, N"},
  };
  for (const TCase& C : Cases) {
    std::string Faction = C.Faction;
    // A bare quote would end the XML attribute early. The step of 6 is the length of the inserted
    // entity, so the search goes on behind it.
    for (size_t P = 0; (P = Faction.find('"', P)) != std::string::npos; P += 6)
      Faction.replace(P, 1, "&quot;");
    IFigurePtr F =
        Fig("<fig num=\"I001\" name=\"N\" rank=\"" + C.Rank + "\" faction=\"" + Faction + "\"/>");
    EXPECT_EQ(F->GetRank(), C.RankIndex) << C.Rank;
    EXPECT_EQ(Value(*F, "rank"), C.RankValue) << C.Rank;
    EXPECT_EQ(F->GetFactions(), C.Factions) << C.Faction;
    EXPECT_EQ(F->GetFactionText(), C.FactionText) << C.Faction;
    EXPECT_EQ(F->GetLongTitle(), C.LongTitle) << C.Faction;
  }
}

TEST_F(Figures, ExpansionByNumberAndMount) {
  struct TCase {
    std::string Num, Mount, Expansion;
  };
  // The first character of the number picks the expansion, and its case matters: C001 is found,
  // c001 falls back to special. The mount supersuperhero comes before that rule, in any case of
  // letters: I200 would be infinitychallenge by its number but is special.
  const std::vector<TCase> Cases = {
      {"C001", "", "clobberintime"},
      {"H001", "", "hypertime"},
      {"I150", "SuperHero", "infinitychallenge"},
      {"J007", "", "cosmicjustice"},
      {"X113", "", "xplosion"},
      {"D001", "", "special"},
      {"c001", "", "special"},
      {"", "", "special"},
      {"I200", "supersuperhero", "special"},
      {"I201", "SUPERSUPERHERO", "special"},
      {"H002", "hovercraft", "hypertime"},  // an unknown mount is the default one
  };
  for (const TCase& C : Cases) {
    IFigurePtr F = Fig("<fig num=\"" + C.Num + "\" mount=\"" + C.Mount + "\"/>");
    EXPECT_EQ(F->GetExpansion()->GetXml(), C.Expansion) << C.Num << " " << C.Mount;
    EXPECT_EQ(Value(*F, "release"), F->GetExpansion()->GetName());
  }
  EXPECT_EQ(Fig("<fig num=\"I200\" mount=\"supersuperhero\"/>")->GetMount()->GetImage(),
            "TITAN_bmp");
  EXPECT_EQ(Fig("<fig num=\"X9\"/>")->GetVexholmsCode(), "xp9");
  // The special expansion puts no prefix before the digits, so D001 gives just 001, where X9 gives
  // xp9.
  EXPECT_EQ(Fig("<fig num=\"D001\"/>")->GetVexholmsCode(), "001");
  EXPECT_EQ(Fig("<fig/>")->GetVexholmsCode(), "");
}

TEST_F(Figures, DialReading) {
  // Only children named exactly stats are clicks. The note between them and the capitalised Stats
  // at the end are passed over, which leaves three.
  IFigurePtr F = Fig(
      "<fig num=\"I001\">"
      "<stats hits=\"1\" speed=\"8\" attack=\"10\" damage=\"2\" toughness=\"yes\" "
      "explosion=\"false\"/>"
      "<note speed=\"99\"/>"
      "<stats speed=\"7\" attack=\"\" defense=\"abc\" damage=\"1\" toughness=\"\" Flight=\"true\"/>"
      "<stats speed=\"6\" attack=\"9\" defense=\"15\" damage=\"1\"><charge>on</charge></stats>"
      "<Stats speed=\"1\"/>"
      "</fig>");
  ASSERT_EQ(F->GetClickCount(), 3);
  const IRow& Speed = Row("speed");
  const IRow& Attack = Row("attack");
  const IRow& Defense = Row("defense");
  EXPECT_EQ(F->GetDialValue(0, Speed), 8);
  EXPECT_EQ(F->GetDialValue(0, Defense), DialBlank);  // missing
  EXPECT_EQ(F->GetDialValue(1, Attack), DialBlank);   // empty
  EXPECT_EQ(F->GetDialValue(1, Defense), DialBlank);  // not a number
  EXPECT_EQ(F->GetDialValue(2, Speed), 6);
  // The index equal to the click count is the knocked-out position behind the dial. One step
  // further, or below 0, there is only blank.
  EXPECT_EQ(F->GetDialValue(3, Speed), DialKnockedOut);
  EXPECT_EQ(F->GetDialValue(-1, Speed), DialBlank);
  EXPECT_EQ(F->GetDialValue(4, Speed), DialBlank);
  EXPECT_EQ(F->GetDialText(0, Speed), "8");
  EXPECT_EQ(F->GetDialText(0, Defense), "");
  EXPECT_EQ(F->GetDialText(3, Speed), "");
  EXPECT_EQ(F->GetDialText(-1, Speed), "");

  // Presence decides, not meaning: any text that is not empty switches a flag on, so
  // toughness="yes" and even explosion="false" both count. In the second click toughness is empty
  // and does not.
  TAbilitySet First;
  First.Include(saOrangeDefense);
  First.Include(saOrangeAttack);
  EXPECT_EQ(F->GetClickAbilities(0), First);
  EXPECT_TRUE(F->GetClickAbilities(1).Empty());  // empty value, and flags are case-sensitive
  TAbilitySet Third;
  Third.Include(saGreenSpeed);  // a child element is a property too
  EXPECT_EQ(F->GetClickAbilities(2), Third);
  EXPECT_TRUE(F->GetClickAbilities(3).Empty());
}

TEST_F(Figures, FixedAbilitiesAndArchEnemy) {
  IFigurePtr Both = Loaded("<fig num=\"I001\" fixedabilities=\"flight,aquatic\"/>");
  TAbilitySet Expected;
  Expected.Include(saFlight);
  Expected.Include(saAquatic);
  EXPECT_EQ(Both->GetFixedAbilities(), Expected);
  EXPECT_EQ(Both->GetShownAbilities(), Expected);
  // The names come in a fixed order, not in the written one: flight,aquatic reads Aquatic, Flight.
  EXPECT_EQ(Value(*Both, "abilities"), "Aquatic, Flight");
  // The names in fixedabilities are compared with case, so Flight is not recognised and is dropped
  // without an error.
  EXPECT_TRUE(Loaded("<fig num=\"I002\" fixedabilities=\"Flight\"/>")->GetAllAbilities().Empty());

  IFigurePtr Foe = Fig("<fig num=\"I003\" archenemy=\"The Warden\"/>");
  // The archenemy text alone gives no ability yet. AfterLoad turns it into a fixed ability, which
  // then also reaches the shown and the collected sets.
  EXPECT_FALSE(Foe->GetShownAbilities().Contains(saArchEnemy));
  Foe->AfterLoad();
  EXPECT_TRUE(Foe->GetFixedAbilities().Contains(saArchEnemy));
  EXPECT_TRUE(Foe->GetShownAbilities().Contains(saArchEnemy));
  EXPECT_TRUE(Foe->GetAllAbilities().Contains(saArchEnemy));
  EXPECT_EQ(Value(*Foe, "abilities"), "Archenemy");
}

// Three clicks: the bonus abilities sit on clicks that are not otherwise best.
const char* const ThreeClicks =
    "<fig num=\"I010\" range=\"0\" rangedtargets=\"1\">"
    "<stats speed=\"9\" attack=\"10\" defense=\"17\" damage=\"2\" charge=\"true\"/>"
    "<stats speed=\"10\" attack=\"\" defense=\"16\" damage=\"3\" energyshielddeflection=\"true\" "
    "rangedcombatexpert=\"true\"/>"
    "<stats speed=\"8\" attack=\"11\" defense=\"12\" damage=\"2\" closecombatexpert=\"true\"/>"
    "</fig>";

TEST_F(Figures, StatisticsInEveryMode) {
  struct TCase {
    int Mode;
    std::string Speed, Attack, Defense, Damage, Abilities;
  };
  // Best click takes the highest value of each row separately: speed 10 from click 2, attack 11
  // from click 3. Best close adds 2 damage where there is Close Combat Expert, so click 3 gives 2
  // + 2 = 4 and beats the 3 of click 2. Best ranged works on click 2: defense 16 + 2 = 18 beats
  // 17, and damage is 3 + 2 = 5.
  const std::vector<TCase> Cases = {
      {smFirstClick, "9", "10", "17", "2", "Charge"},
      {smBestClick, "10", "11", "17", "3",
       "Charge, Close Combat Expert, Energy Shield/ Deflection, Ranged Combat Expert"},
      {smBestClose, "10", "11", "17", "4",
       "Charge, Close Combat Expert, Energy Shield/ Deflection, Ranged Combat Expert"},
      {smBestRanged, "10", "11", "18", "5",
       "Charge, Close Combat Expert, Energy Shield/ Deflection, Ranged Combat Expert"},
      {255, "10", "11", "17", "3",  // no stored mode: best click without bonuses
       "Charge, Close Combat Expert, Energy Shield/ Deflection, Ranged Combat Expert"},
  };
  IFigurePtr F = Loaded(ThreeClicks);
  for (const TCase& C : Cases) {
    // The same figure goes through all modes, so each run has to start afresh. Mode 255 comes
    // after best ranged and must drop from 18 and 5 back to 17 and 3.
    F->RecalculateInMode(C.Mode);
    EXPECT_EQ(Value(*F, "speed"), C.Speed) << C.Mode;
    EXPECT_EQ(Value(*F, "attack"), C.Attack) << C.Mode;
    EXPECT_EQ(Value(*F, "defense"), C.Defense) << C.Mode;
    EXPECT_EQ(Value(*F, "damage"), C.Damage) << C.Mode;
    EXPECT_EQ(Value(*F, "abilities"), C.Abilities) << C.Mode;
    EXPECT_EQ(Value(*F, "life"), "3");
    // The collected set covers the whole dial, while the shown abilities in first click mode are
    // only those of click 1, here Charge.
    EXPECT_EQ(F->GetAllAbilities().Count(), 4) << C.Mode;  // whatever the mode
  }
  // Recalculate takes the mode from the settings.
  GetConfig()->SetStatMode(smBestRanged);
  F->Recalculate();
  EXPECT_EQ(Value(*F, "defense"), "18");
  GetConfig()->SetStatMode(smFirstClick);
  F->Recalculate();
  EXPECT_EQ(Value(*F, "speed"), "9");
  EXPECT_EQ(F->GetShownAbilities().Count(), 1);
}

TEST_F(Figures, AfterLoadClearsTargetsOfCloseCombatFigures) {
  IFigurePtr F = Loaded(ThreeClicks);
  // A figure with range 0 has its displayed target count set to 0 by AfterLoad. Only the attribute
  // value changes; GetTargets and the range text still use the loaded number 1.
  EXPECT_EQ(Value(*F, "rangedtargets"), "0");
  EXPECT_EQ(F->GetTargets(), 1);  // the field keeps its number
  EXPECT_EQ(F->GetRangeText(true), "&nbsp;<b>Range:</b>&nbsp;1&nbsp;@&nbsp;0\"");
  // The long range text depends on the targets: with none it is empty, even though the range is 6.
  IFigurePtr NoTargets = Loaded("<fig num=\"I011\" range=\"6\" rangedtargets=\"0\"/>");
  EXPECT_EQ(NoTargets->GetRangeText(true), "");
  // A range that is not a number counts as 0, so the targets are cleared here too.
  EXPECT_EQ(Value(*Loaded("<fig num=\"I012\" range=\"x\" rangedtargets=\"2\"/>"), "rangedtargets"),
            "0");
  EXPECT_EQ(Value(*Loaded("<fig num=\"I013\" range=\"4\" rangedtargets=\"2\"/>"), "rangedtargets"),
            "2");
}

TEST_F(Figures, FigureWithoutClicks) {
  IFigurePtr F = Loaded("<fig num=\"I020\" fixedabilities=\"aquatic\" range=\"\"/>");
  // With no dial to read, the statistics are the text 0 and not empty.
  for (const char* Xml : {"speed", "attack", "defense", "damage", "life"})
    EXPECT_EQ(Value(*F, Xml), "0") << Xml;
  EXPECT_EQ(Value(*F, "abilities"), "Aquatic");
  // The click count is 0, so position 0 is already the one behind the dial and shows as knocked
  // out.
  EXPECT_EQ(F->GetDialValue(0, Row("speed")), DialKnockedOut);
  EXPECT_EQ(F->GetDialCell(Row("speed"), 0).Tag, TagDeath);
}

TEST_F(Figures, BlankAndHugeValuesNeverBreakTheMaximum) {
  // The maximum starts at 0, so blanks, text and the -3 cannot pull it lower. The defense gets the
  // ranged bonus: 2147483647 + 2 = 2147483649 no longer fits 32 signed bits, so the sum needs a
  // wider type.
  IFigurePtr F = Loaded(
      "<fig num=\"I021\"><stats speed=\"\" attack=\"-3\" defense=\"2147483647\" "
      "energyshielddeflection=\"true\" damage=\"x\"/></fig>");
  F->RecalculateInMode(smBestRanged);
  EXPECT_EQ(Value(*F, "speed"), "0");
  EXPECT_EQ(Value(*F, "attack"), "0");
  EXPECT_EQ(Value(*F, "defense"), "2147483649");
  EXPECT_EQ(Value(*F, "damage"), "0");
}

TEST_F(Figures, DialCells) {
  IFigurePtr F = Loaded(
      "<fig num=\"I030\" fixedabilities=\"flight\">"
      "<stats speed=\"8\" attack=\"10\" defense=\"16\" damage=\"2\" smokecloud=\"1\" poison=\"1\"/>"
      "<stats speed=\"7\" attack=\"9\" damage=\"1\"/>"
      "</fig>");
  struct TCase {
    std::string Row;
    int Click;
    std::string Picture, Hint, Text;
    int32_t Tag;
    std::uint32_t FontColor, Background;
  };
  // Click -1 is the row's heading, which shows a picture and no value. This dial has clicks 0 and
  // 1, so 2 is the death cell, and 3 and -2 are blank. A cell with a power takes its hint, picture
  // and background from the power, and its tag is the ability's number plus 1.
  const std::vector<TCase> Cases = {
      {"speed", -1, "flight_bmp", "", "", TagBlank, 0, 0xFFFFFF},  // fixed flight on the move row
      {"attack", -1, "attack_bmp", "", "", TagBlank, 0, 0xFFFFFF},
      // two powers in one row: the later one in the table wins
      {"attack", 0, "Brown_bmp", "Poison", "10", saBrownAttack + 1, 0, 0x1F758D},
      {"speed", 0, "blank_bmp", "", "8", TagValue, 0, 0xFFFFFF},
      {"defense", 1, "", "", "", TagBlank, 0, 0xFFFFFF},  // value missing in that click
      {"damage", 2, "skull_bmp", "Death", "", TagDeath, 0, 0xFFFFFF},
      {"damage", 3, "", "", "", TagBlank, 0, 0xFFFFFF},
      {"damage", -2, "", "", "", TagBlank, 0, 0xFFFFFF},
  };
  for (const TCase& C : Cases) {
    TDialCell Cell = F->GetDialCell(Row(C.Row), C.Click);
    std::string Where = C.Row + " " + std::to_string(C.Click);
    EXPECT_EQ(Cell.Picture, C.Picture) << Where;
    EXPECT_EQ(Cell.Hint, C.Hint) << Where;
    EXPECT_EQ(Cell.Text, C.Text) << Where;
    EXPECT_EQ(Cell.Tag, C.Tag) << Where;
    EXPECT_EQ(Cell.FontColor, C.FontColor) << Where;
    EXPECT_EQ(Cell.Background, C.Background) << Where;
  }
  // Neither this figure nor the next one goes through AfterLoad: cells are worked out from the
  // loaded dial and the fixed abilities alone.
  EXPECT_EQ(Fig("<fig num=\"I032\" fixedabilities=\"flight,aquatic\"><stats speed=\"5\"/></fig>")
                ->GetDialCell(Row("speed"), -1)
                .Picture,
            "aqua_bmp");  // aquatic wins over flight
  TDialCell Purple = Fig("<fig num=\"I031\"><stats attack=\"4\" smokecloud=\"1\"/></fig>")
                         ->GetDialCell(Row("attack"), 0);
  // The text colour depends on the power: white on this one, black on the brown one above.
  EXPECT_EQ(Purple.FontColor, 0xFFFFFFu);
  EXPECT_EQ(Purple.Tag, saPurpleAttack + 1);
}

TEST_F(Figures, StartAtClickMakesAVirtualFigure) {
  std::string Dial;
  // Speeds run from 10 down to 6, so the value left after a cut tells which clicks were removed.
  for (int I = 0; I < 5; ++I) Dial += "<stats speed=\"" + std::to_string(10 - I) + "\"/>";
  IFigurePtr Base = Loaded("<fig num=\"I040\" name=\"Base\">" + Dial + "</fig>");
  struct TCase {
    int Clicks, Left;
    std::string Speed;
  };
  // The number is how many clicks are cut from the front: after 3 the speeds 7 and 6 remain.
  // Cutting 5 or more leaves no dial and a speed of 0; 0 and -1 cut nothing, yet the figure still
  // becomes virtual.
  const std::vector<TCase> Cases = {
      {3, 2, "7"}, {6, 0, "0"}, {5, 0, "0"}, {0, 5, "10"}, {-1, 5, "10"}};
  for (const TCase& C : Cases) {
    // A new clone for each case, because StartAtClick changes the figure it is called on. Life and
    // speed are right afterwards without a separate Recalculate.
    IFigurePtr V = Base->Clone();
    V->StartAtClick(C.Clicks);
    EXPECT_TRUE(V->IsVirtual());
    EXPECT_EQ(V->GetClickCount(), C.Left) << C.Clicks;
    EXPECT_EQ(Value(*V, "life"), std::to_string(C.Left)) << C.Clicks;
    EXPECT_EQ(Value(*V, "speed"), C.Speed) << C.Clicks;
  }
  EXPECT_EQ(Base->GetClickCount(), 5);
}

TEST_F(Figures, FlavorLines) {
  struct TCase {
    std::string Xml, Flavor;
  };
  // Collecting starts at the first line element and from there takes later siblings of any name:
  // intro is dropped, but other adds B. A line break goes in only once there is text, so an empty
  // first line leaves no trace while an empty one in the middle is kept. Bare text without child
  // elements gives nothing.
  const std::vector<TCase> Cases = {
      {"<flavor><line>One</line><line/><line>Three</line></flavor>", "One\r\n\r\nThree"},
      {"<flavor><line/><line>Two</line></flavor>", "Two"},
      {"<flavor><intro>x</intro><line>A</line><other>B</other></flavor>", "A\r\nB"},
      {"<flavor>text only</flavor>", ""},
      {"", ""},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(Fig("<fig num=\"I050\">" + C.Xml + "</fig>")->GetFlavor(), C.Flavor) << C.Xml;
}

// The master list skips a figure without a number; creating it must not fail.
TEST_F(Figures, BrokenFiguresGiveFallbacksOrAClearError) {
  // Numbers that cannot be read become 0 rather than an error. The arc proves little here, as the
  // shipped descriptor does not have that attribute; the descriptor further down does.
  IFigurePtr NoNumber =
      Loaded("<fig name=\"Nameless\" points=\"lots\" range=\"far\" arc=\"1e3\"/>");
  EXPECT_EQ(NoNumber->GetNum(), "");
  EXPECT_EQ(NoNumber->GetExpansion()->GetXml(), "special");
  EXPECT_EQ(NoNumber->GetPoints(), 0);
  EXPECT_EQ(NoNumber->GetRange(), 0);
  EXPECT_EQ(NoNumber->GetArc(), 0);
  // The two spaces at the end come before the missing number and the missing sculpt name.
  EXPECT_EQ(NoNumber->GetSearchText(), "limited edition nameless  ");

  // This replaces the running game, so NoNumber, made by the earlier one, is not used from here
  // on. The descriptor has a single mount and no superhero to fall back on.
  MakeGame(
      "<data><consts><masterxml>db.xml</masterxml></consts>"
      "<attribs><a name=\"Name\" xml=\"name\"/><a name=\"Number\" xml=\"num\"/>"
      "<a name=\"Arc\" xml=\"arc\"/></attribs>"
      "<mounts><m xml=\"walker\"/></mounts><ranks><r name=\"R\" sortkey=\"a\"/></ranks></data>");
  EXPECT_EQ(Fig("<fig num=\"A1\" name=\"Walker\" mount=\"WALKER\"/>")->GetMount()->GetXml(),
            "walker");
  try {
    // An unknown mount was tolerated with the shipped descriptor, which has a default. Here there
    // is none, so creating the figure throws, and the message names the figure.
    Fig("<fig num=\"A2\" name=\"Hoverer\" mount=\"hover\"/>");
    FAIL() << "no error";
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ(E.what(), "No mount specified for Hoverer");
  }
  // No expansions, factions or rows in this descriptor: nothing to find, no crash.
  IFigurePtr Bare = Loaded("<fig num=\"A3\" mount=\"walker\"><stats speed=\"3\"/></fig>");
  // The expansion can be null, unlike with the shipped descriptor, where special catches what is
  // left over.
  EXPECT_EQ(Bare->GetExpansion(), nullptr);
  EXPECT_EQ(Bare->GetClickCount(), 1);
  EXPECT_EQ(Bare->GetFactionText(), "");
  // Without an expansion there is no prefix, and A3 gives only 3.
  EXPECT_EQ(Bare->GetVexholmsCode(), "3");
  // With arc in the descriptor 90 is read, which shows that the 0 for 1e3 comes from refusing the
  // exponent form.
  EXPECT_EQ(Fig("<fig num=\"A4\" mount=\"walker\" arc=\"90\"/>")->GetArc(), 90);
  EXPECT_EQ(Fig("<fig num=\"A5\" mount=\"walker\" arc=\"1e3\"/>")->GetArc(), 0);
}

}  // namespace

// The panel's collector number, also for the longer numbers of a large generated database.
TEST(CollectorNumber, TheDigitsAfterTheSetLetter) {
  // The first character goes whatever it is, and so does a small letter at the end: X001a gives
  // 001. Leading zeros stay. Only one character is cut in front, so PR7 gives R7, and Z or an
  // empty number gives an empty text.
  const std::pair<const char*, const char*> Cases[] = {
      {"I150", "150"},    {"X001a", "001"}, {"A0042", "0042"}, {"B12345", "12345"},
      {"C0999b", "0999"}, {"PR7", "R7"},    {"Z", ""},         {"", ""},
  };
  for (const auto& [Num, Collector] : Cases) EXPECT_EQ(CollectorNumber(Num), Collector) << Num;
}
