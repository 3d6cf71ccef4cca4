// A collector's views of the lists: set completion, the missing filter it leads to, trade
// matching, and the daily backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ListsFixture.h"
#include "core/BackupArchive.h"
#include "core/Resources.h"
#include "lists/FigureListMapClear.h"
#include "lists/FigureListMapDef.h"
#include "lists/ProgramBackup.h"
#include "lists/SetCompletion.h"
#include "lists/TradeMatch.h"

namespace {

// Three sets with figures (Infinity Challenge, Hypertime, Clobberin Time, in the
// descriptor's order), two without (Xplosion, Cosmic Justice), and a figure no set claims:
// the descriptor below has no "special" set for Z001. I003a is a virtual start of I003.
const char* const CollectorsDatabase = R"(<heroclix ver="318">
  <fig num="C001" name="Ashfall" rank="Rookie" points="30" faction="Avengers" range="0" rarity="1"><stats speed="8" attack="9" defense="16" damage="2"/></fig>
  <fig num="C002" name="Ashfall" rank="Experienced" points="45" faction="Avengers" range="0" rarity="2" sculpt="C001"><stats speed="8" attack="10" defense="16" damage="3"/></fig>
  <fig num="C003" name="Ashfall" rank="Veteran" points="60" faction="Avengers" range="0" rarity="4" sculpt="C001"><stats speed="9" attack="10" defense="17" damage="3"/></fig>
  <fig num="H001" name="Gloomwarden" rank="Unique" points="100" faction="Mystics" range="6" rarity="6"><stats speed="7" attack="10" defense="17" damage="3"/></fig>
  <fig num="H002" name="Brightmoor" rank="Unique" points="90" faction="Mystics" range="6" rarity="6"><stats speed="7" attack="10" defense="16" damage="3"/></fig>
  <fig num="I001" name="Quill" rank="Rookie" points="25" faction="X-Men" range="5" rarity="1"><stats speed="9" attack="8" defense="15" damage="1"/></fig>
  <fig num="I002" name="Tessellate" rank="Rookie" points="25" faction="X-Men" range="5" rarity="1"><stats speed="9" attack="8" defense="15" damage="1"/></fig>
  <fig num="I003" name="Marrow Queen" rank="Veteran" points="50" faction="X-Men" range="5" rarity="3">
    <stats speed="9" attack="8" defense="15" damage="1"/><stats speed="9" attack="8" defense="15" damage="1"/><stats speed="8" attack="8" defense="15" damage="1"/>
    <variant num="I003a" clicks="2" points="30"/>
  </fig>
  <fig num="Z001" name="Stray" rank="Rookie" points="10" faction="None" range="0" rarity="1"><stats speed="5" attack="5" defense="5" damage="1"/></fig>
</heroclix>
)";

// Swaps the fixture's figures and set descriptor for small ones, so that each set's totals can be
// added up by hand.
class Collectors : public ListsTest {
 protected:
  std::string Database() const override { return CollectorsDatabase; }
  // Cuts the "Special" element out of the built-in descriptor, from its opening to the end of the
  // next "/>", the + 2 covering those two characters. If the element is not found, erase throws
  // std::out_of_range, so the tests cannot quietly run with the wrong sets.
  std::string Descriptor() const override {
    std::string Text(GetResource("TVDATA"));
    const size_t At = Text.find("<expansion name=\"Special\"");
    Text.erase(At, Text.find("/>", At) + 2 - At);
    return Text;
  }
  void Own(const std::vector<std::pair<std::string, int>>& Counts) {
    for (const auto& [Num, N] : Counts) FGame->GetInventory().AddCount(Num, N);
  }
};

// The order is figures in the set, different figures owned, copies owned, and points of those
// copies.
TCompletionCounts Counts(int Figures, int Owned, long long Copies, long long Points) {
  return {Figures, Owned, Copies, Points};
}

// Infinity Challenge has 3 figures, of which I001 and I003 are owned: 2 copies, 25 + 50 = 75
// points. The owned I003a counts at the 50 points of I003, not at its own 30. Clobberin Time has 2
// x 30 + 45 + 60 = 165 points in 4 copies.
TEST_F(Collectors, CompletionPerSetAndRarity) {
  // I003a owned once: its actual figure, once, not a fourth figure of the set.
  Own({{"C001", 2}, {"C002", 1}, {"C003", 1}, {"I001", 1}, {"I003a", 1}, {"Z001", 3}});
  const TCollectionCompletion C = ComputeCompletion(*FGame, FGame->GetInventory());

  ASSERT_EQ(C.Sets.size(), 3u);  // the empty sets are left out
  EXPECT_EQ(C.Sets[0].Name, "Infinity Challenge");
  EXPECT_EQ(C.Sets[0].Counts, Counts(3, 2, 2, 75));
  // Rarities come in ascending order, and only those that occur in the set get an entry: 1 for
  // I001 and I002, 3 for I003.
  ASSERT_EQ(C.Sets[0].ByRarity.size(), 2u);
  EXPECT_EQ(C.Sets[0].ByRarity[0].Rarity, 1);
  EXPECT_EQ(C.Sets[0].ByRarity[0].Counts, Counts(2, 1, 1, 25));
  EXPECT_EQ(C.Sets[0].ByRarity[1].Rarity, 3);
  EXPECT_EQ(C.Sets[0].ByRarity[1].Counts, Counts(1, 1, 1, 50));

  EXPECT_EQ(C.Sets[1].Name, "Hypertime");
  EXPECT_EQ(C.Sets[1].Counts, Counts(2, 0, 0, 0));
  EXPECT_DOUBLE_EQ(C.Sets[1].Counts.Percent(), 0.0);

  EXPECT_EQ(C.Sets[2].Name, "Clobberin Time");
  EXPECT_EQ(C.Sets[2].Counts, Counts(3, 3, 4, 165));
  EXPECT_DOUBLE_EQ(C.Sets[2].Counts.Percent(), 100.0);
  EXPECT_EQ(C.Sets[2].ByRarity.size(), 3u);

  EXPECT_EQ(C.Total, Counts(8, 5, 6, 240));  // Z001 is in no set and in no total
  // This counts figures, not copies: Z001 is owned three times but adds 1.
  EXPECT_EQ(C.FiguresWithoutSet, 1);

  // The CSV puts owned before the number of figures, the reverse of TCompletionCounts, then the
  // percentage, copies and points. A set's own row leaves the rarity field empty. For the total, 5
  // of 8 is 62.5 percent.
  const std::string Csv = CompletionCsv(C);
  EXPECT_NE(Csv.find("\"Clobberin Time\",,3,3,100.0,4,165\r\n"), std::string::npos) << Csv;
  EXPECT_NE(Csv.find("\"Infinity Challenge\",3,1,1,100.0,1,50\r\n"), std::string::npos) << Csv;
  EXPECT_NE(Csv.find("\"Total\",,5,8,62.5,6,240\r\n"), std::string::npos) << Csv;
  EXPECT_NE(CompletionText(C).find("1 figures belong to no set"), std::string::npos);
}

// Set names match without regard to case or spaces. I001 is owned, and the virtual I003a stands
// for I003, so I002 is the only figure missing from the set.
TEST_F(Collectors, MissingFiguresOfASetAndTheirFilter) {
  Own({{"I001", 1}, {"I003a", 1}});
  const int Infinity = FindSetByName(*FGame, "infinity challenge");
  EXPECT_EQ(Infinity, FindSetByName(*FGame, "INFINITYCHALLENGE"));
  EXPECT_EQ(FindSetByName(*FGame, "No Such Set"), -1);
  EXPECT_EQ(MissingFigures(FGame->GetInventory(), Infinity), std::vector<std::string>{"I002"});

  TFigureListMap Map(FGame->GetMaster(), "masterlistview", false);
  // A leftover name mask that fits no figure would hide the missing ones too, so ShowMissingOfSet
  // has to clear it.
  Map.SetNameMask("zzz");
  ShowMissingOfSet(Map, Infinity);
  EXPECT_EQ(Map.GetNameMask(), "");
  std::string Rows;
  for (int R = 0; R < Map.Count(); ++R) Rows += Map.FigureAt(R)->GetNum() + " ";
  ASSERT_EQ(Map.Count(), 1) << Rows;
  EXPECT_EQ(Map.FigureAt(0)->GetNum(), "I002");
  // A figure the player adds to the inventory leaves the rows at once.
  FGame->GetInventory().AddCount("I002", 1);
  EXPECT_EQ(Map.Count(), 0);
  // The filter is stored and read back as any other, and clears as any other.
  {
    // The second map is built with the same name and picks up the filter the first one stored. It
    // is empty because I002 is owned at this point.
    TFigureListMap Again(FGame->GetMaster(), "masterlistview", false);
    EXPECT_TRUE(Again.GetMissingOnly());
    EXPECT_EQ(Again.Count(), 0);
  }
  // The filter follows the inventory both ways: giving the figure up brings its row back.
  FGame->GetInventory().RemoveCount("I002", 1);
  EXPECT_EQ(Map.Count(), 1);
  ClearMapFilters(Map);
  EXPECT_FALSE(Map.GetMissingOnly());
  EXPECT_GT(Map.Count(), 5);
}

// Ours wants C002 twice and H001 once, and offers I001 once and I002 three times.
class TradeMatching : public Collectors {
 protected:
  void SetUp() override {
    Collectors::SetUp();
    // In a trade list a positive count is a figure wanted and a negative one a figure offered, so
    // RemoveCount on an empty entry makes an offer.
    TFigListTrade& Trade = FGame->GetTrade();
    Trade.AddCount("C002", 2);
    Trade.AddCount("H001", 1);
    Trade.RemoveCount("I001", 1);
    Trade.RemoveCount("I002", 3);
  }
  static std::vector<std::pair<std::string, int>> Lines(const std::vector<TTradeMatchLine>& L) {
    std::vector<std::pair<std::string, int>> Out;
    for (const TTradeMatchLine& Line : L) Out.emplace_back(Line.Num, Line.Count);
    return Out;
  }
};

TEST_F(TradeMatching, BothWaysFromACsvOrAListFile) {
  // The same trades in both forms. The CSV also names figures by name and has a row "Nobody" that
  // the list file lacks, which is why the shared checks ask only for at least one unknown entry,
  // with Z999 first.
  const std::string Csv =
      "Figure;Count\nC002;-5\nGloomwarden;-1\nI002;2\nQuill;-1\nI001;+4\nI003a;-1\nZ999;-2\n"
      "Nobody;3\nC001;0\n";
  const std::string List =
      "<army><figure id=\"C002\" count=\"-5\"/><figure id=\"H001\" count=\"-1\"/>"
      "<figure id=\"I002\" count=\"2\"/><figure id=\"I001\" count=\"4\"/>"
      "<figure id=\"I003a\" count=\"-1\"/><figure id=\"Z999\" count=\"-2\"/></army>";
  for (const std::string& Bytes : {Csv, List}) {
    // Each match is the smaller of the two sides. They offer 5 C002 and we want 2, so 2; they want
    // 4 I001 and we offer 1, so 1; they want 2 I002 and we offer 3, so 2. I003a is offered but not
    // wanted here, so it appears in neither list.
    const TTradeMatch M = MatchTrades(ReadTheirTrades(Bytes, "theirs"), FGame->GetTrade());
    using TLines = std::vector<std::pair<std::string, int>>;
    // As many as they offer and we want; as many as they want and we offer.
    EXPECT_EQ(Lines(M.TheyOffer), (TLines{{"C002", 2}, {"H001", 1}}));
    EXPECT_EQ(Lines(M.TheyWant), (TLines{{"I001", 1}, {"I002", 2}}));
    EXPECT_EQ(TTradeMatch::Total(M.TheyOffer), 2 * 45 + 100);
    EXPECT_EQ(TTradeMatch::Total(M.TheyWant), 25 + 2 * 25);
    EXPECT_EQ(TTradeMatch::Copies(M.TheyWant), 3);
    ASSERT_GE(M.Unknown.size(), 1u);
    EXPECT_EQ(M.Unknown[0].Key, "Z999");
    // The unknown entry keeps its signed count, while the text turns -2 into "offered 2".
    EXPECT_EQ(M.Unknown[0].Count, -2);
    const std::string Text = TradeMatchText(M);
    EXPECT_NE(Text.find("Total: 3 figures, 190 points"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Z999 offered 2"), std::string::npos) << Text;
  }
  EXPECT_EQ(ReadTheirTrades(Csv, "theirs").Unknown.size(), 2u);  // Nobody too
}

TEST_F(TradeMatching, WhatIsNoTradeListIsToldSo) {
  // Covers another kind of markup, a list cut off in mid-element, a count that is no number,
  // binary data, a table without usable columns, and nothing at all. The binary string needs its
  // length of 16, since without it the text would end at the first zero byte, after 8.
  for (const std::string& Bytes :
       {std::string("<html><body>hi</body></html>"), std::string("<army><fig id=\"C001\""),
        std::string("<army><figure id=\"C001\" count=\"lots\"/></army>"),
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), std::string("a,b\nc,d\n"),
        std::string()}) {
    // The exception is caught by hand because its message is checked as well: it must carry the
    // name passed in, so that the user knows which file was refused.
    try {
      ReadTheirTrades(Bytes, "their.file");
      ADD_FAILURE() << "read: " << Bytes;
    } catch (const ETradeMatchError& Error) {
      EXPECT_NE(std::string(Error.what()).find("\"their.file\" is neither a list file"),
                std::string::npos);
    }
  }
}

TEST_F(Collectors, DailyBackupOncePerDayKeepingTheLast) {
  namespace fs = std::filesystem;
  auto Config = GetConfig();
  // With three archives kept, the five days below must lose their two oldest.
  Config->WriteInteger("backup", "keepdaily", 3);
  // The list and the saved settings must be on disk before the first backup, as they are the one
  // list and one settings file counted at the end.
  Write(Inventory("Main.xml"), "<army/>");
  Config->Save();
  using namespace std::chrono;
  // The date is passed in, so the test can step through days without depending on the clock. Day 2
  // is First + 1, which is 2 December.
  const sys_days First = sys_days(year(2026) / 12 / 1);
  std::string Archive = MakeDailyBackup(*FGame, *Config, "3.18", First);
  EXPECT_EQ(fs::path(Archive).filename(), "tavrolan-2026-12-01.zip");
  EXPECT_EQ(MakeDailyBackup(*FGame, *Config, "3.18", First), "");  // once a day
  for (int Day = 2; Day <= 5; ++Day)
    MakeDailyBackup(*FGame, *Config, "3.18", First + days(Day - 1));
  std::vector<std::string> Names;
  for (const auto& Entry : fs::directory_iterator(DailyBackupFolder(*FGame)))
    Names.push_back(Entry.path().filename().string());
  // Directory order is unspecified. With year, month and day at fixed width, sorting by name is
  // sorting by date, so back() below is the newest archive.
  std::sort(Names.begin(), Names.end());
  EXPECT_EQ(Names, (std::vector<std::string>{"tavrolan-2026-12-03.zip", "tavrolan-2026-12-04.zip",
                                             "tavrolan-2026-12-05.zip"}));
  // The lists and the settings, not the pictures.
  const TRestorePlan Plan = ReadBackup(Read(DailyBackupFolder(*FGame) + Names.back()), "daily",
                                       FFolder.Path.string(), ProgramBackupAreas(*FGame));
  EXPECT_EQ(Plan.Manifest.Counts.at("lists"), 1);
  EXPECT_EQ(Plan.Manifest.Counts.at("settings"), 1);
  EXPECT_EQ(Plan.Manifest.Counts.count("pictures"), 0u);
}

}  // namespace
