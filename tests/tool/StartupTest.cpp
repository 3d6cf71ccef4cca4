// The program folder as the tool leaves it: built as the program builds it at
// start-up, and with the settings saved at the end.
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "FigDbGenerator.h"
#include "ToolFixture.h"
#include "core/FileUtils.h"
#include "core/Resources.h"
#include "core/config.h"

namespace fs = std::filesystem;

TEST_F(ToolTest, NewSettingsGetThePanesClearedAndTheFirstArmyAndInventoryFiles) {
  EXPECT_EQ(ToolOut({"check"}), " Army is legal\n");
  EXPECT_EQ(ReadText(InFolder("Teams") / "myarmyxml.xml"), "<army/>\r\n");
  EXPECT_EQ(ReadText(InFolder("HCInventories") / "myinventoryxml.xml"), "<army/>\r\n");
  {
    TModelGame Model(FFolder);
    IConfig& Config = Model.Config();
    for (const char* Section :
         {"masterlistview", "inventorylistview", "armylistview", "tradelistview"}) {
      EXPECT_EQ(Config.ReadString(Section, "showvirtual"), "-1") << Section;
      EXPECT_EQ(Config.ReadString(Section, "group"), "0") << Section;
    }
    // The inventory pane counts only what is owned; the master pane does not filter.
    EXPECT_EQ(Config.ReadString("inventorylistview", "countenabled"), "-1");
    EXPECT_EQ(Config.ReadString("inventorylistview", "countcomparator"), ">");
    EXPECT_EQ(Config.ReadString("masterlistview", "countenabled"), "0");
  }

  // Once the settings exist, what the user chose stays.
  EditSettings([](IConfig& Config) {
    Config.WriteString("masterlistview", "showvirtual", "0");
    Config.SetStatMode(0);
  });
  EXPECT_EQ(ToolOut({"check"}), " Army is legal\n");
  TModelGame Model(FFolder);
  EXPECT_EQ(Model.Config().ReadString("masterlistview", "showvirtual"), "0");
  // The settings are saved at the end, with the statistics mode at best click.
  EXPECT_EQ(Model.Config().ReadString("main", "stattype"), "1");
}

TEST_F(ToolTest, AnOlderFigureDatabaseIsReplacedAndANewerOneKept) {
  std::string Newer = ToolDatabase;
  Newer.replace(Newer.find("318"), 3, "400");
  WriteText(InFolder("hcfigdata.xml"), Newer);
  EXPECT_EQ(ToolOut({"check"}), " Army is legal\n");
  EXPECT_EQ(ReadText(InFolder("hcfigdata.xml")), Newer);

  // The replaced file is kept beside it, and the player is told where.
  const std::string Older = "<heroclix ver=\"317\">\r\n</heroclix>\r\n";
  WriteText(InFolder("hcfigdata.xml"), Older);
  TToolResult Result = Tool({"check"});
  EXPECT_EQ(Result.Exit, 0);
  EXPECT_EQ(Result.Out, " Army is legal\n");
  EXPECT_NE(Result.Err.find(InFolder("hcfigdata.damaged-1.xml").string()), std::string::npos)
      << Result.Err;
  EXPECT_EQ(ReadText(InFolder("hcfigdata.xml")), std::string(GetResource("HRCLXML")));
  EXPECT_EQ(ReadText(InFolder("hcfigdata.damaged-1.xml")), Older);
}

// A generated database of 50,000 figures is about 37 MB: more than the reader
// once took. Every figure must come back in the master report.
TEST_F(ToolTest, ABigFigureDatabaseIsReadWhole) {
  TFigDbOptions Options;
  Options.FigureCount = 50'000;
  Options.Seed = 7;
  const std::string Database = GenerateFigureDatabase(Options);
  WriteText(InFolder("hcfigdata.xml"), Database);
  std::set<std::string> Written;
  const std::string FigStart = "<fig num=\"";
  for (size_t At = Database.find(FigStart); At != std::string::npos;
       At = Database.find(FigStart, At + 1)) {
    const size_t From = At + FigStart.size();
    Written.insert(Database.substr(From, Database.find('"', From) - From));
  }
  ASSERT_EQ(Written.size(), 50'000u);

  TToolResult Result = Tool({"report", "master", "--format", "csv", "--output", "-"});
  EXPECT_EQ(Result.Exit, 0);
  EXPECT_EQ(Result.Err, "");
  // Every figure row starts with its quoted number; the header row says "Number".
  std::set<std::string> Listed;
  std::istringstream Lines(Result.Out);
  for (std::string Line; std::getline(Lines, Line);)
    if (Line.size() > 1 && Line[0] == '"' && Line.rfind("\"Number\"", 0) != 0)
      Listed.insert(Line.substr(1, Line.find('"', 1) - 1));
  EXPECT_EQ(Listed.size(), 50'000u);
  EXPECT_TRUE(Listed == Written);
}

TEST_F(ToolTest, ADamagedListIsToldOnStandardErrorAndKeptAsideBeforeItIsSavedOver) {
  SetCurrentLists("Torn", "", "");
  WriteInventory("Torn", "<army><figure count=\"2\" id=\"I001\"");
  TToolResult Result = Tool({"count", "inventory", "I002", "1"});
  EXPECT_EQ(Result.Exit, 0);
  EXPECT_NE(Result.Err.find("tavrolan-tool: The list file"), std::string::npos) << Result.Err;
  EXPECT_NE(Result.Err.find("Torn.damaged-1.bak"), std::string::npos) << Result.Err;
  EXPECT_EQ(ReadText(InFolder("HCInventories") / "Torn.damaged-1.bak"),
            "<army><figure count=\"2\" id=\"I001\"");
  EXPECT_EQ(ReadText(InFolder("HCInventories") / "Torn.xml"), ListText({{"I002", 1}}));
}
