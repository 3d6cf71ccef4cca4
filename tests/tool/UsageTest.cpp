// The command line itself: help on every level, usage errors (exit 2, one
// line, nothing touched) and the other errors (exit 1 with the message).
#include <filesystem>

#include "ToolFixture.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> CommandNames = {"report",      "open",      "count",
                                               "check",       "randomize", "concurrent",
                                               "import-file", "scorecard", "cribsheet"};

size_t LineCount(const std::string& Text) { return std::count(Text.begin(), Text.end(), '\n'); }

}  // namespace

TEST_F(ToolTest, HelpOnEveryLevelNamesTheCommandAndTouchesNothing) {
  TToolResult Top = Tool({"--help"});
  EXPECT_EQ(Top.Exit, 0);
  EXPECT_EQ(Top.Err, "");
  for (const std::string& Name : CommandNames) {
    EXPECT_NE(Top.Out.find("\n  " + Name + " "), std::string::npos) << Name;
    TToolResult Sub = Tool({Name, "--help"});
    EXPECT_EQ(Sub.Exit, 0) << Name;
    EXPECT_NE(Sub.Out.find("Usage: tavrolan-tool " + Name), std::string::npos) << Sub.Out;
  }
  EXPECT_FALSE(fs::exists(InFolder("hcconfig.xml")));
  EXPECT_FALSE(fs::exists(InFolder("Teams")));
}

TEST_F(ToolTest, UsageErrorsExitWithTwoAndOneLineBeforeTouchingTheFolder) {
  const std::vector<std::vector<std::string>> Cases = {
      {},
      {"frobnicate"},
      {"report"},
      {"report", "shelf"},
      {"report", "master", "--format", "pdf"},
      {"report", "master", "--output"},
      {"open", "army"},
      {"open", "master", "Big"},
      {"open", "army", "***"},
      {"count", "army", "I001"},
      {"count", "army", "I001", "two"},
      {"count", "master", "I001", "1"},
      {"count", "inventory", "I001", "1000001"},
      {"check", "extra"},
      {"randomize", "--points", "100"},
      {"randomize", "--figs", "21", "--points", "100"},
      {"randomize", "--figs", "0", "--points", "100"},
      {"randomize", "--figs", "2", "--points", "5001"},
      {"randomize", "--figs", "2", "--points", "100", "--list", "shelf"},
      {"concurrent"},
      {"concurrent", "Alpha", "Alpha"},
      {"cribsheet", "--no-key=maybe"},
      {"scorecard", "--phone"},
  };
  for (const auto& Args : Cases) {
    std::string Line;
    for (const std::string& A : Args) Line += A + " ";
    TToolResult Result = Tool(Args);
    EXPECT_EQ(Result.Exit, 2) << Line;
    EXPECT_EQ(Result.Out, "") << Line;
    EXPECT_EQ(LineCount(Result.Err), 1u) << Line << Result.Err;
    EXPECT_EQ(Result.Err.rfind("tavrolan-tool: ", 0), 0u) << Line << Result.Err;
  }
  EXPECT_FALSE(fs::exists(InFolder("hcconfig.xml")));
  EXPECT_FALSE(fs::exists(InFolder("Teams")));
}

TEST_F(ToolTest, OtherErrorsExitWithOneAndTheirMessage) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> Cases = {
      {{"count", "inventory", "Z999", "1"}, "Unknown figure number: Z999"},
      {{"count", "army", "i001", "1"}, "Unknown figure number: i001"},
      {{"concurrent", "Nobody"}, "Unknown army: Nobody"},
      {{"scorecard", "--second-army", "Nobody", "--output", "-"}, "Unknown army: Nobody"},
      {{"report", "master", "--output", "no/such/folder/r.html"}, "r.html"},
  };
  for (const auto& [Args, Message] : Cases) {
    TToolResult Result = Tool(Args);
    EXPECT_EQ(Result.Exit, 1) << Args[0];
    EXPECT_EQ(Result.Out, "") << Args[0];
    EXPECT_EQ(LineCount(Result.Err), 1u) << Result.Err;
    EXPECT_NE(Result.Err.find(Message), std::string::npos) << Result.Err;
  }
  // A failed command writes nothing, not even the settings of a first start.
  EXPECT_FALSE(fs::exists(InFolder("hcconfig.xml")));

  TToolResult NoFolder = RunTool({"--folder", (FRoot / "missing").string(), "check"}, FWorkDir);
  EXPECT_EQ(NoFolder.Exit, 1);
  EXPECT_NE(NoFolder.Err.find("missing"), std::string::npos) << NoFolder.Err;
  EXPECT_FALSE(fs::exists(FRoot / "missing"));
}

TEST_F(ToolTest, FolderIsResolvedFromWhereTheToolStartsAndDefaultsToItsOwnFolder) {
  TToolResult Relative = RunTool({"--folder", "../program", "check"}, FWorkDir);
  EXPECT_EQ(Relative.Exit, 0) << Relative.Err;
  EXPECT_TRUE(fs::exists(InFolder("hcconfig.xml")));
  EXPECT_FALSE(fs::exists(FWorkDir / "hcconfig.xml"));

  // Without --folder the program folder is the executable's: run a copy of it.
  const fs::path Copy = FRoot / "bin" / "tavrolan-tool";
  fs::create_directories(Copy.parent_path());
  fs::copy_file(TAVROLAN_TOOL, Copy);
  fs::copy_file(InFolder("hcfigdata.xml"), Copy.parent_path() / "hcfigdata.xml");
  std::vector<std::string> Argv = {"check"};
  TToolResult Own = RunTool(Argv, FWorkDir, Copy);
  EXPECT_EQ(Own.Exit, 0) << Own.Err;
  EXPECT_TRUE(fs::exists(Copy.parent_path() / "hcconfig.xml"));
  EXPECT_TRUE(fs::is_directory(Copy.parent_path() / "Teams"));
}
