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
    std::string pattern = (fs::temp_directory_path() / "tavrolan-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override { fs::remove_all(Dir); }

  std::string Path(const std::string& name) const { return (Dir / name).string(); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path Dir;
};

// The message must say which file failed: the user sees nothing else.
template <class F>
void ExpectFileError(F&& action, const std::string& fileName) {
  try {
    action();
    ADD_FAILURE() << "no error for " << fileName;
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find(fileName), std::string::npos) << e.what();
  }
}

TEST_F(FileUtilsTest, WriteFileAtomicStoresExactBytesAndLeavesNoTemporaryFile) {
  const std::string file = Path("list.xml");
  const std::vector<std::string> contents = {
      "first version, rather long so that a shorter one must not keep its tail",
      "",
      std::string("zero\0byte\r\nCR LF and \xFF\xFE high bytes", 35),
      std::string(1 << 20, 'x'),
      "short",
  };
  for (const std::string& bytes : contents) {
    WriteFileAtomic(file, bytes);
    EXPECT_EQ(ReadFileBytes(file), bytes);
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.xml"});
  }
}

TEST_F(FileUtilsTest, FailuresNameTheFileAndLeaveEverythingAsItWas) {
  const std::string missing = Path("missing.xml");
  ExpectFileError([&] { ReadFileBytes(missing); }, missing);

  const std::string inMissingFolder = Path("nofolder/list.xml");
  ExpectFileError([&] { WriteFileAtomic(inMissingFolder, "data"); }, inMissingFolder);

  // A folder where the file should be: the rename fails, the folder and its
  // content stay, and the temporary file is gone.
  const std::string folder = Path("taken.xml");
  fs::create_directory(folder);
  WriteFileAtomic(folder + "/inside.txt", "kept");
  ExpectFileError([&] { WriteFileAtomic(folder, "data"); }, folder);
  EXPECT_EQ(ReadFileBytes(folder + "/inside.txt"), "kept");
  EXPECT_EQ(Entries(), std::vector<std::string>{"taken.xml"});

  ExpectFileError([&] { ReadFileBytes(folder); }, folder);
}

TEST_F(FileUtilsTest, KeepAsideCopiesToTheFirstFreeName) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Copies;
  };
  const TCase cases[] = {
      {"hcconfig.xml", {"hcconfig.damaged-1.xml", "hcconfig.damaged-2.xml"}},
      {"notes", {"notes.damaged-1", "notes.damaged-2"}},
      {"army.v2.xml", {"army.v2.damaged-1.xml", "army.v2.damaged-2.xml"}},
  };
  for (const TCase& c : cases) {
    const std::string file = Path(c.Name);
    WriteFileAtomic(file, std::string("damaged <") + c.Name);
    for (const std::string& copy : c.Copies) {
      EXPECT_EQ(KeepAside(file), Path(copy));
      EXPECT_EQ(ReadFileBytes(Path(copy)), ReadFileBytes(file));
    }
    EXPECT_EQ(ReadFileBytes(file), std::string("damaged <") + c.Name);
  }

  const std::string missing = Path("missing.xml");
  ExpectFileError([&] { KeepAside(missing); }, missing);
  EXPECT_FALSE(fs::exists(Path("missing.damaged-1.xml")));
}

// A full disk stops the write half way: the old file stays whole, and neither
// the temporary file nor a partial kept copy is left to pass for a file.
TEST_F(FileUtilsTest, WritesStoppedByAFullDiskLeaveNothingHalfWritten) {
  const std::string file = Path("army.xml");
  WriteFileAtomic(file, "old content");
  SetWriteFailureForTests([](const std::string&) { return true; });
  ExpectFileError([&] { WriteFileAtomic(file, std::string(4096, 'n')); }, file);
  ExpectFileError([&] { KeepAside(file, ".bak"); }, file);
  SetWriteFailureForTests({});
  EXPECT_EQ(ReadFileBytes(file), "old content");
  EXPECT_EQ(Entries(), std::vector<std::string>{"army.xml"});
}

TEST_F(FileUtilsTest, StaleTemporaryFilesOfEndedProcessesAreRemoved) {
  // A process id far above any the system hands out has certainly ended.
  const std::string running = std::to_string(::getppid());
  for (const std::string& name : std::vector<std::string>{
           "a.xml.tmp-999999999", "b.xml.tmp-" + running, "c.xml.tmp-" + std::to_string(::getpid()),
           "notes.txt.tmp-999999999", "d.xml.tmp-12x", "e.xml"})
    WriteFileAtomic(Path(name), "x");
  RemoveStaleTemporaryFiles(Dir.string());
  const std::string own = "c.xml.tmp-" + std::to_string(::getpid());
  std::vector<std::string> expected = {"b.xml.tmp-" + running, own, "d.xml.tmp-12x", "e.xml",
                                       "notes.txt.tmp-999999999"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(), expected);
  RemoveStaleTemporaryFiles(Path("missing-folder"));
}

TEST_F(FileUtilsTest, FolderLockLetsOneHolderInAtATime) {
  {
    TFolderLock first(Dir.string(), std::chrono::milliseconds(0));
    const auto start = std::chrono::steady_clock::now();
    try {
      TFolderLock second(Dir.string(), std::chrono::milliseconds(200));
      ADD_FAILURE() << "the folder was locked twice";
    } catch (const EFolderInUse& e) {
      EXPECT_STREQ(e.what(), "The program folder is in use by another Tavrolan");
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  }
  TFolderLock again(Dir.string(), std::chrono::milliseconds(0));
  ExpectFileError([&] { TFolderLock none(Path("missing-folder"), std::chrono::milliseconds(0)); },
                  Path("missing-folder"));
}

TEST_F(FileUtilsTest, FileExistsOnlyForFiles) {
  WriteFileAtomic(Path("file.xml"), "x");
  fs::create_directory(Path("folder"));
  fs::create_symlink(Path("file.xml"), Path("link.xml"));
  const std::vector<std::pair<std::string, bool>> cases = {
      {Path("file.xml"), true},
      {Path("link.xml"), true},
      {Path("folder"), false},
      {Path("missing.xml"), false},
      {"", false},
  };
  for (const auto& [name, exists] : cases) EXPECT_EQ(FileExists(name), exists) << name;
}

TEST(FileUtils, ProgramFolderIsTheFolderOfTheRunningProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(FileExists(folder + "test_core")) << folder;
}

}  // namespace
