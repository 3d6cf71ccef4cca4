// The windows in a program folder whose path is plain ASCII and in one that is not: file
// and folder names reach the windows through the file system's encoding, not the game
// texts' code page.
#include <QAction>
#include <filesystem>

#include "WindowFixture.h"
#include "core/Installation.h"
#include "core/ProgramLocation.h"
#include "core/UserPrompts.h"
#include "ui/WindowPrompts.h"
#include "ui/platform/DropDownCombo.h"

namespace {

class ProgramFolderTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The same game again, in a program folder named by the parameter.
    SetGame(nullptr);
    FGame.reset();
    ClearFigureRegistry();
    ResetConfigForTests();
    FProgram = FFolder.Path / std::string(GetParam());
    std::filesystem::create_directories(FProgram);
    SetConfigFileName((FProgram / "hcconfig.xml").string());
    TGameOptions Options;
    Options.Lists = NewGameLists;
    Options.ProgramFolder = FProgram.string();
    Options.DatabaseText = Database();
    FGame = std::make_shared<TGame>(Options);
    SetGame(FGame);
    FGame->GetMaster();
    FGame->GetInventory();
  }
  static void Choose(TDropDownCombo* Box, const QString& Name) {
    Box->OnDropDown();
    const int Index = Box->findText(Name);
    ASSERT_GE(Index, 0) << Name.toStdString();
    emit Box->activated(Index);
  }
  std::filesystem::path FProgram;
};

const char* const Folders[] = {"Tavrolan", "zo\xC3\xAB"};
INSTANTIATE_TEST_SUITE_P(Folders, ProgramFolderTest, ::testing::ValuesIn(Folders));

}  // namespace

TEST_P(ProgramFolderTest, TheNameBoxesListTheListsAndOpenTheChosenOne) {
  Write(Inventory("Club.xml"), "<army><figure count=\"2\" id=\"C001\"/></army>");
  Write(Inventory("Home.xml"), "<army><figure count=\"3\" id=\"I001\"/></army>");
  Write(Trade("Con.xml"), "<army><figure count=\"1\" id=\"H002\"/></army>");
  CreateWindows();
  formBrenmar->RestoreLayout();

  Choose(formInventory->cbInventory, QStringLiteral("Club"));
  EXPECT_EQ(FGame->GetInventory().CountOf("C001"), 2);
  Choose(formInventory->cbInventory, QStringLiteral("Home"));
  EXPECT_EQ(FGame->GetInventory().CountOf("I001"), 3);
  EXPECT_EQ(formInventory->cbInventory->currentText(), QStringLiteral("Home"));
  Choose(formTrade->cbTrade, QStringLiteral("Con"));
  EXPECT_EQ(FGame->GetTrade().CountOf("H002"), 1);
}

TEST_P(ProgramFolderTest, AnUnreadableListIsToldAsItOpensWithItsPathReadable) {
  SetUserPrompts(std::make_shared<TWindowPrompts>());
  Write(Inventory("Broken.xml"), "<army><figure count=");
  CreateWindows();
  formBrenmar->RestoreLayout();
  Choose(formInventory->cbInventory, QStringLiteral("Broken"));
  // The player hears of the file as it opens, with its path as the file system spells it.
  ASSERT_FALSE(FBoxes.Shown.empty());
  const QString Told = FBoxes.Shown[0].Text;
  EXPECT_TRUE(Told.contains(QString::fromUtf8(Inventory("Broken.xml").c_str())))
      << Told.toStdString();
}

// A player of an earlier version installed a copy into this folder, which the menu entry the
// wizard wrote starts. The packaged program finds the folder through that entry, keeps it,
// retires the entry and opens the lists as they were.
TEST_P(ProgramFolderTest, APackagedProgramTakesOverTheFolderOfAnOldCopy) {
  TPlayerFolders Player;
  Player.Home = FFolder.Path;
  Player.ConfigHome = FFolder.Path / ".config";
  Player.DataHome = FFolder.Path / ".local" / "share";
  Write((FProgram / "TavrolanHC").string(), "an older program");
  if (!IsInstalledFolder(FProgram)) Write((FProgram / "hcfigdata.xml").string(), "");
  const std::string OldEntry = DesktopEntryText(FProgram / "TavrolanHC", FProgram / "tavrolan.png");
  const std::filesystem::path Entry = Player.Applications() / "tavrolan.desktop";
  std::filesystem::create_directories(Entry.parent_path());
  Write(Entry.string(), OldEntry);
  const std::string Club = "<army><figure count=\"2\" id=\"C001\"/></army>";
  Write(Inventory("Club.xml"), Club);

  ASSERT_EQ(ChooseProgramFolder("/usr/bin", true, Player), FProgram);
  EXPECT_TRUE(AdoptProgramFolder(Player, FProgram, {}, "/usr/bin/tavrolan").empty());
  EXPECT_FALSE(std::filesystem::exists(Entry));
  EXPECT_EQ(ChooseProgramFolder("/usr/bin", true, Player), FProgram);
  // A copy the player starts from the old folder itself still runs there.
  EXPECT_EQ(ChooseProgramFolder(FProgram, false, Player), FProgram);

  CreateWindows();
  formBrenmar->RestoreLayout();
  Choose(formInventory->cbInventory, QStringLiteral("Club"));
  EXPECT_EQ(FGame->GetInventory().CountOf("C001"), 2);
  // Opening a list saves it at once, in the program's own layout: its counts are the same.
  EXPECT_NE(Read(Inventory("Club.xml")).find("<figure count=\"2\" id=\"C001\"/>"),
            std::string::npos);
  EXPECT_EQ(Read((FProgram / "TavrolanHC").string()), "an older program");
}
