#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/Installation.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Out;
  Out << In.rdbuf();
  return Out.str();
}

void WriteFile(const fs::path& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary) << Bytes;
}

class InstallationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Pattern = (fs::temp_directory_path() / "tavrolan-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
    FDir = Pattern;
    FProgram = FDir / "build" / "tavrolan";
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
  EXPECT_NE(fs::status(Target).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_TRUE(IsInstalledFolder(FRequest.Destination));
  EXPECT_EQ(fs::file_size(FRequest.Destination / "hcfigdata.xml"), 0u);
  EXPECT_EQ(Contents(FRequest.Destination / "tavrolan.png"), "icon bytes");
  for (const fs::path& Folder : {FRequest.ApplicationsFolder, FRequest.DesktopFolder}) {
    const fs::path Entry = Folder / "tavrolan.desktop";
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
  EXPECT_EQ(Contents(FRequest.Destination / "hcfigdata.xml"), "<figures ver=\"400\"/>");
  EXPECT_EQ(Contents(FRequest.Destination / "TavrolanHC"), "program bytes");
  EXPECT_TRUE(fs::exists(FRequest.ApplicationsFolder / "tavrolan.desktop"));
  EXPECT_FALSE(fs::exists(FRequest.DesktopFolder));
}

TEST_F(InstallationTest, InstallingOverItselfSkipsTheCopy) {
  fs::create_directories(FRequest.Destination);
  const fs::path Installed = FRequest.Destination / "TavrolanHC";
  WriteFile(Installed, "the running program");
  // Another spelling of the same file is still the same file.
  FRequest.RunningExecutable = FRequest.Destination / "." / "TavrolanHC";
  FRequest.Destination = FDir / "home" / "Tavrolan" / "";
  const TInstallResult Result = Install(FRequest);
  ASSERT_TRUE(Result.Installed);
  EXPECT_FALSE(Result.Copied);
  EXPECT_EQ(Contents(Installed), "the running program");
}

TEST_F(InstallationTest, AFolderThatCannotBeCreatedIsReported) {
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
  EXPECT_EQ(Result.Errors[0].rfind(
                "Unable to create " + (FRequest.Destination / "TavrolanHC").string() + "\r", 0),
            0u);
  EXPECT_FALSE(IsInstalledFolder(FRequest.Destination));
}

TEST_F(InstallationTest, FailedShortcutsDoNotStopTheInstallation) {
  // The menu folder cannot be made; the desktop folder is unknown.
  WriteFile(FDir / "plain-file", "");
  FRequest.ApplicationsFolder = FDir / "plain-file" / "applications";
  TInstallResult Result = Install(FRequest);
  EXPECT_TRUE(Result.Installed);
  ASSERT_EQ(Result.Errors.size(), 1u);
  EXPECT_EQ(
      Result.Errors[0].rfind("Unable to create startup shortcut " +
                                 (FRequest.ApplicationsFolder / "tavrolan.desktop").string() + "\r",
                             0),
      0u);

  FRequest.ApplicationsFolder.clear();
  Result = Install(FRequest);
  EXPECT_TRUE(Result.Installed);
  EXPECT_EQ(Result.Errors, std::vector<std::string>{NoShellFoldersText});
}

// Links planted where the installer used to put its temporary copies, and at the marker's
// name: nothing is written through them, and the copies get their own modes.
TEST_F(InstallationTest, PlantedLinksAreNeverWrittenThrough) {
  fs::create_directories(FRequest.Destination);
  fs::create_directories(FRequest.ApplicationsFolder);
  const fs::path Victim = FDir / "victim";
  WriteFile(Victim, "someone else's");
  const std::string Pid = std::to_string(::getpid());
  for (const fs::path& File :
       {FRequest.Destination / "TavrolanHC", FRequest.Destination / "tavrolan.png",
        FRequest.ApplicationsFolder / "tavrolan.desktop"})
    fs::create_symlink(Victim, File.string() + ".tmp-" + Pid);
  const TInstallResult Result = Install(FRequest);
  ASSERT_TRUE(Result.Installed);
  EXPECT_TRUE(Result.Errors.empty());
  EXPECT_EQ(Contents(Victim), "someone else's");
  EXPECT_EQ(fs::status(Victim).permissions() & fs::perms::owner_exec, fs::perms::none);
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
  EXPECT_NE(
      Text.find("\nExec=\"/home/a b/100%% \\\\\"\\\\$x\\\\\"/back\\\\\\\\slash/TavrolanHC\"\n"),
      std::string::npos)
      << Text;
  EXPECT_NE(Text.find("\nPath=/home/a b/100% \"$x\"/back\\\\slash\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("\nIcon=/home/a b/tavrolan.png\n"), std::string::npos);
  EXPECT_EQ(Text.rfind("[Desktop Entry]\nType=Application\n", 0), 0u);
  EXPECT_EQ(DefaultInstallFolder("/home/player"), fs::path("/home/player/Tavrolan"));
  EXPECT_EQ(DefaultInstallFolder(""), fs::path());
}

}  // namespace
