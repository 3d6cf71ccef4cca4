// import-file, scorecard and cribsheet, compared with the model's builders
// on the same lists and settings.
#include <filesystem>

#include "ToolFixture.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "online/ImportFile.h"
#include "reports/ArmyDocuments.h"
#include "reports/ArmySource.h"
#include "reports/ReportText.h"

namespace fs = std::filesystem;

namespace {

// Runs the three document commands on the lists and player details that SetUp stores. By default a
// command writes its document into the program folder and prints nothing; with "--output -" it
// prints the document instead. Each test runs the tool first and builds its TModelGame afterwards,
// so the model works from the settings the tool left, including fields the tool itself has stored.
constexpr const char* PlayerSection = "formScoreCardFiller";

class DocumentsTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    SetCurrentLists("Owned", "Strike", "");
    // No e-mail is stored here, so the scorecard test can tell a field given on the command line
    // from one that was kept.
    EditSettings([](IConfig& Config) {
      Config.WriteString(PlayerSection, "name", "Ada Quill");
      Config.WriteString(PlayerSection, "phone", "555 0100");
    });
    WriteInventory("Owned", ListText({{"C001", 2}, {"I002", 3}, {"X001", 1}}));
    // The notes hold an encoded line break. The crib sheet test looks for "then push", the part
    // after it, to see that the second line is not lost.
    WriteArmy("Strike", ListText({{"C001", 1}, {"H001", 1}, {"I002", 2}},
                                 " notes=\"Hold the bridge&crlf;then push\""));
    WriteArmy("Reserve", ListText({{"X001b", 1}}));
  }
};

}  // namespace

TEST_F(DocumentsTest, ImportFileIsTheModelsFileOfTheCurrentInventory) {
  EXPECT_EQ(ToolOut({"import-file"}), "");
  const std::string Written = ReadText(InFolder(ImportFileName));
  EXPECT_EQ(ToolOut({"import-file", "--output", "-"}), Written);
  TModelGame Model(FFolder);
  EXPECT_EQ(Written, BuildImportFile(Model.Game().GetInventory()));
  // zz777 is the site code of I002, of which the inventory holds 3. This fixed row guards against
  // the tool and the builder being wrong in the same way.
  EXPECT_NE(Written.find("zz777,3\r\n"), std::string::npos) << Written;
}

TEST_F(DocumentsTest, CribSheetWithAndWithoutTheKey) {
  EXPECT_EQ(ToolOut({"cribsheet"}), "");
  const std::string WithKey = ReadText(InFolder(CribSheetFileName));
  const std::string WithoutKey = ToolOut({"cribsheet", "--no-key", "--output", "-"});
  TModelGame Model(FFolder);
  const TArmyListing Army = ArmyListingOf(Model.Game().GetArmy());
  const std::string WebSite = ProductWebSite(Model.Config());
  EXPECT_EQ(WithKey, BuildCribSheet(Army, true, WebSite));
  EXPECT_EQ(WithoutKey, BuildCribSheet(Army, false, WebSite));
  // Without this, both comparisons above would still pass if the key setting had no effect.
  EXPECT_NE(WithKey, WithoutKey);
  EXPECT_NE(WithKey.find("then push"), std::string::npos);
}

TEST_F(DocumentsTest, ScorecardTakesTheStoredFieldsKeepsTheGivenOnesAndPrintsASecondArmy) {
  // An empty --phone counts as given: it clears the stored number rather than falling back to it.
  EXPECT_EQ(ToolOut({"scorecard", "--email", "ada@example.org", "--phone", ""}), "");
  const std::string Single = ReadText(InFolder(ScorecardFileName));
  // This run gives no player fields, so the e-mail address in its output can only come from what
  // the first run stored.
  const std::string Double = ToolOut({"scorecard", "--second-army", "Reserve", "--output", "-"});

  TModelGame Model(FFolder);
  IConfig& Config = Model.Config();
  // Given fields are kept for next time; the others stay as they were.
  EXPECT_EQ(Config.ReadString(PlayerSection, "name"), "Ada Quill");
  EXPECT_EQ(Config.ReadString(PlayerSection, "phone"), "");
  EXPECT_EQ(Config.ReadString(PlayerSection, "email"), "ada@example.org");
  // The second army is read from its file; the current army stays.
  EXPECT_EQ(Config.GetLastArmy(), "Strike");

  TPlayerInfo Player{"Ada Quill", "", "", "ada@example.org"};
  // The first listing is taken before OpenArmy below, because GetArmy then returns Reserve. The
  // check of GetLastArmy comes earlier for the same reason.
  const TArmyListing First = ArmyListingOf(Model.Game().GetArmy());
  const std::string WebSite = ProductWebSite(Config);
  // A null second army stands for a card with one army only.
  EXPECT_EQ(Single, BuildScorecard(Player, First, nullptr, WebSite));
  Model.Game().OpenArmy("Reserve");
  const TArmyListing Second = ArmyListingOf(Model.Game().GetArmy());
  EXPECT_EQ(Double, BuildScorecard(Player, First, &Second, WebSite));
  EXPECT_NE(Double.find("Reserve (1 figs at 110 points)"), std::string::npos);
}

// A name typed in the terminal (UTF-8) keeps every letter: the settings and the document hold
// the code page's byte or the reference of each, and the document says its character set.
TEST_F(DocumentsTest, ScorecardKeepsANameBeyondTheCodePage) {
  const TToolResult Result =
      Tool({"scorecard", "--name",
            "\xC5\x81ukasz \xCE\xA9mega \xD0\x9F\xD1\x91\xD1\x82\xD1\x80 No\xC3\xABl"});
  ASSERT_EQ(Result.Exit, 0) << Result.Err;
  // The letter ë is in windows-1252 and is kept as its one byte EB. The others are not and become
  // decimal references: Ł is U+0141, which is 321.
  const std::string Kept = "&#321;ukasz &#937;mega &#1055;&#1105;&#1090;&#1088; No\xEBl";
  TModelGame Model(FFolder);
  EXPECT_EQ(Model.Config().ReadString(PlayerSection, "name"), Kept);
  const std::string Card = ReadText(InFolder(ScorecardFileName));
  // The references must reach the page as they are; escaping their ampersands again would show the
  // digits instead of the letters.
  EXPECT_NE(Card.find("<tr><td>" + Kept + "</td>"), std::string::npos) << Card;
  EXPECT_NE(Card.find("<meta charset=\"windows-1252\">"), std::string::npos);
}
