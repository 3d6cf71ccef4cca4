// The program folder as the tool leaves it: built as the program builds it at
// start-up, and with the settings saved at the end.
#include <filesystem>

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
    TModelGame Model(Folder);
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
  TModelGame Model(Folder);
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
