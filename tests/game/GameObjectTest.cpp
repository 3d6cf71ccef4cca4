#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/FileUtils.h"
#include "game/GameListsIntf.h"

namespace {

namespace fs = std::filesystem;

using GameObject = GameTest;

TEST_F(GameObject, FixedAnswersFoldersAndConstants) {
  EXPECT_EQ(FGame->GetTitle(), "Tavrolan: HeroClix");
  EXPECT_EQ(FGame->GetGameCode(), "HC");
  EXPECT_EQ(FGame->GetConfigFileName(), "hcconfig.xml");
  EXPECT_EQ(FGame->GetStartFigureNum(), "I150");
  EXPECT_TRUE(FGame->HasArchEnemies());
  EXPECT_TRUE(FGame->HasVirtualFigures());
  EXPECT_FALSE(FGame->UsesLevels());
  EXPECT_FALSE(FGame->IsAbilityDotted(saFlight));
  EXPECT_FALSE(FGame->GetAbilityFlag(saFlight));
  EXPECT_TRUE(FGame->IsFactionListed(3));
  EXPECT_EQ(FGame->GetDefaultHighlightMode(), 1);
  // With no handler installed the answer is 0; afterwards the handler's own result is passed back.
  EXPECT_EQ(FGame->ShowAbout(), 0);
  FGame->SetShowAboutHandler([] { return 42; });
  EXPECT_EQ(FGame->ShowAbout(), 42);

  // Joining an empty component makes std::filesystem add a trailing separator, so each expected
  // folder string ends in one and a file name can be appended directly.
  const std::string Root = (FFolder.Path / "").string();
  EXPECT_EQ(FGame->GetProgramFolder(), Root);
  EXPECT_EQ(FGame->GetArmyFolder(), (FFolder.Path / "Teams" / "").string());
  EXPECT_EQ(FGame->GetInventoryFolder(), (FFolder.Path / "HCInventories" / "").string());
  EXPECT_EQ(FGame->GetTradeFolder(), (FFolder.Path / "HCTrades" / "").string());
  // The test creates none of these folders itself, so they must exist by the time their getters
  // have been called.
  for (const char* Sub : {"Teams", "HCInventories", "HCTrades"})
    EXPECT_TRUE(fs::is_directory(FFolder.Path / Sub)) << Sub;
  EXPECT_EQ(FGame->GetMasterFileName(), "hcfigdata.xml");
  EXPECT_EQ(FGame->GetMasterFilePath(), (FFolder.Path / "hcfigdata.xml").string());
  EXPECT_EQ(FGame->GetScreenSaverName(), "hcsaver.scr");
  EXPECT_EQ(FGame->GetPicturesFolder(), "hcpics\\");
  EXPECT_FALSE(FGame->GetVexholmsName().empty());
  EXPECT_EQ(FGame->GetVictory1Text(), "Surviving<br/>Points");
  EXPECT_EQ(FGame->GetVictory2Text(), "Destroyed<br/>Points");
  EXPECT_EQ(FGame->GetVictory3Text(), "Captured<br/>Points");
  // Compared by address: the global accessor must yield this very object, not an equal one.
  EXPECT_EQ(&GetGame(), FGame.get());
}

TEST_F(GameObject, ShippedDescriptorTables) {
  // Stops the test on a wrong count, because the next lines dereference attribute 11.
  ASSERT_EQ(FGame->GetAttributeCount(), 22);
  EXPECT_EQ(FGame->GetAttribute(11)->GetXml(), "mount");
  EXPECT_TRUE(FGame->GetAttribute(11)->IsHidden());
  EXPECT_EQ(FGame->GetExpansionCount(), 6);
  EXPECT_EQ(FGame->GetFactionCount(), 25);
  EXPECT_EQ(FGame->GetFactionName(20), "Spider-Man");
  EXPECT_EQ(FGame->GetFactionImage(20, false), "Spider_Man");
  EXPECT_EQ(FGame->GetFactionImage(20, true), "Spider_Man");
  EXPECT_FALSE(FGame->GetFactionText(0).empty());
  EXPECT_EQ(FGame->GetFactionText(0).find("  "), std::string::npos);
  // Comparing whole sets also proves that no bit other than 15 is set.
  TIndexSet None;
  None.set(15);
  EXPECT_EQ(FGame->GetDefaultFactions(), None);
  EXPECT_EQ(FGame->GetMountCount(), 2);
  EXPECT_EQ(FGame->GetRankCount(), 5);
  EXPECT_EQ(FGame->GetDefaultRank(), 4);
  EXPECT_EQ(FGame->GetRankSortKey(2), 'c');
  EXPECT_EQ(FGame->GetRankImage(0, true), "");
  const std::vector<std::uint32_t> Colours = {0x009999, 0x800000, 0x0000BF, 0x808080, 0x00557F};
  // Each colour's position is its rank index. Uniqueness starts at rank 3, so ranks 0 to 2 answer
  // false and ranks 3 and 4 answer true.
  for (int R = 0; R < 5; ++R) {
    EXPECT_EQ(FGame->GetRankForeground(R), Colours[static_cast<size_t>(R)]);
    EXPECT_EQ(FGame->GetRankBackground(R), 0xFFFFFFu);
    EXPECT_EQ(FGame->IsRankUnique(R), R >= 3);
  }
  // A rank outside the table is answered with false, whereas GetAttribute below throws for a bad
  // index.
  EXPECT_FALSE(FGame->IsRankUnique(256));
  EXPECT_FALSE(FGame->IsRankUnique(-1));
  EXPECT_EQ(FGame->GetFactionBackground(0), 0xFFFFFFu);
  EXPECT_EQ(FGame->GetFactionForeground(0), 0u);
  ASSERT_EQ(FGame->GetRowCount(), 4);
  EXPECT_EQ(FGame->GetRow(0)->GetHeaderPic(), "move_bmp");
  EXPECT_TRUE(FGame->GetRow(3)->IsMainDial());
  EXPECT_EQ(FGame->GetAbilityRowName(saFlight), "Speed");
  EXPECT_EQ(FGame->GetAbilityRowName(saGrayDefense), "Defense");
  EXPECT_EQ(FGame->GetAbilityImage(saRedAttack), "redattack_bmp");
  EXPECT_EQ(FGame->GetAbilityIcon(saRedAttack), "redsword");
  EXPECT_EQ(FGame->GetAbilityColor(saBlueDamage), 0xFF0000u);
  EXPECT_EQ(FGame->GetAbilityText(saFlight), StatAbilityDetail(saFlight).Text);
  // With 22 attributes the last valid index is 21, so 22 is the first one past the end.
  EXPECT_THROW(FGame->GetAttribute(22), EIndexOutOfRange);
}

TEST_F(GameObject, Lookups) {
  EXPECT_EQ(FGame->FindExpansion("cosmicJustice")->GetName(), "Cosmic Justice");
  EXPECT_EQ(FGame->FindExpansion("nowhere"), nullptr);
  EXPECT_EQ(FGame->FindMount("SuperSuperHero")->GetIndex(), 1);
  // In the shipped descriptors an unknown or empty mount name falls back to mount 0 instead of
  // giving null.
  EXPECT_EQ(FGame->FindMount("hovercraft")->GetIndex(), 0);
  EXPECT_EQ(FGame->FindMount("")->GetIndex(), 0);
  EXPECT_EQ(FGame->FindAttribute("name")->GetIndex(), 4);
  // Attribute and row lookups are case sensitive, unlike those of expansions and mounts: "name" is
  // attribute 4, "Name" is nothing.
  EXPECT_EQ(FGame->FindAttribute("Name"), nullptr);
  EXPECT_EQ(FGame->FindAttributeByKind(akMount)->GetXml(), "mount");
  EXPECT_EQ(FGame->FindAttributeByKind(akPrimaryTargets), nullptr);
  EXPECT_EQ(FGame->FindRow("defense")->GetIndex(), 2);
  EXPECT_EQ(FGame->FindRow("Defense"), nullptr);

  // An expansion whose xml holds capitals can never be found; with no default
  // mount an unknown mount finds nothing.
  MakeGame(
      "<data><consts><masterxml>db.xml</masterxml></consts>"
      "<expansions><x xml=\"BigSet\"/><x xml=\"small\"/></expansions>"
      "<mounts><m xml=\"a\"/><m xml=\"b\"/></mounts>"
      "<rows><r xml=\"x\" name=\"X\"/></rows></data>");
  // The results fit a search that lowers the name asked for but not the stored xml: "BigSet" is
  // sought as "bigset" and misses, while "SMALL" becomes "small" and matches index 1.
  EXPECT_EQ(FGame->FindExpansion("BigSet"), nullptr);
  EXPECT_EQ(FGame->FindExpansion("SMALL")->GetIndex(), 1);
  EXPECT_EQ(FGame->FindMount("B")->GetIndex(), 1);
  EXPECT_EQ(FGame->FindMount("c"), nullptr);
  EXPECT_EQ(FGame->GetAbilityRowName(saFlight), "speed");  // no such row: its xml name
  // The masterxml constant names the database file, so building this game puts db.xml in place.
  EXPECT_TRUE(fs::exists(FFolder.Path / "db.xml"));
}

TEST_F(GameObject, TheSettingsStoreAsksTheGame) {
  auto Config = GetConfig();
  EXPECT_EQ(Config->GetHighlightMode(), 1);
  // The second argument picks the table: 1 for ranks, 0 for factions. Nothing has been written
  // here yet, so rank 2 gets the game's own colour, 0x0000BF.
  EXPECT_EQ(Config->GetForeground(2, 1), 0x0000BFu);
  // The key ends in the display name, not the index. Reading rank 4 must therefore ask the game
  // for its name, "Limited Edition", before the stored value can be found; faction 20 leads to
  // "Spider-Man" in the same way.
  Config->WriteInteger("preferences", "cbforeground-Limited Edition", 0x123456);
  EXPECT_EQ(Config->GetForeground(4, 1), 0x123456u);
  Config->WriteInteger("preferences", "cbbackground-Spider-Man", 0x654321);
  EXPECT_EQ(Config->GetBackground(20, 0), 0x654321u);
  EXPECT_EQ(Config->GetBackground(99, 1), 0xFFFFFFu);  // no such rank
}

TEST(DatabaseVersion, FirstLineRule) {
  struct TCase {
    std::string Text;
    int Version;
  };
  // The version is the run of digits right after ver=" in the first line. "3x18" stops at the x
  // and gives 3; no digits, no quotes or another attribute name gives -1. A later line does not
  // count, even when the first is empty. The first of two attributes wins, and a number too long
  // for an int is capped at 1000000000 instead of overflowing.
  const std::vector<TCase> Cases = {
      {"<heroclix ver=\"318\">\r\n<fig/>", 318},
      {"<heroclix ver=\"400\" x=\"1\">", 400},
      {"<heroclix ver=\"317\">", 317},
      {"<heroclix ver=\"\">", -1},
      {"<heroclix ver=\"3x18\">", 3},
      {"<heroclix version=\"318\">", -1},
      {"<heroclix ver=318>", -1},
      {"<heroclix>\n<x ver=\"318\"/>", -1},
      {"\n<heroclix ver=\"318\">", -1},
      {"", -1},
      {"ver=\"12\" ver=\"999\"", 12},
      {"ver=\"99999999999999999999\"", 1000000000},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ReadDatabaseVersion(C.Text), C.Version) << C.Text;
}

TEST(DatabaseVersion, OldOrMissingFilesAreReplaced) {
  TTempFolder Folder;
  const std::string File = (Folder.Path / "hcfigdata.xml").string();
  const std::string Embedded = "<heroclix ver=\"318\">\r\n<fig num=\"E1\"/>\r\n</mechwarrior>\r\n";
  struct TCase {
    std::string Existing;
    bool Kept;
  };
  // Version 318, the embedded one, is enough to be kept, and so is 400. The others read as 317, 3
  // or -1 and are replaced; the file that has its version on the second line counts as having
  // none.
  const std::vector<TCase> Cases = {
      {"<heroclix ver=\"318\">\r\n<fig num=\"U1\"/></heroclix>", true},
      {"<heroclix ver=\"400\">\n</heroclix>", true},
      {"<heroclix ver=\"317\">\r\n</heroclix>", false},
      {"<heroclix ver=\"\">\r\n</heroclix>", false},
      {"<heroclix ver=\"3x18\">\r\n</heroclix>", false},
      {"<heroclix>\r\n</heroclix>", false},
      {"\r\n<heroclix ver=\"318\">", false},
      {"", false},
  };
  for (const TCase& C : Cases) {
    // Rewrites the file each round, so no case sees what the one before it left.
    WriteFileAtomic(File, C.Existing);
    const std::string Copy = EnsureFigureDatabase(File, Embedded);
    EXPECT_EQ(ReadFileBytes(File), C.Kept ? C.Existing : Embedded) << C.Existing;
    // A replaced database with content is kept beside it, under a name of its own.
    if (C.Kept || C.Existing.empty()) {
      // An empty path means that no copy was made, either because the file stayed or because it
      // held no bytes to keep.
      EXPECT_EQ(Copy, "") << C.Existing;
    } else {
      EXPECT_EQ(Copy, (Folder.Path / "hcfigdata.damaged-1.xml").string());
      EXPECT_EQ(ReadFileBytes(Copy), C.Existing);
      // Frees the name, so that the next replaced case can expect damaged-1 again.
      fs::remove(Copy);
    }
  }
  // A missing file is filled from the embedded text, and with nothing to set aside no copy is
  // reported.
  fs::remove(File);
  EXPECT_EQ(EnsureFigureDatabase(File, Embedded), "");
  EXPECT_EQ(ReadFileBytes(File), Embedded);

  // A database path that is a folder cannot be written: a clear error.
  fs::create_directories(Folder.Path / "blocked.xml");
  EXPECT_THROW((void)EnsureFigureDatabase((Folder.Path / "blocked.xml").string(), Embedded),
               std::runtime_error);
}

TEST_F(GameObject, ConstructionPutsTheDatabaseInPlace) {
  const fs::path File = FFolder.Path / "hcfigdata.xml";
  // The fixture has already built one game, which wrote this file.
  EXPECT_EQ(ReadFileBytes(File.string()), SmallDatabase);
  WriteFileAtomic(File.string(), "");  // the installation's empty marker
  MakeGame();
  EXPECT_EQ(ReadFileBytes(File.string()), SmallDatabase);
  // Version 319 is above the 318 that suffices, so building a game must leave these bytes
  // untouched.
  const std::string Newer = "<heroclix ver=\"319\">\r\n</heroclix>";
  WriteFileAtomic(File.string(), Newer);
  MakeGame();
  EXPECT_EQ(ReadFileBytes(File.string()), Newer);
}

TEST_F(GameObject, HistoryPage) {
  const fs::path Page = FFolder.Path / "history.html";
  // Written after the game was built, so the page can change only if GetHistoryFileName itself
  // refreshes it. That call has to come before the checks on the file.
  WriteFileAtomic(Page.string(), "stale");
  EXPECT_EQ(FGame->GetHistoryFileName(), Page.string());
  // A build may lack the history resource. Then the stale page must be gone, not left to be shown.
  if (FindResource("history"))
    EXPECT_EQ(ReadFileBytes(Page.string()), std::string(*FindResource("history")));
  else
    EXPECT_FALSE(fs::exists(Page));
}

// The game layer links without the lists layer: the lists come in through the
// factory its creator installs, and the game hands each list operation to them.
struct TRecordingLists : IGameLists {
  explicit TRecordingLists(std::vector<std::string>& Log) : Calls(Log) {}
  // A reference, because the game owns this object while the test reads the log. The vector must
  // outlive the game, which is why the test declares it first.
  std::vector<std::string>& Calls;
  // Being noreturn lets the getters below, which return references, do without a return statement.
  // The runtime_error also differs from the logic_error of a game without lists, so a test can
  // tell that a call got through to this object.
  [[noreturn]] static void NoList() { throw std::runtime_error("no list in this test"); }
  TFigListMaster& GetMaster() override { NoList(); }
  TFigListInventory& GetInventory() override { NoList(); }
  TFigListArmy& GetArmy() override { NoList(); }
  TFigListTrade& GetTrade() override { NoList(); }
  void OpenArmy(const std::string& Name) override { Calls.push_back("army " + Name); }
  void OpenInventory(const std::string& Name) override { Calls.push_back("inventory " + Name); }
  void OpenTrade(const std::string& Name) override { Calls.push_back("trade " + Name); }
  // Records the flag as well, so a game that dropped or inverted it would fail the comparison.
  void LoadArmyStats(bool Progress) override { Calls.push_back(Progress ? "load shown" : "load"); }
  int GetArmyStatsCount() override { return 7; }
  IArmyQuickStatsPtr GetArmyStats(int) override { return nullptr; }
  void UpdateArmyStats() override { Calls.push_back("update"); }
  void DeleteArmy() override { Calls.push_back("delete"); }
};

TEST_F(GameObject, ListOperationsGoToTheInstalledLists) {
  EXPECT_THROW(FGame->GetMaster(), std::logic_error);  // the fixture installs none
  EXPECT_THROW(FGame->OpenArmy("a"), std::logic_error);

  std::vector<std::string> Calls;
  IGame* Given = nullptr;
  TGameOptions Options;
  Options.ProgramFolder = FFolder.Path.string();
  Options.DatabaseText = SmallDatabase;
  // Captures by reference, so Given and Calls must still be alive when the factory runs.
  Options.Lists = [&](IGame& Owner) {
    Given = &Owner;
    return std::make_unique<TRecordingLists>(Calls);
  };
  auto WithLists = std::make_shared<TGame>(Options);
  // No list operation has been called yet, so the factory must have run during construction and
  // received this same game.
  EXPECT_EQ(Given, WithLists.get());
  WithLists->OpenArmy("a");
  WithLists->OpenInventory("b");
  WithLists->OpenTrade("c");
  WithLists->LoadArmyStats(true);
  WithLists->UpdateArmyStats();
  WithLists->DeleteArmy();
  EXPECT_EQ(WithLists->GetArmyStatsCount(), 7);
  EXPECT_THROW(WithLists->GetTrade(), std::runtime_error);
  // Compares the whole log, so order, arguments and stray calls all count. GetArmyStatsCount and
  // GetTrade were called too but record nothing.
  EXPECT_EQ(Calls, (std::vector<std::string>{"army a", "inventory b", "trade c", "load shown",
                                             "update", "delete"}));
}

TEST(GlobalGame, MissingGameIsAClearError) {
  // Clears the global pointer. GetGamePtr can report that as null, but GetGame returns a reference
  // and has to throw.
  SetGame(nullptr);
  EXPECT_EQ(GetGamePtr(), nullptr);
  EXPECT_THROW(GetGame(), std::logic_error);
}

}  // namespace
