// open, count and check, each compared with the same operation of the model
// on the same program folder.
#include <filesystem>

#include "ToolFixture.h"
#include "core/TextHelpers.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"

namespace fs = std::filesystem;

namespace {

struct TKindFolder {
  std::string Kind;
  std::string Folder;
};
const std::vector<TKindFolder> EditableKinds = {
    {"inventory", "HCInventories"}, {"army", "Teams"}, {"trade", "HCTrades"}};

std::string LastName(IConfig& Config, const std::string& Kind) {
  if (Kind == "inventory") return Config.GetDefaultInventory();
  if (Kind == "army") return Config.GetLastArmy();
  return Config.GetLastTrade();
}

}  // namespace

TEST_F(ToolTest, OpenMakesTheNamedListCurrentAndWritesItInTheProgramsLayout) {
  for (const TKindFolder& K : EditableKinds) {
    // An older file: numbers without their set letter, a figure nobody knows.
    const fs::path File = InFolder(K.Folder) / "Club Stock.xml";
    WriteText(File,
              "<army notes=\"Shelf 2\"><figure count=\"2\" id=\"I002\"/>"
              "<figure count=\"1\" id=\"Q404\"/></army>");
    EXPECT_EQ(ToolOut({"open", K.Kind, "Club Stock"}), "") << K.Kind;
    // A new name gets an empty file at once; the colon its file cannot hold is named.
    const TToolResult Fresh = Tool({"open", K.Kind, "  Fresh: Start "});
    EXPECT_EQ(Fresh.Exit, 0) << K.Kind;
    EXPECT_EQ(Fresh.Err, "tavrolan-tool: Saved as \"Fresh Start\": a file name cannot hold :\n");
    EXPECT_EQ(ReadText(InFolder(K.Folder) / "Fresh Start.xml"), "<army/>\r\n");
    EXPECT_EQ(ToolOut({"open", K.Kind, "Club Stock"}), "") << K.Kind;

    TModelGame Model(FFolder);
    EXPECT_EQ(LastName(Model.Config(), K.Kind), "Club Stock");
    TFigList& List = Model.List(K.Kind);
    EXPECT_EQ(List.GetFileName(), File.string());
    EXPECT_EQ(ReadText(File), List.ToXMLText()) << K.Kind;
    EXPECT_EQ(List.CountOf("I002"), 2);
    EXPECT_EQ(List.GetNotes(), "Shelf 2");
  }
}

// The list is named after its file: a name the file cannot hold whole is saved under what it
// keeps, and the tool says so (in the terminal's UTF-8) instead of changing it silently.
TEST_F(ToolTest, OpenSaysWhenTheFileNameLeavesLettersOut) {
  const TToolResult Lossy = Tool({"open", "army",
                                  "\xC5\x81\xC3\xB3"
                                  "d\xC5\xBA \xC3\xA4rmy 2"});
  EXPECT_EQ(Lossy.Exit, 0) << Lossy.Err;
  EXPECT_EQ(Lossy.Out, "");
  EXPECT_EQ(Lossy.Err,
            "tavrolan-tool: Saved as \"d rmy 2\": a file name cannot hold \xC5\x81 \xC3\xB3 "
            "\xC5\xBA \xC3\xA4\n");
  EXPECT_TRUE(fs::exists(InFolder("Teams") / "d rmy 2.xml"));
  const TToolResult Plain = Tool({"open", "army", "Spring Army 2"});
  EXPECT_EQ(Plain.Exit, 0) << Plain.Err;
  EXPECT_EQ(Plain.Err, "");
}

TEST_F(ToolTest, CountChangesOneStepAtATimeWithTheRulesOfTheKindAndSaves) {
  struct TCase {
    std::string Kind;
    std::string Start;  // the list file before
    std::vector<std::pair<std::string, int>> Steps;
    std::vector<std::pair<std::string, int>> Expected;  // some numbers afterwards
  };
  const std::vector<TCase> Cases = {
      // An inventory keeps a figure and its virtual figures on one number.
      {"inventory", "<army/>", {{"X001", 2}}, {{"X001", 2}, {"X001a", 2}, {"X001b", 2}}},
      {"inventory", ListText({{"X001", 3}}), {{"X001b", -1}}, {{"X001", 2}, {"X001a", 2}}},
      {"inventory", ListText({{"I001", 1}}), {{"I001", -5}}, {{"I001", 0}}},
      // An army stops at 0; a trade list goes below for figures offered.
      {"army", ListText({{"I001", 1}}), {{"I001", -3}, {"C001", 2}}, {{"I001", 0}, {"C001", 2}}},
      {"trade", "<army/>", {{"I001", -2}}, {{"I001", -2}}},
      {"trade", "<army/>", {{"I001", -2}, {"I001", 3}}, {{"I001", 1}}},
  };
  for (const TCase& C : Cases) {
    const std::string Name = "Counted";
    const std::string Kind = C.Kind;
    SetCurrentLists(Name, Name, Name);
    const std::string Sub = Kind == "inventory" ? "HCInventories"
                            : Kind == "army"    ? "Teams"
                                                : "HCTrades";
    const fs::path File = InFolder(Sub) / "Counted.xml";
    WriteText(File, C.Start);

    std::string Expected;
    {
      TModelGame Model(FFolder);
      TFigList& List = Model.List(Kind);
      for (const auto& [Num, Delta] : C.Steps)
        for (int I = 0; I < std::abs(Delta); ++I)
          Delta > 0 ? List.AddCount(Num, 1) : List.RemoveCount(Num, 1);
      Expected = List.ToXMLText();
      for (const auto& [Num, Count] : C.Expected) EXPECT_EQ(List.CountOf(Num), Count) << Num;
    }
    for (const auto& [Num, Delta] : C.Steps)
      EXPECT_EQ(ToolOut({"count", Kind, Num, std::to_string(Delta)}), "");
    EXPECT_EQ(ReadText(File), Expected) << Kind << " " << C.Start;
  }
}

TEST_F(ToolTest, CountStopsAtAMillionAndLeavesTheFileAlone) {
  SetCurrentLists("", "Huge", "");
  const std::string Start = ListText({{"I001", 1000000}});
  WriteArmy("Huge", Start);
  TToolResult Result = Tool({"count", "army", "I001", "1"});
  EXPECT_EQ(Result.Exit, 1);
  EXPECT_NE(Result.Err.find("I001"), std::string::npos) << Result.Err;
  EXPECT_EQ(ReadText(InFolder("Teams") / "Huge.xml"), Start);
}

TEST_F(ToolTest, CheckPrintsTheVerdictTheWarningsAndTheMissingFiguresOfTheModelsCheck) {
  struct TCase {
    std::vector<std::pair<std::string, int>> Army, Inventory;
    std::string Expected;
  };
  const std::vector<TCase> Cases = {
      {{{"I001", 1}, {"C001", 2}}, {{"I001", 1}, {"C001", 2}}, " Army is legal\n"},
      {{{"I001", 3}}, {{"I001", 1}}, " Army is legal\n2 Rookie Quillon\n"},
      // A name holding ", " stays on its warning's line.
      {{{"H001", 2}, {"H002", 1}, {"X001a", 1}},
       {{"H001", 1}, {"X001", 1}},
       " Army is illegal\n"
       " Team contains arch enemies! (Vex, the Hollow and Brightmoor)\n"
       " Army contains duplicate uniques\n"
       "1 Unique Brightmoor\n"
       "1 Unique Vex, the Hollow\n"},
  };
  for (const TCase& C : Cases) {
    SetCurrentLists("Owned", "Checked", "");
    WriteArmy("Checked", ListText(C.Army));
    WriteInventory("Owned", ListText(C.Inventory));
    const std::string Out = ToolOut({"check"});
    EXPECT_EQ(Out, C.Expected);

    TModelGame Model(FFolder);
    TFigListArmy& Army = Model.Game().GetArmy();
    Army.Validate();
    std::string FromModel = Army.GetWarnings().empty() ? " Army is legal\n" : " Army is illegal\n";
    if (!Army.GetWarnings().empty()) {
      std::string Warnings = Army.GetWarnings();
      for (size_t At; (At = Warnings.find(",  ")) != std::string::npos;)
        Warnings.replace(At, 2, "\n");
      FromModel += Warnings + "\n";
    }
    for (int I = 0; I < Army.GetMissing()->Count(); ++I)
      FromModel += Army.GetMissing()->GetString(I) + "\n";
    EXPECT_EQ(Out, FromModel);
  }
}
