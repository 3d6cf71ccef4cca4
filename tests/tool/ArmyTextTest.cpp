// army-export and army-import: armies as text through the tool.
#include <filesystem>

#include "ToolFixture.h"
#include "lists/FigureListDef.h"

namespace {

// Sends one army out through army-export and back through army-import in three formats, then
// checks that an import with unmatched lines is refused as a whole. The tool reads and writes text
// files in FWorkDir, while the lists and settings it works on live under FFolder. Results are read
// through a TModelGame built after the tool has run, so it sees what the tool left on disk.
TEST_F(ToolTest, ArmyTextRoundTripsInEveryFormat) {
  WriteArmy("Raid",
            ListText({{"C002", 2}, {"H001", 1}, {"X001b", 1}, {"I002", 3}}, " pointlimit=\"400\""));
  SetCurrentLists("", "Raid", "");
  int Made = 0;
  for (const char* Format : {"text", "markdown", "bbcode"}) {
    SCOPED_TRACE(Format);
    const std::string Text = ToolOut({"army-export", "--format", Format});
    // The points are those of the whole line: 2 figures at 45 points each give 90.
    EXPECT_NE(Text.find("2 x Experienced Emberlash (C002) - 90 pts"), std::string::npos) << Text;
    WriteText(FWorkDir / "army.txt", Text);
    // Each format needs a name of its own, because army-import refuses a name that exists already.
    const std::string Name = "Copy" + std::to_string(++Made);
    EXPECT_EQ(ToolOut({"army-import", "army.txt", "--name", Name}),
              "Made the army " + Name + " of 4 figure lines\n");
    TModelGame Model(FFolder);
    const TFigList& Copy = Model.List("army");
    EXPECT_EQ(Copy.DisplayName(), Name);
    // X001 has to stay at 0: the line for X001b must come back under that very number and not
    // under the figure it belongs to.
    for (const char* Num : {"C002", "H001", "X001b", "I002", "X001"})
      EXPECT_EQ(Copy.CountOf(Num), Num == std::string("C002")   ? 2
                                   : Num == std::string("I002") ? 3
                                   : Num == std::string("X001") ? 0
                                                                : 1)
          << Num;
    EXPECT_EQ(Copy.GetPointLimit(), 400);
    // The import made the copy the current army, so Raid is made current again. Otherwise the next
    // format would export the copy.
    SetCurrentLists("", "Raid", "");
  }
}

TEST_F(ToolTest, ArmyImportNamesEveryLineItCannotMatchAndWritesNothing) {
  WriteText(FWorkDir / "typed.txt", "2 Quillon\nEmberlash\nZorn the Unknown\n1x Tessaly 40\n");
  const TToolResult Refused = Tool({"army-import", "typed.txt", "--name", "Typed"});
  EXPECT_EQ(Refused.Exit, 1);
  EXPECT_NE(Refused.Err.find("Line 2: \"Emberlash\" names several figures: C001 (Rookie "
                             "Emberlash, 30 pts), C002 (Experienced Emberlash, 45 pts)"),
            std::string::npos)
      << Refused.Err;
  EXPECT_NE(Refused.Err.find("Line 3: \"Zorn the Unknown\" matches no figure"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(FFolder / "Teams" / "Typed.xml"));

  WriteText(FWorkDir / "typed.txt", "2 Quillon\nrookie emberlash\n1x Tessaly 40\n");
  EXPECT_EQ(ToolOut({"army-import", "typed.txt", "--name", "Typed"}),
            "Made the army Typed of 3 figure lines\n");
  const TToolResult Again = Tool({"army-import", "typed.txt", "--name", "Typed"});
  EXPECT_EQ(Again.Exit, 1);
  EXPECT_NE(Again.Err.find("exists already"), std::string::npos);
  // Exit code 2 stands for a wrong command line, 1 for a well-formed command that failed.
  EXPECT_EQ(Tool({"army-export", "--format", "html"}).Exit, 2);
}

}  // namespace
