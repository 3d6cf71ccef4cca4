// add-figures and remove-figure: figures the database lacks, from a spreadsheet.
#include <filesystem>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"

namespace {

// Twenty figures of a set that came out after the database: Z001 to Z020.
std::vector<std::string> SetRows() {
  std::vector<std::string> Rows;
  for (int N = 1; N <= 20; ++N) {
    char Num[8];
    std::snprintf(Num, sizeof Num, "Z%03d", N);
    // Points are 20 + N, so Z007 costs 27. Only Z003 gets a site code; in the other rows that
    // field is empty. Each dial column has three clicks, parted by slashes.
    Rows.push_back(std::string(Num) + ",Driftling " + std::to_string(N) + ",Special,Rookie," +
                   std::to_string(20 + N) + ",X-Men,5,1," + (N == 3 ? "zz903" : "") +
                   ",9/8/8,10/9/9,17/16/16,2/2/1,Flight;Toughness//");
  }
  return Rows;
}

// The header is row 1 of the text, so Rows[I] is reported as row I + 2: Rows[4] is named as Row 6.
std::string Csv(const std::vector<std::string>& Rows) {
  std::string Text =
      "Number,Name,Set,Rank,Points,Faction,Range,Targets,vexholmscode,Speed,Attack,Defense,"
      "Damage,Abilities\n";
  for (const std::string& Row : Rows) Text += Row + "\n";
  return Text;
}

TEST_F(ToolTest, AddFiguresRefusesAFileWithFaultyRowsAsAWhole) {
  std::vector<std::string> Rows = SetRows();
  // Three different faults in one file, all expected from a single run: Attack one click short of
  // Speed, Points that are no number, and a number that Rows[1] already uses.
  Rows[4] = "Z005,Driftling 5,Special,Rookie,25,X-Men,5,1,,9/8/8,10/9,17/16/16,2/2/1,";
  Rows[9] = "Z010,Driftling 10,Special,Rookie,abc,X-Men,5,1,,9/8/8,10/9/9,17/16/16,2/2/1,";
  Rows[14] = "Z002,Driftling 15,Special,Rookie,35,X-Men,5,1,,9/8/8,10/9/9,17/16/16,2/2/1,";
  WriteText(FWorkDir / "set.csv", Csv(Rows));
  const TToolResult Refused = Tool({"add-figures", "set.csv"});
  EXPECT_EQ(Refused.Exit, 1);
  EXPECT_NE(Refused.Err.find("Row 6: the dial has 3 Speed clicks but 2 Attack clicks"),
            std::string::npos)
      << Refused.Err;
  EXPECT_NE(Refused.Err.find("Row 11: Points \"abc\" is not a whole number"), std::string::npos);
  EXPECT_NE(Refused.Err.find("Row 16: number Z002 stands on an earlier row too"),
            std::string::npos);
  // The other seventeen rows have no planted fault, yet not even they may be written.
  EXPECT_FALSE(std::filesystem::exists(FFolder / "hcmyfigs.xml"));

  // Z numbers cannot clash with the database, so this row borrows C001, which is in it.
  WriteText(FWorkDir / "clash.csv", Csv({"C001,Impostor,,Rookie,10,,0,0,,8,9,16,2,"}));
  const TToolResult Clash = Tool({"add-figures", "clash.csv"});
  EXPECT_EQ(Clash.Exit, 1);
  EXPECT_NE(Clash.Err.find("Row 2: number C001 is in the figure database already"),
            std::string::npos);
}

TEST_F(ToolTest, AddedFiguresAreFiguresLikeAnyAndOutliveANewDatabase) {
  WriteText(FWorkDir / "set.csv", Csv(SetRows()));
  EXPECT_EQ(ToolOut({"add-figures", "set.csv"}), "Added 20 figures to hcmyfigs.xml\n");
  {
    // The model lives only in this block; the later checks build new ones, which have to load the
    // folder again.
    TModelGame Model(FFolder);
    const IFigurePtr Figure = Model.Game().GetMaster().GetFigure("Z007");
    ASSERT_TRUE(Figure);
    // The title is the rank followed by the name.
    EXPECT_EQ(Figure->GetTitle(), "Rookie Driftling 7");
    EXPECT_EQ(Figure->GetPoints(), 27);
    EXPECT_EQ(Figure->GetClickCount(), 3);
    EXPECT_TRUE(Figure->IsPlayerAdded());
  }
  ToolOut({"count", "inventory", "Z007", "2"});
  ToolOut({"count", "inventory", "Z003", "1"});
  ToolOut({"count", "inventory", "Z004", "1"});
  // Only a figure that carries a site code goes to the site.
  const std::string Import = ToolOut({"import-file", "--output", "-"});
  // The line holds the site code and the count, not the figure's number.
  EXPECT_NE(Import.find("zz903,1"), std::string::npos) << Import;
  // Z004 is counted too but has no code. Searching for its digits alone also catches the number
  // written without its letter.
  EXPECT_EQ(Import.find("004"), std::string::npos) << Import;

  // A new database replaces the database, never the player's figures.
  WriteText(FFolder / "hcfigdata.xml", ToolDatabase);
  {
    TModelGame Model(FFolder);
    EXPECT_TRUE(Model.Game().GetMaster().GetFigure("Z020"));
    // The count was saved before the database was replaced.
    EXPECT_EQ(Model.List("inventory").CountOf("Z007"), 2);
  }

  EXPECT_EQ(ToolOut({"remove-figure", "Z007"}),
            "Removed Z007 from hcmyfigs.xml; the lists keep its counts\n");
  // C001 belongs to the database, not to the player's figures, so it cannot be removed.
  EXPECT_EQ(Tool({"remove-figure", "C001"}).Exit, 1);
  TModelGame Model(FFolder);
  EXPECT_FALSE(Model.Game().GetMaster().GetFigure("Z007"));
  EXPECT_TRUE(Model.Game().GetMaster().GetFigure("Z008"));
  // The figure is gone but its count stays in the list.
  EXPECT_EQ(Model.List("inventory").CountOf("Z007"), 2);
}

}  // namespace
