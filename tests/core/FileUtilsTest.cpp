#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// Files of the system tell no size (0) and still have content.
TEST_F(FileUtilsTest, ReadFileBytesReadsAFileThatTellsNoSize) {
  const std::string Status = "/proc/self/status";
  if (!fs::exists(Status)) GTEST_SKIP() << "no " << Status;
  EXPECT_EQ(fs::file_size(Status), 0u);
  EXPECT_NE(ReadFileBytes(Status).find("Name:"), std::string::npos);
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
    for (const std::string& Copy : C.Copies) {
      WriteFileAtomic(File, "damaged <" + Copy);
      EXPECT_EQ(KeepAside(File), Path(Copy));
      EXPECT_EQ(ReadFileBytes(Path(Copy)), ReadFileBytes(File));
      // The same bytes again (a save that failed after keeping them, tried again): the
      // copy kept before is the copy.
      EXPECT_EQ(KeepAside(File), Path(Copy));
    }
    EXPECT_EQ(ReadFileBytes(File), "damaged <" + C.Copies.back());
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
  const std::string Own = std::to_string(::getpid());
  for (const std::string& Name : std::vector<std::string>{
           "a.xml.tmp-999999999", "b.xml.tmp-" + Running, "c.xml.tmp-" + Own,
           "notes.txt.tmp-999999999", "d.xml.tmp-12x", "e.xml", ".tmp-999999999-aB3xYz",
           ".tmp-" + Running + "-aB3xYz", ".tmp-" + Own + "-aB3xYz", ".tmp-999999999-long"})
    WriteFileAtomic(Path(Name), "x");
  RemoveStaleTemporaryFiles(FDir.string());
  std::vector<std::string> Expected = {"b.xml.tmp-" + Running,    "c.xml.tmp-" + Own,
                                       "d.xml.tmp-12x",           "e.xml",
                                       "notes.txt.tmp-999999999", ".tmp-" + Running + "-aB3xYz",
                                       ".tmp-" + Own + "-aB3xYz", ".tmp-999999999-long"};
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
      EXPECT_EQ(std::string(E.what()),
                "The program folder \"" + FDir.string() + "\" is in use by another Tavrolan");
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

// The lock file is its owner's alone, and a link planted at its name is refused, not
// followed: the file it points to is neither made nor locked.
TEST_F(FileUtilsTest, TheLockFileIsPrivateAndNeverFollowsALink) {
  const std::string Lock = Path(TFolderLock::FileName);
  {
    const TFolderLock Held(FDir.string(), std::chrono::milliseconds(0));
    EXPECT_EQ(fs::status(Lock).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }
  fs::remove(Lock);
  fs::create_symlink(Path("elsewhere"), Lock);
  ExpectFileError([&] { TFolderLock Held(FDir.string(), std::chrono::milliseconds(0)); }, Lock);
  EXPECT_FALSE(fs::exists(Path("elsewhere")));
  fs::remove(Lock);

  // A lock file that cannot be opened (another user's, say) is no reason to go on without
  // a lock: the folder is not taken, and the message names the file.
  SetFileFaultForTests([&](TFileCall Call, const std::string& Name) {
    return Call == TFileCall::Open && Name == Lock ? EACCES : 0;
  });
  ExpectFileError([&] { TFolderLock Held(FDir.string(), std::chrono::milliseconds(0)); }, Lock);
  SetFileFaultForTests({});
  // Nothing of the failed tries is held.
  TFolderLock Again(FDir.string(), std::chrono::milliseconds(0));
}

// Only a file that is not there is a new file; a file that cannot be looked at is an error.
TEST_F(FileUtilsTest, FileIsPresentTellsAMissingFileFromOneThatCannotBeLookedAt) {
  WriteFileAtomic(Path("file.xml"), "x");
  fs::create_directory(Path("folder"));
  EXPECT_TRUE(FileIsPresent(Path("file.xml")));
  EXPECT_FALSE(FileIsPresent(Path("missing.xml")));
  ExpectFileError([&] { FileIsPresent(Path("folder")); }, Path("folder"));
  ExpectFileError([&] { FileIsPresent(Path("file.xml/inside")); }, Path("file.xml/inside"));
  SetFileFaultForTests(
      [](TFileCall Call, const std::string&) { return Call == TFileCall::Stat ? EIO : 0; });
  EXPECT_THROW(FileIsPresent(Path("file.xml")), EFileReadError);
  EXPECT_THROW(FileIsPresent(Path("missing.xml")), EFileReadError);
  SetFileFaultForTests(
      [](TFileCall Call, const std::string&) { return Call == TFileCall::Read ? EIO : 0; });
  EXPECT_THROW(ReadFileBytes(Path("file.xml")), EFileReadError);
  SetFileFaultForTests({});
}

// A link planted at the name older versions gave the temporary file is passed over: the
// file it points to stays as it was.
TEST_F(FileUtilsTest, ALinkPlantedBesideTheFileIsNeverWrittenThrough) {
  const std::string File = Path("list.xml");
  const std::string Victim = Path("victim");
  WriteFileAtomic(Victim, "someone else's");
  fs::create_symlink(Victim, File + ".tmp-" + std::to_string(::getpid()));
  WriteFileAtomic(File, "the list");
  EXPECT_EQ(ReadFileBytes(File), "the list");
  EXPECT_EQ(ReadFileBytes(Victim), "someone else's");
  EXPECT_TRUE(fs::is_symlink(File + ".tmp-" + std::to_string(::getpid())));
}

// A save keeps the file's permissions, whatever the umask; a new file gets the mode asked
// for, exactly.
TEST_F(FileUtilsTest, WritesKeepTheFilesPermissions) {
  const std::string File = Path("private.xml");
  WriteFileAtomic(File, "one");
  fs::permissions(File, fs::perms::owner_read | fs::perms::owner_write);
  WriteFileAtomic(File, "two");
  EXPECT_EQ(fs::status(File).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  const std::string Program = Path("program");
  WriteFileAtomic(Program, "bytes", 0755);
  EXPECT_EQ(fs::status(Program).permissions(), fs::perms::owner_all | fs::perms::group_read |
                                                   fs::perms::group_exec | fs::perms::others_read |
                                                   fs::perms::others_exec);
}

// A copy kept aside appears under its name only once it is whole: a kill half way leaves
// no short copy to pass for the kept file.
TEST_F(FileUtilsTest, AKeptCopyHasItsNameOnlyOnceItIsWhole) {
  const std::string File = Path("hcconfig.xml");
  WriteFileAtomic(File, std::string(100000, 'd'));
  bool Checked = false;
  SetWriteFailureForTests([&](const std::string&) {
    EXPECT_FALSE(fs::exists(Path("hcconfig.damaged-1.xml")));
    Checked = true;
    return false;
  });
  EXPECT_EQ(KeepAside(File), Path("hcconfig.damaged-1.xml"));
  SetWriteFailureForTests({});
  EXPECT_TRUE(Checked);
  EXPECT_EQ(ReadFileBytes(Path("hcconfig.damaged-1.xml")), std::string(100000, 'd'));
  EXPECT_EQ(fs::status(Path("hcconfig.damaged-1.xml")).permissions(),
            fs::status(File).permissions());
}

TEST(FileUtils, ProgramFolderIsTheFolderOfTheRunningProgram) {
  const std::string Folder = ProgramFolder();
  ASSERT_FALSE(Folder.empty());
  EXPECT_EQ(Folder.back(), '/');
  EXPECT_TRUE(FileExists(Folder + "test_core")) << Folder;
}

}  // namespace
