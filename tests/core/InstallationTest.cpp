#include <gtest/gtest.h>
#include <stdlib.h>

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
    Dir = Pattern;
    Program = Dir / "build" / "tavrolan";
    fs::create_directories(Program.parent_path());
    WriteFile(Program, "program bytes");
    Request.RunningExecutable = Program;
    Request.Destination = Dir / "home" / "Tavrolan";
    Request.IconBytes = "icon bytes";
    Request.ApplicationsFolder = Dir / "home" / ".local" / "share" / "applications";
    Request.DesktopFolder = Dir / "home" / "Desktop";
  }
  void TearDown() override { fs::remove_all(Dir); }

  fs::path Dir;
  fs::path Program;
  TInstallRequest Request;
};

TEST_F(InstallationTest, InstallsIntoAnEmptyFolder) {
  EXPECT_FALSE(IsInstalledFolder(Request.Destination));
  Request.DesktopShortcut = true;
  const TInstallResult Result = Install(Request);
  ASSERT_TRUE(Result.Installed);
  EXPECT_TRUE(Result.Errors.empty());
  EXPECT_TRUE(Result.Copied);
  const fs::path Target = Request.Destination / "TavrolanHC";
  EXPECT_EQ(Result.Target, Target);
  EXPECT_EQ(Contents(Target), "program bytes");
  EXPECT_NE(fs::status(Target).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_TRUE(IsInstalledFolder(Request.Destination));
  EXPECT_EQ(fs::file_size(Request.Destination / "hcfigdata.xml"), 0u);
  EXPECT_EQ(Contents(Request.Destination / "tavrolan.png"), "icon bytes");
  for (const fs::path& Folder : {Request.ApplicationsFolder, Request.DesktopFolder}) {
    const fs::path Entry = Folder / "tavrolan.desktop";
    EXPECT_EQ(Contents(Entry), DesktopEntryText(Target, Request.Destination / "tavrolan.png"));
    EXPECT_NE(fs::status(Entry).permissions() & fs::perms::owner_exec, fs::perms::none);
  }
  // Nothing half-made is left beside the files.
  for (const auto& Entry : fs::directory_iterator(Request.Destination))
    EXPECT_EQ(Entry.path().filename().string().find(".tmp-"), std::string::npos);
}

TEST_F(InstallationTest, LeavesAnExistingDatabaseAndTheDesktopAlone) {
  fs::create_directories(Request.Destination);
  WriteFile(Request.Destination / "hcfigdata.xml", "<figures ver=\"400\"/>");
  WriteFile(Request.Destination / "TavrolanHC", "an older program");
  const TInstallResult Result = Install(Request);
  ASSERT_TRUE(Result.Installed);
  EXPECT_EQ(Contents(Request.Destination / "hcfigdata.xml"), "<figures ver=\"400\"/>");
  EXPECT_EQ(Contents(Request.Destination / "TavrolanHC"), "program bytes");
  EXPECT_TRUE(fs::exists(Request.ApplicationsFolder / "tavrolan.desktop"));
  EXPECT_FALSE(fs::exists(Request.DesktopFolder));
}

TEST_F(InstallationTest, InstallingOverItselfSkipsTheCopy) {
  fs::create_directories(Request.Destination);
  const fs::path Installed = Request.Destination / "TavrolanHC";
  WriteFile(Installed, "the running program");
  // Another spelling of the same file is still the same file.
  Request.RunningExecutable = Request.Destination / "." / "TavrolanHC";
  Request.Destination = Dir / "home" / "Tavrolan" / "";
  const TInstallResult Result = Install(Request);
  ASSERT_TRUE(Result.Installed);
  EXPECT_FALSE(Result.Copied);
  EXPECT_EQ(Contents(Installed), "the running program");
}

TEST_F(InstallationTest, AFolderThatCannotBeCreatedIsReported) {
  WriteFile(Dir / "plain-file", "");
  Request.Destination = Dir / "plain-file" / "Tavrolan";
  const TInstallResult Result = Install(Request);
  EXPECT_FALSE(Result.Installed);
  ASSERT_EQ(Result.Errors.size(), 1u);
  EXPECT_EQ(Result.Errors[0], "Unable to create " + Request.Destination.string());
}

TEST_F(InstallationTest, AnExecutableThatCannotBeCopiedStopsTheInstallation) {
  Request.RunningExecutable = Dir / "gone";
  const TInstallResult Result = Install(Request);
  EXPECT_FALSE(Result.Installed);
  ASSERT_EQ(Result.Errors.size(), 1u);
  EXPECT_EQ(Result.Errors[0].rfind(
                "Unable to create " + (Request.Destination / "TavrolanHC").string() + "\r", 0),
            0u);
  EXPECT_FALSE(IsInstalledFolder(Request.Destination));
}

TEST_F(InstallationTest, FailedShortcutsDoNotStopTheInstallation) {
  // The menu folder cannot be made; the desktop folder is unknown.
  WriteFile(Dir / "plain-file", "");
  Request.ApplicationsFolder = Dir / "plain-file" / "applications";
  TInstallResult Result = Install(Request);
  EXPECT_TRUE(Result.Installed);
  ASSERT_EQ(Result.Errors.size(), 1u);
  EXPECT_EQ(
      Result.Errors[0].rfind("Unable to create startup shortcut " +
                                 (Request.ApplicationsFolder / "tavrolan.desktop").string() + "\r",
                             0),
      0u);

  Request.ApplicationsFolder.clear();
  Result = Install(Request);
  EXPECT_TRUE(Result.Installed);
  EXPECT_EQ(Result.Errors, std::vector<std::string>{NoShellFoldersText});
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
