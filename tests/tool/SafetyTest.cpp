// A player's lists survive damaged files, failed writes, parallel commands and
// strange names: every case here lost data once.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <vector>

#include "ToolFixture.h"
#include "core/FolderLock.h"

namespace fs = std::filesystem;

namespace {

class SafetyTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    WriteInventory("Main Collection", FInventory);
    WriteArmy("Saturday Strike", FArmy);
    WriteTrade("Swaps", FTrade);
    SetCurrentLists("Main Collection", "Saturday Strike", "Swaps");
    ToolOut({"check"});  // settles the settings file as the tool writes it
    FSettings = ReadText(InFolder("hcconfig.xml"));
  }

  // Every list file and the settings, by path, to see that nothing changed.
  std::vector<std::pair<std::string, std::string>> Files() const {
    std::vector<std::pair<std::string, std::string>> All;
    for (const auto& Entry : fs::recursive_directory_iterator(FFolder))
      if (Entry.is_regular_file() && Entry.path().filename() != "tavrolan.lock")
        All.emplace_back(Entry.path().string(), ReadText(Entry.path()));
    std::sort(All.begin(), All.end());
    return All;
  }

  fs::path InventoryFile() const { return InFolder("HCInventories") / "Main Collection.xml"; }

  const std::string FInventory = ListText({{"C001", 2}, {"H001", 1}, {"I001", 3}, {"I002", 1}});
  const std::string FArmy = ListText({{"C001", 1}, {"I001", 1}}, " pointlimit=\"100\"");
  const std::string FTrade = ListText({{"H002", -1}});
  std::string FSettings;
};

size_t Occurrences(const std::string& Text, const std::string& Part) {
  size_t N = 0;
  for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1)) ++N;
  return N;
}

// 1. A figure database that cannot be read, or holds no figures, stops every
// command before any list or the settings is written.
TEST_F(SafetyTest, AnUnreadableDatabaseStopsEveryCommandAndWritesNothing) {
  const std::string Whole = ToolDatabase;
  const std::vector<std::string> Databases = {
      Whole.substr(0, Whole.size() / 2),
      Whole.substr(0, Whole.size() / 2) + std::string(1, '\0') + Whole.substr(Whole.size() / 2),
      "<heroclix ver=\"318\">\r\n</heroclix>\r\n",
  };
  const std::vector<std::vector<std::string>> Commands = {{"check"},
                                                          {"open", "inventory", "Main Collection"},
                                                          {"concurrent", "Saturday Strike"},
                                                          {"count", "trade", "H002", "1"},
                                                          {"report", "inventory", "--output", "-"}};
  for (const std::string& Database : Databases) {
    WriteText(InFolder("hcfigdata.xml"), Database);
    const auto Before = Files();
    for (const auto& Command : Commands) {
      TToolResult Result = Tool(Command);
      EXPECT_EQ(Result.Exit, 1) << Command[0];
      EXPECT_EQ(Result.Out, "") << Command[0];
      EXPECT_NE(Result.Err.find("The figure database \"" + InFolder("hcfigdata.xml").string()),
                std::string::npos)
          << Result.Err;
    }
    EXPECT_EQ(Files(), Before);
  }
}

// 2. A stray closing tag, or a self-closed root, ends the document early: the
// file is kept aside before the first save over it, and the player told.
TEST_F(SafetyTest, ContentAfterTheRootsEndKeepsTheFileAside) {
  std::string Stray = FInventory, SelfClosed = FInventory;
  Stray.insert(Stray.find("  <figure count=\"3\""), "</x>\r\n");
  SelfClosed.replace(0, 6, "<army/>");
  for (const std::string& Text : {Stray, SelfClosed}) {
    WriteText(InventoryFile(), Text);
    TToolResult Result = Tool({"count", "inventory", "I002", "1"});
    EXPECT_EQ(Result.Exit, 0) << Result.Err;
    const fs::path Kept = InFolder("HCInventories") / "Main Collection.damaged-1.bak";
    EXPECT_EQ(ReadText(Kept), Text);
    EXPECT_NE(Result.Err.find(Kept.string()), std::string::npos) << Result.Err;
    fs::remove(Kept);
  }

  std::string Config = FSettings;
  Config.insert(Config.find("<lastarmy>"), "</oops>\r\n");
  WriteText(InFolder("hcconfig.xml"), Config);
  TToolResult Result = Tool({"check"});
  EXPECT_EQ(Result.Exit, 0);
  EXPECT_EQ(ReadText(InFolder("hcconfig.damaged-1.xml")), Config);
  EXPECT_NE(Result.Err.find("hcconfig.damaged-1.xml"), std::string::npos) << Result.Err;
}

// 3 is in test_startup.cpp (AnOlderFigureDatabaseIsReplacedAndANewerOneKept).

// 4. Counts of figures the database does not know survive every save.
TEST_F(SafetyTest, CountsOfUnknownFiguresSurviveSaves) {
  const std::string Unknown = "  <figure count=\"5\" id=\"Z999\"/>\r\n";
  std::string Text = FInventory;
  Text.insert(Text.find("  <figure"), Unknown);
  WriteText(InventoryFile(), Text);
  std::string ArmyText = FArmy;
  ArmyText.insert(ArmyText.find("</army>"), Unknown);
  WriteArmy("Saturday Strike", ArmyText);
  WriteArmy("Sunday", ListText({{"H001", 1}}));

  EXPECT_EQ(Tool({"count", "inventory", "I001", "1"}).Exit, 0);
  std::string Expected = FInventory;
  Expected.replace(Expected.find("count=\"3\""), 9, "count=\"4\"");
  Expected.insert(Expected.find("</army>"), Unknown);
  EXPECT_EQ(ReadText(InventoryFile()), Expected);
  EXPECT_EQ(Tool({"concurrent", "Sunday"}).Exit, 0);
  EXPECT_EQ(ReadText(InFolder("Teams") / "Saturday Strike.xml"), ArmyText);
}

// 5. The concurrent armies read the saved armies and write none of them.
TEST_F(SafetyTest, ConcurrentArmiesWriteNoArmyAndChangeNoSettings) {
  WriteArmy("Sunday", "<army><figure count='1' id='H001'/></army>");
  WriteArmy("Monday", ListText({{"I002", 1}}, " pointlimit=\"200\""));
  const auto Before = Files();
  TToolResult Result = Tool({"concurrent", "Sunday"});
  EXPECT_EQ(Result.Exit, 0) << Result.Err;
  EXPECT_EQ(Result.Out, "available Monday\navailable Saturday Strike\n");
  EXPECT_EQ(Files(), Before);
}

// 6. Parallel commands wait their turn: no update is lost.
TEST_F(SafetyTest, ParallelCommandsLoseNoUpdate) {
  constexpr int Runs = 12;
  std::vector<std::future<TToolResult>> Results;
  for (int I = 0; I < Runs; ++I)
    Results.push_back(std::async(std::launch::async, [this] {
      return Tool({"count", "inventory", "I001", "1"});
    }));
  for (auto& Result : Results) EXPECT_EQ(Result.get().Exit, 0);
  EXPECT_NE(
      ReadText(InventoryFile()).find("count=\"" + std::to_string(3 + Runs) + "\" id=\"I001\""),
      std::string::npos)
      << ReadText(InventoryFile());
}

TEST_F(SafetyTest, AFolderHeldByAnotherTavrolanFailsAfterTheWait) {
  const TFolderLock Held(FFolder.string(), std::chrono::milliseconds(0));
  const auto Before = Files();
  TToolResult Result = Tool({"--wait", "1", "count", "inventory", "I001", "1"});
  EXPECT_EQ(Result.Exit, 1);
  EXPECT_EQ(Result.Err, "tavrolan-tool: The program folder is in use by another Tavrolan\n");
  EXPECT_EQ(Files(), Before);
}

// 7. Counts near the integer limits are damage, never a wrapped sum.
TEST_F(SafetyTest, CountsBeyondAMillionAreDamageNotOverflow) {
  const std::string Huge = ListText({{"I001", 2147483647}, {"X001", 1}});
  WriteText(InventoryFile(), Huge);
  WriteArmy("Saturday Strike", ListText({{"C001", 40000000}}));
  for (const auto& Command : std::vector<std::vector<std::string>>{
           {"check"}, {"report", "inventory", "--format", "txt", "--output", "-"}}) {
    TToolResult Result = Tool(Command);
    EXPECT_EQ(Result.Exit, 0) << Result.Err;
    EXPECT_EQ(Result.Out.find("-2147"), std::string::npos) << Result.Out;
    EXPECT_NE(Result.Err.find(InventoryFile().string()), std::string::npos) << Result.Err;
    EXPECT_NE(Result.Err.find("out of range"), std::string::npos) << Result.Err;
  }
  EXPECT_EQ(Tool({"count", "inventory", "X001", "1"}).Exit, 0);
  EXPECT_EQ(ReadText(InFolder("HCInventories") / "Main Collection.damaged-1.bak"), Huge);
}

// 8. A failed command leaves the settings as they were, and its message names the file.
TEST_F(SafetyTest, AFailedCommandLeavesTheSettingsAsTheyWere) {
  // A folder where the new list's file would go: the save fails.
  fs::create_directories(InFolder("HCInventories") / "Brand New.xml");
  TToolResult Result = Tool({"open", "inventory", "Brand New"});
  EXPECT_EQ(Result.Exit, 1);
  EXPECT_NE(Result.Err.find("Brand New.xml"), std::string::npos) << Result.Err;
  EXPECT_EQ(ReadText(InFolder("hcconfig.xml")), FSettings);

  WriteArmy("Broken", "<army><figure count=\"x\" id=\"I001\"/></army>");
  Result = Tool({"open", "army", "Broken"});
  EXPECT_EQ(Result.Exit, 1);
  EXPECT_NE(Result.Err.find((InFolder("Teams") / "Broken.xml").string()), std::string::npos)
      << Result.Err;
  EXPECT_NE(Result.Err.find("'x' is not a valid integer value"), std::string::npos);
  EXPECT_EQ(ReadText(InFolder("hcconfig.xml")), FSettings);

  Result = Tool({"concurrent", "Saturday Strike"});
  EXPECT_EQ(Result.Exit, 0);
  EXPECT_NE(Result.Err.find((InFolder("Teams") / "Broken.xml").string()), std::string::npos)
      << Result.Err;
  EXPECT_NE(ReadText(InFolder("hcconfig.xml")).find("<lastarmy>Saturday Strike</lastarmy>"),
            std::string::npos);
}

// 9. Read-only commands name a damaged list once, on standard error.
TEST_F(SafetyTest, ReadOnlyCommandsNameADamagedListOnce) {
  WriteText(InventoryFile(), "<army><figure count=\"3\" id=\"I001\"");
  for (const auto& Command :
       std::vector<std::vector<std::string>>{{"check"}, {"report", "inventory", "--output", "-"}}) {
    TToolResult Result = Tool(Command);
    EXPECT_EQ(Result.Exit, 0);
    EXPECT_EQ(Occurrences(Result.Err, InventoryFile().string()), 1u) << Result.Err;
  }
  WriteArmy("Saturday Strike", "garbage");
  TToolResult Result = Tool({"concurrent", "Saturday Strike"});
  EXPECT_EQ(Occurrences(Result.Err, (InFolder("Teams") / "Saturday Strike.xml").string()), 1u)
      << Result.Err;
}

// 10. A name with a control character is refused before anything is touched.
TEST_F(SafetyTest, ANameWithALineBreakIsRefused) {
  const auto Before = Files();
  for (const std::string& Name : {std::string("Club\nNight"), std::string("Tab\tName")}) {
    TToolResult Result = Tool({"open", "army", Name});
    EXPECT_EQ(Result.Exit, 2);
    EXPECT_NE(Result.Err.find("control character"), std::string::npos) << Result.Err;
  }
  EXPECT_EQ(Files(), Before);
}

// 11. A save killed before its rename leaves a temporary file; the next save
// into that folder removes it.
TEST_F(SafetyTest, StaleTemporaryFilesAreRemovedAtTheNextSave) {
  const fs::path Stale = InFolder("HCInventories") / "Main Collection.xml.tmp-999999999";
  const fs::path StaleSettings = InFolder("hcconfig.xml.tmp-999999999");
  WriteText(Stale, "half");
  WriteText(StaleSettings, "half");
  EXPECT_EQ(Tool({"count", "inventory", "I001", "1"}).Exit, 0);
  EXPECT_FALSE(fs::exists(Stale));
  EXPECT_FALSE(fs::exists(StaleSettings));
}

}  // namespace
