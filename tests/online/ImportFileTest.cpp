#include <gtest/gtest.h>

#include <string>

#include "lists/ListsFixture.h"
#include "online/ImportFile.h"

namespace {
using SiteInventory = ListsTest;
}

TEST_F(SiteInventory, ImportFileListsEveryRealFigureWithASiteCode) {
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.SetCount("C001", 2);
  Inventory.SetCount("H001", 1);
  Inventory.SetCount("X001", 4);  // its virtual figures X001a and X001b are left out
  // Site codes: the expansion's prefix and the number without its first
  // character; the giant's expansion has no prefix.
  EXPECT_EQ(BuildImportFile(Inventory),
            "001,4\r\nct001,2\r\nct002,0\r\nct003,0\r\nht001,1\r\nht002,0\r\nic001,0\r\n"
            "ic002,0\r\n");
  EXPECT_STREQ(ImportFileName, "vexholms-import.csv");
}

TEST_F(SiteInventory, CollectionBodySetsTheCountsItReports) {
  TFigListInventory& Inventory = FGame->GetInventory();
  for (const char* Num : {"C001", "C002", "C003", "H001", "H002", "I001", "I002"}) {
    Inventory.SetCount(Num, 7);
  }
  ResetSiteCounts(FGame->GetMaster(), Inventory);
  EXPECT_EQ(Inventory.CountOf("C002"), 0);

  const IStringHashPtr Codes = BuildSiteCodeIndex(FGame->GetMaster());
  EXPECT_EQ(Codes->GetInfo("ct001"), "C001");
  EXPECT_FALSE(Codes->Contains(""));
  const std::string Body =
      "ignored,ct001,Ashfall,3abcd\r\n"              // sets 3
      "ignored,ct002,9abcd\n"                        // two fields after the first comma
      "ignored,ct003,Ashfall,3.5abcd\r"              // not a whole number once cut
      "ignored,zz999,Nobody,4abcd\r\n"               // unknown site code
      "ignored,\"ht001\",\"Gloom, warden\",2abcd\n"  // quoted fields
      "ignored,ic001,Quill Feather,12abcd\n"         // blanks separate fields too
      "ignored,ic002,Tessellate,-1abcd\n"            // below 0
      "ignored,ht002,Brightmoor,99999999999abcd\n"   // beyond any count
      "ignored,001,Colossus Nine,5....\n"            // the base's virtual figures follow
      "ct002,Ashfall,6abcd\n"                        // the first field is dropped: no code
      "\n"
      "ignored,ct003,Ashfall,abc\n";  // shorter than four characters
  EXPECT_EQ(ParseCollectionBody(Body, *Codes, Inventory), 4);
  const struct {
    const char* Num;
    int Count;
  } Expected[] = {{"C001", 3},  {"C002", 0}, {"C003", 0}, {"H001", 2},  {"H002", 0},
                  {"I001", 12}, {"I002", 0}, {"X001", 5}, {"X001a", 5}, {"X001b", 5}};
  for (const auto& E : Expected) EXPECT_EQ(Inventory.CountOf(E.Num), E.Count) << E.Num;
  EXPECT_EQ(ParseCollectionBody("", *Codes, Inventory), 0);
}

namespace {

// A database whose site codes would add lines and fields of their own to the import file.
class DamagedSiteCodes : public ListsTest {
 protected:
  std::string Database() const override {
    std::string Text = ListsDatabase;
    const auto Add = [&Text](const std::string& Num, const std::string& Code) {
      const std::string Mark = "num=\"" + Num + "\"";
      Text.replace(Text.find(Mark), Mark.size(), Mark + " vexholmscode=\"" + Code + "\"");
    };
    Add("C002", "zz1&crlf;zz999,5");
    Add("C003", "zz2,7");
    return Text;
  }
};

}  // namespace

TEST_F(DamagedSiteCodes, CodesWithLineBreaksOrSeparatorsAreLeftOut) {
  ASSERT_EQ(Figure("C002")->GetVexholmsCode(), "zz1\r\nzz999,5");
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.SetCount("C002", 3);
  Inventory.SetCount("C003", 2);
  EXPECT_EQ(BuildImportFile(Inventory),
            "001,0\r\nct001,0\r\nht001,0\r\nht002,0\r\nic001,0\r\nic002,0\r\n");
  EXPECT_FALSE(BuildSiteCodeIndex(FGame->GetMaster())->Contains("zz2,7"));
  for (const char* Bad : {"", "a\tb", "a\x7F", "a;b", "a\"b", "a\rb", "a,b"})
    EXPECT_FALSE(IsUsableSiteCode(Bad)) << Bad;
  for (const char* Good : {"ct001", "001", "x-1.b_2"}) EXPECT_TRUE(IsUsableSiteCode(Good)) << Good;
}

// What passes for a collection text before anything of it is applied.
TEST(CollectionBodyCheck, OnlyCollectionLinesAndOneHeaderPass) {
  const struct {
    const char* Body;
    int Lines;
    const char* NotACollection;
  } Cases[] = {
      {"x,ct001,Ashfall,3abcd\r\nx,zz999,Nobody,4abcd\r\n", 2, ""},
      {"User,Code,Name,Have\r\nx,ct001,Ashfall,3abcd\r\n\r\n", 1, ""},
      {"User,Code,Name,Have\r\n", 0, ""},
      {"", 0, "an empty reply"},
      {"\r\n  \r\n", 0, "an empty reply"},
      {"<html>Down for maintenance</html>", 0,
       "a line beginning '<html>Down for maintenance</html>'"},
      {"x,ct001,Ashfall,3abcd\r\nUser,Code,Name,Have\r\n", 0,
       "a line beginning 'User,Code,Name,Have'"},
      {"x,ct001,Ashfall,3.5abcd\r\n", 0, "a line beginning 'x,ct001,Ashfall,3.5abcd'"},
      {"x,ct001,Ashfall,3abcd\r\nx,ct002,9abcd\r\n", 0, "a line beginning 'x,ct002,9abcd'"},
  };
  for (const auto& Case : Cases) {
    const TCollectionBodyCheck Check = CheckCollectionBody(Case.Body);
    EXPECT_EQ(Check.NotACollection, Case.NotACollection) << Case.Body;
    if (Check.NotACollection.empty()) {
      EXPECT_EQ(Check.Lines, Case.Lines) << Case.Body;
    }
  }
}
