// The command line itself: help on every level, usage errors (exit 2, one
// line, nothing touched) and the other errors (exit 1 with the message).
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "ToolFixture.h"
#include "core/FileUtils.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> CommandNames = {"report",      "open",      "count",
                                               "check",       "randomize", "concurrent",
                                               "import-file", "scorecard", "cribsheet"};

// Counts line ends, so a message without a final newline counts as no line at all.
size_t LineCount(const std::string& Text) { return std::count(Text.begin(), Text.end(), '\n'); }

}  // namespace

TEST_F(ToolTest, HelpOnEveryLevelNamesTheCommandAndTouchesNothing) {
  TToolResult Top = Tool({"--help"});
  EXPECT_EQ(Top.Exit, 0);
  EXPECT_EQ(Top.Err, "");
  for (const std::string& Name : CommandNames) {
    // The line break, the two spaces and the space after the name tie the match to a row of the
    // command list; the same word inside a description does not count.
    EXPECT_NE(Top.Out.find("\n  " + Name + " "), std::string::npos) << Name;
    TToolResult Sub = Tool({Name, "--help"});
    EXPECT_EQ(Sub.Exit, 0) << Name;
    EXPECT_NE(Sub.Out.find("Usage: tavrolan-tool " + Name), std::string::npos) << Sub.Out;
  }
  // An ordinary start creates both of these, so their absence shows that help ended before the
  // game was built.
  EXPECT_FALSE(fs::exists(InFolder("hcconfig.xml")));
  EXPECT_FALSE(fs::exists(InFolder("Teams")));
}

TEST_F(ToolTest, UsageErrorsExitWithTwoAndOneLineBeforeTouchingTheFolder) {
  // Tool puts the folder option in front of every row, so the empty row stands for a command line
  // with a folder but no command. The rows cover missing, unknown, surplus and repeated arguments
  // as well as numbers and names the parser has to refuse.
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
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with the prefix.
    EXPECT_EQ(Result.Err.rfind("tavrolan-tool: ", 0), 0u) << Line << Result.Err;
  }
  // All rows share one folder, so a single check after the loop catches a row that touched it.
  EXPECT_FALSE(fs::exists(InFolder("hcconfig.xml")));
  EXPECT_FALSE(fs::exists(InFolder("Teams")));
}

TEST_F(ToolTest, OtherErrorsExitWithOneAndTheirMessage) {
  // These arguments are well formed and fail only when they are looked up or used, which separates
  // exit 1 from exit 2. The lower-case i001 shows that figure numbers are matched by case. Each
  // message is a fragment that the error line must contain.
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

  // RunTool is called directly because Tool would add the fixture's own folder. The missing folder
  // must be reported, not created.
  TToolResult NoFolder = RunTool({"--folder", (FRoot / "missing").string(), "check"}, FWorkDir);
  EXPECT_EQ(NoFolder.Exit, 1);
  EXPECT_NE(NoFolder.Err.find("missing"), std::string::npos) << NoFolder.Err;
  EXPECT_FALSE(fs::exists(FRoot / "missing"));
}

TEST_F(ToolTest, FolderIsResolvedFromWhereTheToolStartsAndDefaultsToItsOwnFolder) {
  // From the work folder this path leads to the fixture's program folder; the second check would
  // catch settings written to the starting folder instead.
  TToolResult Relative = RunTool({"--folder", "../program", "check"}, FWorkDir);
  EXPECT_EQ(Relative.Exit, 0) << Relative.Err;
  EXPECT_TRUE(fs::exists(InFolder("hcconfig.xml")));
  EXPECT_FALSE(fs::exists(FWorkDir / "hcconfig.xml"));

  // Without --folder the program folder is the executable's: run a copy of it.
  const fs::path Copy = FRoot / "bin" / "tavrolan-tool";
  fs::create_directories(Copy.parent_path());
  fs::copy_file(TAVROLAN_TOOL, Copy);
  // The copy's folder now acts as the program folder, so the database has to lie beside it.
  fs::copy_file(InFolder("hcfigdata.xml"), Copy.parent_path() / "hcfigdata.xml");
  std::vector<std::string> Argv = {"check"};
  TToolResult Own = RunTool(Argv, FWorkDir, Copy);
  EXPECT_EQ(Own.Exit, 0) << Own.Err;
  EXPECT_TRUE(fs::exists(Copy.parent_path() / "hcconfig.xml"));
  EXPECT_TRUE(fs::is_directory(Copy.parent_path() / "Teams"));
}

namespace {

// The long options a help text lists ("  -h,--help", "  --format TEXT ...").
std::set<std::string> HelpOptions(const std::string& Help) {
  std::set<std::string> Options;
  std::istringstream In(Help);
  // An option must follow the start, a space or a comma, so both names in "-h,--help" are told
  // apart. The second group holds the option without that separator.
  const std::regex Option("(^|[ ,])(--[a-z][a-z-]*)");
  for (std::string Line; std::getline(In, Line);) {
    const size_t First = Line.find_first_not_of(' ');
    // Option rows are indented and start with a dash; headings, blank lines and wrapped
    // descriptions are passed over.
    if (First == std::string::npos || First == 0 || Line[First] != '-') continue;
    // The names end at the first double space, which keeps options mentioned in a description out.
    // For "  --format TEXT  Kind", First is 2 and Names is "--format TEXT". Without a double space
    // the rest of the line is taken.
    const std::string Names = Line.substr(First, Line.find("  ", First) - First);
    for (auto It = std::sregex_iterator(Names.begin(), Names.end(), Option);
         It != std::sregex_iterator(); ++It)
      if ((*It)[2] != "--help") Options.insert((*It)[2]);
  }
  return Options;
}

// The commands the top help lists under "Subcommands:".
std::vector<std::string> HelpCommands(const std::string& Help) {
  std::vector<std::string> Commands;
  std::istringstream In(Help);
  bool Listing = false;
  for (std::string Line; std::getline(In, Line);) {
    if (Line.rfind("Subcommands:", 0) == 0) {
      Listing = true;
    } else if (Listing && Line.rfind("  ", 0) == 0 && Line[2] != ' ') {
      // Exactly two spaces mark a command row; deeper lines continue a description. In "  count
      // Sets" the next space is at 7, so five characters are taken: "count".
      Commands.push_back(Line.substr(2, Line.find(' ', 2) - 2));
    } else if (Listing && Line.empty()) {
      Listing = false;
    }
  }
  return Commands;
}

// The manual page's sections: the tool's own options under "OPTIONS", each command's under
// its ".SS" heading; the long options each names, its troff escapes undone.
std::map<std::string, std::set<std::string>> ManualOptions(const std::string& Page) {
  std::map<std::string, std::set<std::string>> Sections;
  std::istringstream In(Page);
  std::string Section;
  const std::regex Option("--[a-z][a-z-]*");
  for (std::string Line; std::getline(In, Line);) {
    // The escapes have to go before the options are searched: a bold \-\-folder becomes --folder
    // only after both replacements. Dropping the quotes lets a quoted heading compare equal as
    // well.
    Line = std::regex_replace(Line, std::regex(R"(\\f[BIRP]|\\&|")"), "");
    Line = std::regex_replace(Line, std::regex(R"(\\-)"), "-");
    // The empty name stands for the tool's own options and "-" for a section to skip. A later .SS
    // line ends the skipping, so command headings count under whichever section they stand.
    if (Line.rfind(".SH ", 0) == 0) Section = Line == ".SH OPTIONS" ? "" : "-";
    if (Line.rfind(".SS ", 0) == 0) Section = Line.substr(4, Line.find(' ', 4) - 4);
    if (Section == "-") continue;
    // Looking the section up creates it, so a command without options still gets an empty set and
    // can equal its entry from the help.
    auto& Options = Sections[Section];
    for (auto It = std::sregex_iterator(Line.begin(), Line.end(), Option);
         It != std::sregex_iterator(); ++It)
      if (It->str() != "--help") Options.insert(It->str());
  }
  Sections.erase("-");
  return Sections;
}

}  // namespace

// The manual page the package installs is written by hand: it must name every command and
// option the help names, and no other.
TEST_F(ToolTest, TheManualPageAgreesWithTheHelp) {
  const std::string Page =
      ReadFileBytes(std::string(TAVROLAN_TEST_DATA) + "/../packaging/tavrolan-tool.1");
  const std::map<std::string, std::set<std::string>> Manual = ManualOptions(Page);
  const std::string Top = Tool({"--help"}).Out;
  // The empty key matches the one ManualOptions uses for the tool's own options.
  std::map<std::string, std::set<std::string>> Help{{"", HelpOptions(Top)}};
  const std::vector<std::string> Commands = HelpCommands(Top);
  for (const std::string& Name : CommandNames)
    EXPECT_NE(std::find(Commands.begin(), Commands.end(), Name), Commands.end()) << Top;
  // Built from the commands the help lists, not from CommandNames, so a command added to the tool
  // but not to the manual makes the maps differ.
  for (const std::string& Name : Commands) Help[Name] = HelpOptions(Tool({Name, "--help"}).Out);
  EXPECT_EQ(Manual, Help);
  // Naming the expected options guards the parsing itself: if both readers found nothing, the two
  // maps could still agree.
  EXPECT_EQ(Help[""], (std::set<std::string>{"--folder", "--wait"}));
}
