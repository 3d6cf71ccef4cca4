#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileUtils.h"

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
