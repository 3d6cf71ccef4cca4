#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/FolderLock.h"

namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Pattern = (fs::temp_directory_path() / "tavrolan-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
    FDir = Pattern;
  }
  void TearDown() override { fs::remove_all(FDir); }

  std::string Path(const std::string& Name) const { return (FDir / Name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> Names;
    for (const auto& E : fs::directory_iterator(FDir)) Names.push_back(E.path().filename());
    std::sort(Names.begin(), Names.end());
    return Names;
  }

  fs::path FDir;
};

// The message must say which file failed: the user sees nothing else.
template <class F>
void ExpectFileError(F&& Action, const std::string& FileName) {
  try {
    Action();
    ADD_FAILURE() << "no error for " << FileName;
  } catch (const EFileError& E) {
    EXPECT_NE(std::string(E.what()).find(FileName), std::string::npos) << E.what();
  }
}

TEST_F(FileUtilsTest, WriteFileAtomicStoresExactBytesAndLeavesNoTemporaryFile) {
  const std::string File = Path("list.xml");
  const std::vector<std::string> Contents = {
      "first version, rather long so that a shorter one must not keep its tail",
      "",
      std::string("zero\0byte\r\nCR LF and \xFF\xFE high bytes", 35),
      std::string(1 << 20, 'x'),
      "short",
  };
  for (const std::string& Bytes : Contents) {
    WriteFileAtomic(File, Bytes);
    EXPECT_EQ(ReadFileBytes(File), Bytes);
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.xml"});
  }
}

TEST_F(FileUtilsTest, FailuresNameTheFileAndLeaveEverythingAsItWas) {
  const std::string Missing = Path("missing.xml");
  ExpectFileError([&] { ReadFileBytes(Missing); }, Missing);

  const std::string InMissingFolder = Path("nofolder/list.xml");
  ExpectFileError([&] { WriteFileAtomic(InMissingFolder, "data"); }, InMissingFolder);

  // A folder where the file should be: the rename fails, the folder and its
  // content stay, and the temporary file is gone.
  const std::string Folder = Path("taken.xml");
  fs::create_directory(Folder);
  WriteFileAtomic(Folder + "/inside.txt", "kept");
  ExpectFileError([&] { WriteFileAtomic(Folder, "data"); }, Folder);
  EXPECT_EQ(ReadFileBytes(Folder + "/inside.txt"), "kept");
  EXPECT_EQ(Entries(), std::vector<std::string>{"taken.xml"});

  ExpectFileError([&] { ReadFileBytes(Folder); }, Folder);
}

TEST_F(FileUtilsTest, KeepAsideCopiesToTheFirstFreeName) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Copies;
  };
  const TCase Cases[] = {
      {"hcconfig.xml", {"hcconfig.damaged-1.xml", "hcconfig.damaged-2.xml"}},
      {"notes", {"notes.damaged-1", "notes.damaged-2"}},
      {"army.v2.xml", {"army.v2.damaged-1.xml", "army.v2.damaged-2.xml"}},
  };
  for (const TCase& C : Cases) {
    const std::string File = Path(C.Name);
    WriteFileAtomic(File, std::string("damaged <") + C.Name);
    for (const std::string& Copy : C.Copies) {
      EXPECT_EQ(KeepAside(File), Path(Copy));
      EXPECT_EQ(ReadFileBytes(Path(Copy)), ReadFileBytes(File));
    }
    EXPECT_EQ(ReadFileBytes(File), std::string("damaged <") + C.Name);
  }

  const std::string Missing = Path("missing.xml");
  ExpectFileError([&] { KeepAside(Missing); }, Missing);
  EXPECT_FALSE(fs::exists(Path("missing.damaged-1.xml")));
}

// A full disk stops the write half way: the old file stays whole, and neither
// the temporary file nor a partial kept copy is left to pass for a file.
TEST_F(FileUtilsTest, WritesStoppedByAFullDiskLeaveNothingHalfWritten) {
  const std::string File = Path("army.xml");
  WriteFileAtomic(File, "old content");
  SetWriteFailureForTests([](const std::string&) { return true; });
  ExpectFileError([&] { WriteFileAtomic(File, std::string(4096, 'n')); }, File);
  ExpectFileError([&] { KeepAside(File, ".bak"); }, File);
  SetWriteFailureForTests({});
  EXPECT_EQ(ReadFileBytes(File), "old content");
  EXPECT_EQ(Entries(), std::vector<std::string>{"army.xml"});
}

TEST_F(FileUtilsTest, StaleTemporaryFilesOfEndedProcessesAreRemoved) {
  // A process id far above any the system hands out has certainly ended.
  const std::string Running = std::to_string(::getppid());
  for (const std::string& Name : std::vector<std::string>{
           "a.xml.tmp-999999999", "b.xml.tmp-" + Running, "c.xml.tmp-" + std::to_string(::getpid()),
           "notes.txt.tmp-999999999", "d.xml.tmp-12x", "e.xml"})
    WriteFileAtomic(Path(Name), "x");
  RemoveStaleTemporaryFiles(FDir.string());
  const std::string Own = "c.xml.tmp-" + std::to_string(::getpid());
  std::vector<std::string> Expected = {"b.xml.tmp-" + Running, Own, "d.xml.tmp-12x", "e.xml",
                                       "notes.txt.tmp-999999999"};
  std::sort(Expected.begin(), Expected.end());
  EXPECT_EQ(Entries(), Expected);
  RemoveStaleTemporaryFiles(Path("missing-folder"));
}

TEST_F(FileUtilsTest, FolderLockLetsOneHolderInAtATime) {
  {
    TFolderLock First(FDir.string(), std::chrono::milliseconds(0));
    const auto Start = std::chrono::steady_clock::now();
    try {
      TFolderLock Second(FDir.string(), std::chrono::milliseconds(200));
      ADD_FAILURE() << "the folder was locked twice";
    } catch (const EFolderInUse& E) {
      EXPECT_STREQ(E.what(), "The program folder is in use by another Tavrolan");
    }
    EXPECT_GE(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(200));
  }
  TFolderLock Again(FDir.string(), std::chrono::milliseconds(0));
  ExpectFileError([&] { TFolderLock None(Path("missing-folder"), std::chrono::milliseconds(0)); },
                  Path("missing-folder"));
}

TEST_F(FileUtilsTest, FileExistsOnlyForFiles) {
  WriteFileAtomic(Path("file.xml"), "x");
  fs::create_directory(Path("folder"));
  fs::create_symlink(Path("file.xml"), Path("link.xml"));
  const std::vector<std::pair<std::string, bool>> Cases = {
      {Path("file.xml"), true},
      {Path("link.xml"), true},
      {Path("folder"), false},
      {Path("missing.xml"), false},
      {"", false},
  };
  for (const auto& [Name, Exists] : Cases) EXPECT_EQ(FileExists(Name), Exists) << Name;
}

TEST(FileUtils, ProgramFolderIsTheFolderOfTheRunningProgram) {
  const std::string Folder = ProgramFolder();
  ASSERT_FALSE(Folder.empty());
  EXPECT_EQ(Folder.back(), '/');
  EXPECT_TRUE(FileExists(Folder + "test_core")) << Folder;
}

}  // namespace
