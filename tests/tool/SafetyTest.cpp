// A player's lists survive damaged files, failed writes, parallel commands and
// strange names: every case here lost data once.
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

#include "SafetyFixture.h"
#include "core/FileUtils.h"
#include "core/FolderLock.h"
#include "core/config.h"
#include "lists/FigureListDef.h"

namespace fs = std::filesystem;

namespace {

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

// The message names the folder; a holder keeps the folder also when its lock file is
// deleted under it.
TEST_F(SafetyTest, AFolderHeldByAnotherTavrolanFailsAfterTheWait) {
  const TFolderLock Held(FFolder.string(), std::chrono::milliseconds(0));
  const auto Before = Files();
  for (const bool Deleted : {false, true}) {
    if (Deleted) fs::remove(InFolder(TFolderLock::FileName));
    TToolResult Result = Tool({"--wait", "1", "count", "inventory", "I001", "1"});
    EXPECT_EQ(Result.Exit, 1);
    EXPECT_EQ(Result.Err, "tavrolan-tool: The program folder \"" + FFolder.string() +
                              "\" is in use by another Tavrolan\n");
    EXPECT_EQ(Files(), Before);
  }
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

namespace {

// What every failed write must leave: the file's old bytes, no temporary
// file beside it, the settings as they were, a message naming the file.
void ExpectNothingWritten(const TToolResult& Result, const fs::path& File, const std::string& Old,
                          const std::string& SettingsBefore, const std::string& SettingsNow) {
  EXPECT_EQ(Result.Exit, 1) << Result.Err;
  EXPECT_NE(Result.Err.find(File.string()), std::string::npos) << Result.Err;
  EXPECT_EQ(ReadText(File), Old);
  for (const auto& Entry : fs::directory_iterator(File.parent_path()))
    EXPECT_EQ(Entry.path().filename().string().find(".tmp-"), std::string::npos) << Entry.path();
  EXPECT_EQ(SettingsNow, SettingsBefore);
}

// 12. A damaged list is read as far as it goes, named, and kept whole under a
// new name before the first save over it; no other file changes.
TEST_F(SafetyTest, ADamagedListIsKeptWholeAndNothingElseChanges) {
  std::string Garbage = "<army>\r\n";
  for (int I = 0; I < 300; ++I) Garbage += static_cast<char>((I * 73 + 11) % 256);
  const struct {
    const char* Kind;
    fs::path File;
    std::string Text;
    const char* Num;
  } Cases[] = {
      {"inventory", InventoryFile(), FInventory.substr(0, FInventory.size() / 2), "I002"},
      {"army", InFolder("Teams") / "Saturday Strike.xml", Garbage, "C001"},
      {"trade", InFolder("HCTrades") / "Swaps.xml", FTrade.substr(0, FTrade.size() - 9), "H001"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Kind);
    WriteText(Case.File, Case.Text);
    auto Before = Files();
    TToolResult Result = Tool({"count", Case.Kind, Case.Num, "1"});
    EXPECT_EQ(Result.Exit, 0) << Result.Err;
    fs::path Kept = Case.File;
    Kept.replace_extension(".damaged-1.bak");
    EXPECT_EQ(ReadText(Kept), Case.Text);
    EXPECT_NE(Result.Err.find(Case.File.string()), std::string::npos) << Result.Err;
    EXPECT_NE(Result.Err.find(Kept.string()), std::string::npos) << Result.Err;
    // The list itself and the kept copy are all that changed.
    auto After = Files();
    std::erase_if(Before, [&](const auto& F) { return F.first == Case.File.string(); });
    std::erase_if(After, [&](const auto& F) {
      return F.first == Case.File.string() || F.first == Kept.string();
    });
    EXPECT_EQ(After, Before);
    EXPECT_NE(ReadText(Case.File).find(std::string("id=\"") + Case.Num + "\""), std::string::npos);
  }
}

// 13. A settings file cut in half is kept whole and fresh settings start
// (with a first inventory and army of their own); no list changes.
TEST_F(SafetyTest, ASettingsFileCutInHalfIsKeptAndNoListChanges) {
  const std::string Half = FSettings.substr(0, FSettings.size() / 2);
  WriteText(InFolder("hcconfig.xml"), Half);
  auto Before = Files();
  TToolResult Result = Tool({"check"});
  EXPECT_EQ(Result.Exit, 0) << Result.Err;
  EXPECT_EQ(ReadText(InFolder("hcconfig.damaged-1.xml")), Half);
  EXPECT_NE(Result.Err.find("hcconfig.damaged-1.xml"), std::string::npos) << Result.Err;
  const auto After = Files();
  std::erase_if(Before, [&](const auto& F) { return F.first == InFolder("hcconfig.xml"); });
  for (const auto& File : Before)
    EXPECT_NE(std::find(After.begin(), After.end(), File), After.end()) << File.first;
}

// 14. A figure database with one broken figure, or one that cannot be read at
// all, stops every command with its name before anything is written.
TEST_F(SafetyTest, ABrokenFigureOrAnUnreadableDatabaseWritesNothing) {
  const fs::path Database = InFolder("hcfigdata.xml");
  std::string Orphan = ToolDatabase;  // a sculpt that names no figure
  const std::string Sculpt = "sculpt=\"C001\"";
  Orphan.replace(Orphan.find(Sculpt), Sculpt.size(), "sculpt=\"Q404\"");
  std::string Torn = ToolDatabase;  // a figure whose element never closes
  Torn.erase(Torn.find("  </fig>\n  <fig num=\"H001\""), 9);
  std::string Garbage = "<heroclix ver=\"318\">\r\n";
  for (int I = 0; I < 500; ++I) Garbage += static_cast<char>((I * 37 + 5) % 256);
  for (const std::string& Text : {Orphan, Torn, Garbage}) {
    WriteText(Database, Text);
    const auto Before = Files();
    TToolResult Result = Tool({"count", "inventory", "I001", "1"});
    EXPECT_EQ(Result.Exit, 1);
    EXPECT_NE(Result.Err.find("The figure database \"" + Database.string()), std::string::npos)
        << Result.Err;
    EXPECT_EQ(Files(), Before);
  }

  // Not a file at all.
  fs::remove(Database);
  fs::create_directory(Database);
  const auto Before = Files();
  TToolResult Result = Tool({"count", "inventory", "I001", "1"});
  EXPECT_EQ(Result.Exit, 1);
  EXPECT_NE(Result.Err.find(Database.string()), std::string::npos) << Result.Err;
  EXPECT_EQ(Files(), Before);
}

// 15. A list folder that cannot be written: the save fails with the file's
// name, and the list file, the settings and the other lists stay as they were.
TEST_F(SafetyTest, AListFolderThatCannotBeWrittenChangesNothing) {
  const fs::path Teams = InFolder("Teams");
  const fs::path File = Teams / "Saturday Strike.xml";
  TScopedTmpfs Small(Teams, "1m");
  if (::geteuid() == 0) {
    // Permissions do not stop the superuser: a read-only file system does.
    if (!Small.Mounted()) GTEST_SKIP() << Small.Why;
    Small.MakeReadOnly();
  } else {
    fs::permissions(Teams, fs::perms::owner_write, fs::perm_options::remove);
  }
  const auto Before = Files();
  TToolResult Result = Tool({"count", "army", "C001", "1"});
  if (::geteuid() != 0) fs::permissions(Teams, fs::perms::owner_write, fs::perm_options::add);
  ExpectNothingWritten(Result, File, FArmy, FSettings, ReadText(InFolder("hcconfig.xml")));
  EXPECT_EQ(Files(), Before);
}

// 16. A full disk: the save stops half way, the old file stays whole and no
// half-written temporary file is left.
TEST_F(SafetyTest, AFullDiskLeavesTheOldFileWhole) {
  TScopedTmpfs Small(InFolder("HCInventories"), "64k");
  if (!Small.Mounted()) GTEST_SKIP() << Small.Why;
  Small.Fill();
  TToolResult Result = Tool({"count", "inventory", "I001", "1"});
  ExpectNothingWritten(Result, InventoryFile(), FInventory, FSettings,
                       ReadText(InFolder("hcconfig.xml")));
  EXPECT_NE(Result.Err.find(std::strerror(ENOSPC)), std::string::npos) << Result.Err;
}

// 17. The same where no file system can be mounted: a write error injected
// into every save of the program's files. Each save fails naming its file and
// keeps the old bytes; the changes stay in memory and a later save keeps them.
TEST_F(SafetyTest, AnInjectedWriteErrorLosesNothing) {
  TModelGame Model(FFolder);
  for (const char* Kind : {"inventory", "army", "trade"}) {
    SCOPED_TRACE(Kind);
    TFigList& List = Model.List(Kind);
    const std::string File = List.GetFileName();
    const std::string Old = ReadText(File);
    List.AddCount("I002", 1);
    SetWriteFailureForTests([&](const std::string& Name) { return Name == File; });
    try {
      List.Save();
      ADD_FAILURE() << "the save did not fail";
    } catch (const EFileError& Error) {
      EXPECT_NE(std::string(Error.what()).find(File), std::string::npos) << Error.what();
    }
    SetWriteFailureForTests({});
    EXPECT_EQ(ReadText(File), Old);
    EXPECT_TRUE(List.IsModified());
    List.Save();
    EXPECT_NE(ReadText(File).find("id=\"I002\""), std::string::npos);
  }
  Model.Config().SetLastTrade("Elsewhere");
  const std::string Config = InFolder("hcconfig.xml").string();
  SetWriteFailureForTests([&](const std::string& Name) { return Name == Config; });
  EXPECT_THROW(Model.Config().Save(), EFileError);
  SetWriteFailureForTests({});
  EXPECT_EQ(ReadText(Config), FSettings);
  Model.Config().Save();
  EXPECT_NE(ReadText(Config).find("Elsewhere"), std::string::npos);
}

}  // namespace
