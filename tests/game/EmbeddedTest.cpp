// The descriptor and figure database built into the program, read the way the
// program reads them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameFixture.h"
#include "core/Resources.h"

namespace {

class Embedded : public GameTest {
 protected:
  void SetUp() override {
    // A skip in SetUp returns from it and the test body does not run, so FGame stays null;
    // TearDown still runs and does not touch FGame.
    if (!FindResource("HRCLXML")) GTEST_SKIP() << "no embedded figure database";
    ResetConfigForTests();
    SetConfigFileName((FFolder.Path / "hcconfig.xml").string());
    // DescriptorText and DatabaseText stay unset here, unlike in MakeGame, which would put the
    // small database into the folder.
    TGameOptions Options;
    Options.ProgramFolder = FFolder.Path.string();
    FGame = std::make_shared<TGame>(Options);  // the embedded descriptor and database
    SetGame(FGame);
  }
};

TEST_F(Embedded, PublishedCounts) {
  const std::string Text = ReadFileBytes(FGame->GetMasterFilePath());
  EXPECT_EQ(Text, std::string(GetResource("HRCLXML")));
  EXPECT_EQ(ReadDatabaseVersion(Text), 318);
  auto Root = XmlParse(Text);  // opened as heroclix, closed as mechwarrior

  std::map<char, int> Letters;
  int Stats = 0, Tips = 0, Flavors = 0, Variants = 0, Figures = 0;
  for (const TXmlElement* Node : Root->Children()) {
    IFigurePtr F = FGame->CreateFigure(*Node);
    // A fatal check, because the number is used next as the registry key and its first character
    // as the key of Letters.
    ASSERT_FALSE(F->GetNum().empty());
    // Registering belongs in this loop: the AfterLoad loop further down walks the registry's keys,
    // not the XML nodes.
    AllFigures()->SetIntf(F->GetNum(), F);
    ++Figures;
    ++Letters[F->GetNum()[0]];
    Stats += F->GetClickCount();
    if (!F->GetFlavor().empty()) ++Flavors;
    for (const TXmlElement* Child : Node->Children()) {
      // The comparison adds 1 only for the exact name tip, so a tip2 child is not counted.
      Tips += Child->Name() == "tip";
      if (Child->Name() != "variant") continue;
      ++Variants;
      EXPECT_EQ(F->GetPoints(), 300);
      EXPECT_EQ(F->GetExpansion()->GetXml(), "special");
    }
  }
  EXPECT_EQ(Figures, 656);
  // The letters add up to the figure total: 175 + 142 + 116 + 113 + 109 + 1 = 656.
  EXPECT_EQ(
      (std::map<char, int>{{'I', 175}, {'H', 142}, {'C', 116}, {'X', 113}, {'J', 109}, {'D', 1}}),
      Letters);
  EXPECT_EQ(Stats, 4020);
  EXPECT_EQ(Tips, 195);
  EXPECT_EQ(Flavors, 2);
  EXPECT_EQ(Variants, 4);

  // Every figure loads; the start-up figure exists and has a dial.
  for (int I = 0; I < AllFigures()->GetKeys()->Count(); ++I) {
    IFigurePtr F = FindRegisteredFigure(AllFigures()->GetKeys()->GetString(I));
    F->AfterLoad();
    EXPECT_EQ(Value(*F, "life"), std::to_string(F->GetClickCount()));
  }
  IFigurePtr Start = FindRegisteredFigure(FGame->GetStartFigureNum());
  ASSERT_TRUE(Start);
  EXPECT_GT(Start->GetClickCount(), 0);
}

}  // namespace
