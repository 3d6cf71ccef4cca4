// Every input that once made a reader fail, fed again to the entry the fuzz
// target of that reader calls. The files live in regressions/<target>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzEntries.h"
#include "core/FileUtils.h"

namespace fs = std::filesystem;

namespace {

const fs::path Regressions = fs::path(TAVROLAN_TEST_DATA) / "fuzz" / "regressions";

class FuzzRegressions : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzRegressions, EveryInputThatOnceFailedIsReadSafely) {
  const TFuzzEntry Entry = FindFuzzEntry(GetParam());
  ASSERT_NE(Entry, nullptr);
  std::vector<fs::path> Files;
  if (fs::is_directory(Regressions / GetParam()))
    for (const auto& File : fs::directory_iterator(Regressions / GetParam()))
      if (File.is_regular_file()) Files.push_back(File.path());
  std::sort(Files.begin(), Files.end());
  for (const fs::path& File : Files) {
    // A crash ends the program before any report: the last name told is the input.
    std::fprintf(stderr, "reading %s\n", File.c_str());
    Entry(ReadFileBytes(File.string()));
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressions,
                         ::testing::Values("xml", "list", "database", "descriptor", "settings",
                                           "site", "myfigures"),
                         [](const auto& Info) { return Info.param; });

// The folders are looked up by the targets' names: a folder of another name
// would never be read.
TEST(FuzzRegressionFolders, EachIsNamedAfterATarget) {
  if (!fs::is_directory(Regressions)) return;
  for (const auto& Folder : fs::directory_iterator(Regressions)) {
    if (Folder.is_directory()) {
      EXPECT_NE(FindFuzzEntry(Folder.path().filename().string()), nullptr) << Folder.path();
    }
  }
}

}  // namespace
