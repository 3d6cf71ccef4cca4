/*
 * Runs the installer and the choice of the program folder against a made-up home inside a
 * temporary folder, then inspects the files, links, permissions and messages left behind. The base
 * fixture fills in an install request that a test adjusts before it calls Install. The derived
 * fixture adds the player's folders and points the request's menu folder at the same place,
 * because an old copy is found again through the menu entry that Install wrote there. Which folder
 * a program uses depends on where it runs from, on a remembered choice and on such an old entry,
 * with a folder in the home as the fallback.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/Installation.h"
#include "core/ProgramLocation.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives "", the same as an empty one, so tests that must tell them
// apart ask fs::exists or fs::file_size.
std::string Contents(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Out;
  Out << In.rdbuf();
  return Out.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file on return.
// The folder must exist already, and a link at Path is followed.
void WriteFile(const fs::path& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary) << Bytes;
}

// Its request describes an ordinary installation: the program runs from a build folder and no
// desktop shortcut is asked for.
class InstallationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Pattern = (fs::temp_directory_path() / "tavrolan-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
    FDir = Pattern;
    FProgram = FDir / "build" / "tavrolan";
    // The home folder is not made here, so Install has to create the destination and the menu
    // folder itself.
    fs::create_directories(FProgram.parent_path());
    WriteFile(FProgram, "program bytes");
    FRequest.RunningExecutable = FProgram;
    FRequest.Destination = FDir / "home" / "Tavrolan";
    FRequest.IconBytes = "icon bytes";
    FRequest.ApplicationsFolder = FDir / "home" / ".local" / "share" / "applications";
    FRequest.DesktopFolder = FDir / "home" / "Desktop";
  }
  void TearDown() override { fs::remove_all(FDir); }

  fs::path FDir;
  fs::path FProgram;
  // Copied from by value nowhere: tests change it in place, and a second Install in the same test
  // sees the earlier changes.
  TInstallRequest FRequest;
};

TEST_F(InstallationTest, InstallsIntoAnEmptyFolder) {
  EXPECT_FALSE(IsInstalledFolder(FRequest.Destination));
  FRequest.DesktopShortcut = true;
  const TInstallResult Result = Install(FRequest);
  ASSERT_TRUE(Result.Installed);
  EXPECT_TRUE(Result.Errors.empty());
  EXPECT_TRUE(Result.Copied);
  const fs::path Target = FRequest.Destination / "TavrolanHC";
  EXPECT_EQ(Result.Target, Target);
  EXPECT_EQ(Contents(Target), "program bytes");
  // The source was written as a plain file without execute permission, so the bit must come from
  // Install.
  EXPECT_NE(fs::status(Target).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_TRUE(IsInstalledFolder(FRequest.Destination));
  // The database starts as a file of no bytes; fs::file_size would throw if it were missing.
  EXPECT_EQ(fs::file_size(FRequest.Destination / "hcfigdata.xml"), 0u);
  EXPECT_EQ(Contents(FRequest.Destination / "tavrolan.png"), "icon bytes");
  for (const fs::path& Folder : {FRequest.ApplicationsFolder, FRequest.DesktopFolder}) {
    const fs::path Entry = Folder / "tavrolan.desktop";
    // Menu and desktop get the same text, and both start the installed copy, not the program in
    // the build folder.
    EXPECT_EQ(Contents(Entry), DesktopEntryText(Target, FRequest.Destination / "tavrolan.png"));
    EXPECT_NE(fs::status(Entry).permissions() & fs::perms::owner_exec, fs::perms::none);
  }
  // Nothing half-made is left beside the files.
  for (const auto& Entry : fs::directory_iterator(FRequest.Destination))
    EXPECT_EQ(Entry.path().filename().string().find(".tmp-"), std::string::npos);
}

TEST_F(InstallationTest, LeavesAnExistingDatabaseAndTheDesktopAlone) {
  fs::create_directories(FRequest.Destination);
  WriteFile(FRequest.Destination / "hcfigdata.xml", "<figures ver=\"400\"/>");
  WriteFile(FRequest.Destination / "TavrolanHC", "an older program");
  const TInstallResult Result = Install(FRequest);
  ASSERT_TRUE(Result.Installed);
  // The two files are treated differently: the player's data stays, the program is replaced.
  EXPECT_EQ(Contents(FRequest.Destination / "hcfigdata.xml"), "<figures ver=\"400\"/>");
  EXPECT_EQ(Contents(FRequest.Destination / "TavrolanHC"), "program bytes");
  EXPECT_TRUE(fs::exists(FRequest.ApplicationsFolder / "tavrolan.desktop"));
  // No shortcut was asked for, so not even the folder for it is made.
  EXPECT_FALSE(fs::exists(FRequest.DesktopFolder));
}

TEST_F(InstallationTest, InstallingOverItselfSkipsTheCopy) {
  fs::create_directories(FRequest.Destination);
  const fs::path Installed = FRequest.Destination / "TavrolanHC";
  WriteFile(Installed, "the running program");
  // Another spelling of the same file is still the same file.
  FRequest.RunningExecutable = FRequest.Destination / "." / "TavrolanHC";
  // The empty last part adds a trailing slash, so the two paths differ as text on both sides and a
  // plain comparison would not see that they meet.
  FRequest.Destination = FDir / "home" / "Tavrolan" / "";
  const TInstallResult Result = Install(FRequest);
  ASSERT_TRUE(Result.Installed);
  EXPECT_FALSE(Result.Copied);
  EXPECT_EQ(Contents(Installed), "the running program");
}

TEST_F(InstallationTest, AFolderThatCannotBeCreatedIsReported) {
  // A plain file where a folder is needed makes the creation fail for every user, the superuser
  // included, which taking permissions away would not.
  WriteFile(FDir / "plain-file", "");
  FRequest.Destination = FDir / "plain-file" / "Tavrolan";
  const TInstallResult Result = Install(FRequest);
  EXPECT_FALSE(Result.Installed);
  ASSERT_EQ(Result.Errors.size(), 1u);
  EXPECT_EQ(Result.Errors[0], "Unable to create " + FRequest.Destination.string());
}

TEST_F(InstallationTest, AnExecutableThatCannotBeCopiedStopsTheInstallation) {
  FRequest.RunningExecutable = FDir / "gone";
  const TInstallResult Result = Install(FRequest);
  EXPECT_FALSE(Result.Installed);
  ASSERT_EQ(Result.Errors.size(), 1u);
  // rfind with position 0 tests for a prefix. The message goes on after the carriage return, and
  // the test leaves that part open.
  EXPECT_EQ(Result.Errors[0].rfind(
                "Unable to create " + (FRequest.Destination / "TavrolanHC").string() + "\r", 0),
            0u);
  // A failed copy must not leave a folder that passes for an installed one.
  EXPECT_FALSE(IsInstalledFolder(FRequest.Destination));
}

TEST_F(InstallationTest, FailedShortcutsDoNotStopTheInstallation) {
  // The menu folder cannot be made; the desktop folder is unknown.
  WriteFile(FDir / "plain-file", "");
  // The same obstacle as above, now in the way of the menu folder: the program is installed and
  // the error is just reported.
  FRequest.ApplicationsFolder = FDir / "plain-file" / "applications";
  TInstallResult Result = Install(FRequest);
  EXPECT_TRUE(Result.Installed);
  ASSERT_EQ(Result.Errors.size(), 1u);
  EXPECT_EQ(
      Result.Errors[0].rfind("Unable to create startup shortcut " +
                                 (FRequest.ApplicationsFolder / "tavrolan.desktop").string() + "\r",
                             0),
      0u);

  // An empty path stands for an unknown folder and gives a fixed text instead of a path.
  FRequest.ApplicationsFolder.clear();
  Result = Install(FRequest);
  EXPECT_TRUE(Result.Installed);
  EXPECT_EQ(Result.Errors, std::vector<std::string>{NoShellFoldersText});
}

// Links planted where the installer used to put its temporary copies, and at the marker's
// name: nothing is written through them, and the copies get their own modes.
TEST_F(InstallationTest, PlantedLinksAreNeverWrittenThrough) {
  // The folders are made by the test because the links must be in place before Install runs.
  fs::create_directories(FRequest.Destination);
  fs::create_directories(FRequest.ApplicationsFolder);
  const fs::path Victim = FDir / "victim";
  WriteFile(Victim, "someone else's");
  // Install runs in this same process, so these are the names a temporary copy ending in the
  // process id would get.
  const std::string Pid = std::to_string(::getpid());
  for (const fs::path& File :
       {FRequest.Destination / "TavrolanHC", FRequest.Destination / "tavrolan.png",
        FRequest.ApplicationsFolder / "tavrolan.desktop"})
    fs::create_symlink(Victim, File.string() + ".tmp-" + Pid);
  const TInstallResult Result = Install(FRequest);
  ASSERT_TRUE(Result.Installed);
  EXPECT_TRUE(Result.Errors.empty());
  EXPECT_EQ(Contents(Victim), "someone else's");
  // Changing permissions follows links as writing does, so an execute bit on the victim would show
  // that a mode was set through one.
  EXPECT_EQ(fs::status(Victim).permissions() & fs::perms::owner_exec, fs::perms::none);
  // Mode 0755, for the program and for the menu entry; the icon below gets 0644.
  const fs::perms Executable = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec;
  EXPECT_EQ(fs::status(FRequest.Destination / "TavrolanHC").permissions(), Executable);
  EXPECT_EQ(fs::status(FRequest.ApplicationsFolder / "tavrolan.desktop").permissions(), Executable);
  EXPECT_EQ(fs::status(FRequest.Destination / "tavrolan.png").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);

  // A dangling link at the marker's name: the file it names is not made.
  const fs::path Other = FDir / "other";
  fs::create_directories(Other);
  // The link points to a file that does not exist, so opening it for writing in the usual way
  // would create that file outside the destination.
  fs::create_symlink(FDir / "made-elsewhere", Other / "hcfigdata.xml");
  FRequest.Destination = Other;
  const TInstallResult Linked = Install(FRequest);
  EXPECT_FALSE(Linked.Installed);
  EXPECT_FALSE(fs::exists(FDir / "made-elsewhere"));
  ASSERT_EQ(Linked.Errors.size(), 1u);
  EXPECT_EQ(Linked.Errors[0].rfind("Unable to create " + (Other / "hcfigdata.xml").string(), 0),
            0u);
}

TEST(DesktopEntryTest, QuotesAndEscapesTheProgramPath) {
  const std::string Text =
      DesktopEntryText("/home/a b/100% \"$x\"/back\\slash/TavrolanHC", "/home/a b/tavrolan.png");
  // Two escapes lie on top of each other. Quoting puts a backslash before a quote, a dollar sign
  // and a backslash; the entry's string rules then double every backslash. One backslash in the
  // path therefore becomes two and then four in the file, and a percent sign is doubled because
  // Exec uses it for field codes.
  EXPECT_NE(
      Text.find("\nExec=\"/home/a b/100%% \\\\\"\\\\$x\\\\\"/back\\\\\\\\slash/TavrolanHC\"\n"),
      std::string::npos)
      << Text;
  // Path is a plain string value: its backslash is doubled once, while quotes, the dollar sign and
  // the percent sign stay as they are.
  EXPECT_NE(Text.find("\nPath=/home/a b/100% \"$x\"/back\\\\slash\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("\nIcon=/home/a b/tavrolan.png\n"), std::string::npos);
  EXPECT_EQ(Text.rfind("[Desktop Entry]\nType=Application\n", 0), 0u);
  EXPECT_EQ(DefaultInstallFolder("/home/player"), fs::path("/home/player/Tavrolan"));
  // Without a home the answer is empty, not a path relative to the current folder.
  EXPECT_EQ(DefaultInstallFolder(""), fs::path());
  // What the entry starts is read back through both escapes.
  EXPECT_EQ(DesktopEntryProgram(Text), fs::path("/home/a b/100% \"$x\"/back\\slash/TavrolanHC"));
  // Entries may have been edited by hand: carriage returns and the field code after the program
  // are left out of the result.
  EXPECT_EQ(DesktopEntryProgram("[Desktop Entry]\r\nExec=\"/opt/my games/tavrolan\" %U\r\n"),
            fs::path("/opt/my games/tavrolan"));
  EXPECT_EQ(DesktopEntryProgram("[Desktop Entry]\nExec=tavrolan %U\n"), fs::path("tavrolan"));
  // An entry without Exec starts nothing and gives an empty path.
  EXPECT_EQ(DesktopEntryProgram("[Desktop Entry]\nName=x\n"), fs::path());
}

// A program in a system location keeps its folder in the player's home; one in a folder of
// its own keeps it beside the executable.
class ProgramLocationTest : public InstallationTest {
 protected:
  // The base runs first because the player's folders lie inside the folder it makes.
  void SetUp() override {
    InstallationTest::SetUp();
    FPlayer.Home = FDir / "home";
    FPlayer.ConfigHome = FDir / "home" / ".config";
    FPlayer.DataHome = FDir / "home" / ".local" / "share";
    // Must be the player's own menu folder, or OldCopyFolder would not look where Install writes.
    FRequest.ApplicationsFolder = FPlayer.Applications();
    FRequest.Player = FPlayer;
  }
  // The folder an earlier version's wizard made: its copy, lists, and the entries to it.
  void MakeOldCopy(const fs::path& Folder) {
    // The destination stays set to this folder after the helper returns, and the last test in this
    // group relies on it for its second installation.
    FRequest.Destination = Folder;
    FRequest.DesktopShortcut = true;
    // Ends just this helper when it fails; the calling test goes on.
    ASSERT_TRUE(Install(FRequest).Installed);
    fs::create_directories(Folder / "Inventory");
    WriteFile(Folder / "Inventory" / "Home.xml", "<army/>");
    FRequest.DesktopShortcut = false;
  }
  // The answer for a packaged program, with true marking /usr/bin as a system location.
  fs::path Chosen() const { return ChooseProgramFolder("/usr/bin", true, FPlayer); }

  TPlayerFolders FPlayer;
};

TEST_F(ProgramLocationTest, TheExecutablesFolderUnlessItIsASystemLocation) {
  // A program outside the system locations uses its own folder, and further down this holds even
  // when another choice is remembered.
  EXPECT_EQ(ChooseProgramFolder(FDir / "build", false, FPlayer), FDir / "build");
  EXPECT_EQ(Chosen(), FDir / "home" / "Tavrolan");
  // The choice made once is kept; a damaged or relative one counts as none.
  EXPECT_EQ(RememberProgramFolder(FPlayer, FDir / "games" / "." / "clix"), "");
  EXPECT_NE(Contents(FPlayer.SettingsFile())
                .find("\nProgramFolder=" + (FDir / "games" / "clix").string() + "\n"),
            std::string::npos);
  EXPECT_EQ(Chosen(), FDir / "games" / "clix");
  EXPECT_EQ(ChooseProgramFolder(FDir / "build", false, FPlayer), FDir / "build");
  WriteFile(FPlayer.SettingsFile(), "ProgramFolder=games\n");
  EXPECT_EQ(Chosen(), FDir / "home" / "Tavrolan");
  WriteFile(FPlayer.SettingsFile(), "\x01\xff<garbage>");
  EXPECT_EQ(Chosen(), FDir / "home" / "Tavrolan");
  // No home folder: the executable's folder is all there is.
  EXPECT_EQ(ChooseProgramFolder("/usr/bin", true, TPlayerFolders{}), fs::path("/usr/bin"));
  // Without a home there is no settings file to write, so remembering must report an error.
  EXPECT_NE(RememberProgramFolder(TPlayerFolders{}, FDir), "");
}

TEST_F(ProgramLocationTest, SystemLocationsAreUsrAndFoldersThePlayerCannotWrite) {
  EXPECT_TRUE(IsSystemLocation("/usr/bin"));
  EXPECT_TRUE(IsSystemLocation("/usr/local/games/"));
  EXPECT_FALSE(IsSystemLocation(FDir / "build"));
  // A folder called usr counts as a system location at the root of the file system, not deeper in
  // a path.
  fs::create_directories(FDir / "usr");
  EXPECT_FALSE(IsSystemLocation(FDir / "usr"));
  // The superuser may write anywhere: only a player sees a folder that is closed to them.
  if (::geteuid() != 0) {
    fs::permissions(FDir / "build", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(IsSystemLocation(FDir / "build"));
    // Given back because TearDown has to delete the program inside, which needs write permission
    // on the folder. The check above is an EXPECT, so this line runs even if it fails.
    fs::permissions(FDir / "build", fs::perms::owner_all);
  }
}

TEST_F(ProgramLocationTest, ASystemProgramCopiesNothingAndRemembersTheFolder) {
  FRequest.SystemLocation = true;
  // Nothing is copied from this path, so the test does not create a program there.
  FRequest.RunningExecutable = "/usr/bin/tavrolan";
  FRequest.Destination = FDir / "games" / "clix";
  FRequest.DesktopShortcut = true;
  const TInstallResult Result = Install(FRequest);
  ASSERT_TRUE(Result.Installed);
  EXPECT_TRUE(Result.Errors.empty());
  EXPECT_FALSE(Result.Copied);
  EXPECT_EQ(Result.Target, fs::path("/usr/bin/tavrolan"));
  EXPECT_FALSE(fs::exists(FRequest.Destination / "TavrolanHC"));
  EXPECT_TRUE(IsInstalledFolder(FRequest.Destination));
  // The new folder is found because Install stored the choice; without that the fallback in the
  // home would be the answer.
  EXPECT_EQ(Chosen(), FRequest.Destination);
  // The package's menu entry serves; the desktop's starts the packaged program.
  EXPECT_FALSE(fs::exists(FPlayer.Applications() / "tavrolan.desktop"));
  // The icon is given by name and not as a path, so the desktop looks it up among the installed
  // icons.
  EXPECT_EQ(Contents(FRequest.DesktopFolder / "tavrolan.desktop"),
            DesktopEntryText("/usr/bin/tavrolan", "tavrolan"));

  // A folder that cannot be remembered cannot be found again: the installation fails.
  fs::remove_all(FPlayer.ConfigHome);
  // A plain file in place of .config keeps the settings folder below it from being made.
  WriteFile(FPlayer.ConfigHome, "");
  const TInstallResult Failed = Install(FRequest);
  EXPECT_FALSE(Failed.Installed);
  ASSERT_EQ(Failed.Errors.size(), 1u);
  EXPECT_EQ(
      Failed.Errors[0].rfind("Unable to create " + (FDir / "home/.config/tavrolan").string(), 0),
      0u);
}

// A player of an earlier version has a copy in a folder of their choosing, found through the
// menu entry the wizard wrote; the packaged program takes the folder over as it is.
TEST_F(ProgramLocationTest, TheFolderOfAnOldCopyIsAdoptedAsItIs) {
  // The space makes the entry's quoting matter: the folder is found only if Exec is read back
  // correctly.
  const fs::path Old = FDir / "home" / "My Clix";
  MakeOldCopy(Old);
  // Read before the adoption, to show afterwards that the old program file was not replaced.
  const std::string Program = Contents(Old / "TavrolanHC");
  EXPECT_EQ(OldCopyFolder(FPlayer), Old);
  EXPECT_EQ(Chosen(), Old);

  EXPECT_TRUE(
      AdoptProgramFolder(FPlayer, Old, FRequest.DesktopFolder, "/usr/bin/tavrolan").empty());
  EXPECT_EQ(RememberedProgramFolder(FPlayer), Old);
  // The entry that led to the folder is gone after the adoption, so the choice checked below rests
  // on the remembered folder.
  EXPECT_FALSE(fs::exists(FPlayer.Applications() / "tavrolan.desktop"));
  EXPECT_EQ(Contents(FRequest.DesktopFolder / "tavrolan.desktop"),
            DesktopEntryText("/usr/bin/tavrolan", "tavrolan"));
  EXPECT_EQ(Chosen(), Old);
  // Its lists and files stay as they were.
  EXPECT_EQ(Contents(Old / "Inventory" / "Home.xml"), "<army/>");
  EXPECT_EQ(Contents(Old / "TavrolanHC"), Program);
  EXPECT_EQ(fs::file_size(Old / "hcfigdata.xml"), 0u);
}

TEST_F(ProgramLocationTest, OnlyEntriesThatStartAnInstalledOldCopyCount) {
  // An entry the player wrote for another program, and one to a copy whose folder is gone.
  const fs::path Entry = FPlayer.Applications() / "tavrolan.desktop";
  fs::create_directories(Entry.parent_path());
  for (const std::string& Text : {std::string("[Desktop Entry]\nExec=tavrolan --big\n"),
                                  DesktopEntryText(FDir / "gone" / "TavrolanHC", "")}) {
    WriteFile(Entry, Text);
    EXPECT_EQ(OldCopyFolder(FPlayer), fs::path());
    EXPECT_EQ(Chosen(), FDir / "home" / "Tavrolan");
  }
  // The loop ended with the entry to the missing copy, so the foreign entry is written again.
  WriteFile(Entry, "[Desktop Entry]\nExec=tavrolan --big\n");
  EXPECT_TRUE(
      RetireOldCopyEntries(FPlayer.Applications(), FRequest.DesktopFolder, "/usr/bin/tavrolan")
          .empty());
  // An entry that does not start an old copy belongs to the player and stays byte for byte; with
  // nothing to replace, no desktop folder is made either.
  EXPECT_EQ(Contents(Entry), "[Desktop Entry]\nExec=tavrolan --big\n");
  EXPECT_FALSE(fs::exists(FRequest.DesktopFolder));

  // Installing from the package over an old copy's folder keeps it and retires its entry.
  MakeOldCopy(FDir / "home" / "Tavrolan");
  FRequest.SystemLocation = true;
  FRequest.RunningExecutable = "/usr/bin/tavrolan";
  const TInstallResult Result = Install(FRequest);
  ASSERT_TRUE(Result.Installed);
  EXPECT_TRUE(Result.Errors.empty());
  // The helper had replaced the foreign entry with one to its copy, and that one may be removed.
  EXPECT_FALSE(fs::exists(Entry));
  EXPECT_EQ(Contents(FRequest.Destination / "Inventory" / "Home.xml"), "<army/>");
}

TEST(PlayerFoldersTest, FollowTheXdgRules) {
  // Copies the value into a string, because the memory getenv points to may change at the next
  // setenv. No value is kept apart from an empty one.
  const auto Keep = [](const char* Name) {
    const char* Value = std::getenv(Name);
    return std::pair<const char*, std::optional<std::string>>(
        Name, Value ? std::optional<std::string>(Value) : std::nullopt);
  };
  // The braces make an initializer_list whose array lives as long as Saved, so the values are
  // still there at the end of the test.
  const auto Saved = {Keep("HOME"), Keep("XDG_CONFIG_HOME"), Keep("XDG_DATA_HOME")};
  ::setenv("HOME", "/home/p", 1);
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
  ::setenv("XDG_DATA_HOME", "/data", 1);
  TPlayerFolders Player = TPlayerFolders::FromEnvironment();
  // A relative XDG path is ignored and the default under the home is used, while the absolute data
  // path is taken as given.
  EXPECT_EQ(Player.ConfigHome, fs::path("/home/p/.config"));
  EXPECT_EQ(Player.SettingsFile(), fs::path("/home/p/.config/tavrolan/tavrolan.conf"));
  EXPECT_EQ(Player.Applications(), fs::path("/data/applications"));
  ::setenv("HOME", "", 1);
  Player = TPlayerFolders::FromEnvironment();
  EXPECT_EQ(Player.SettingsFile(), fs::path());
  // Empty although XDG_DATA_HOME is still /data: without a home no player folder is offered at
  // all.
  EXPECT_EQ(Player.Applications(), fs::path());
  // A variable that was not set before is removed again, not left empty. The checks above are
  // EXPECTs, so the environment is put back even when one fails.
  for (const auto& [Name, Value] : Saved)
    Value ? ::setenv(Name, Value->c_str(), 1) : ::unsetenv(Name);
}

}  // namespace
