#include <gtest/gtest.h>

#include <string>

#include "lists/ListsFixture.h"
#include "online/ImportFile.h"

namespace {
using SiteInventory = ListsTest;
}

TEST_F(SiteInventory, ImportFileListsEveryRealFigureWithASiteCode) {
  TFigListInventory& inventory = Game->GetInventory();
  inventory.SetCount("C001", 2);
  inventory.SetCount("H001", 1);
  inventory.SetCount("X001", 4);  // its virtual figures X001a and X001b are left out
  // Site codes: the expansion's prefix and the number without its first
  // character; the giant's expansion has no prefix.
  EXPECT_EQ(BuildImportFile(inventory),
            "001,4\r\nct001,2\r\nct002,0\r\nct003,0\r\nht001,1\r\nht002,0\r\nic001,0\r\n"
            "ic002,0\r\n");
  EXPECT_STREQ(ImportFileName, "vexholms-import.csv");
}

TEST_F(SiteInventory, CollectionBodySetsTheCountsItReports) {
  TFigListInventory& inventory = Game->GetInventory();
  for (const char* num : {"C001", "C002", "C003", "H001", "H002", "I001", "I002"}) {
    inventory.SetCount(num, 7);
  }
  ResetSiteCounts(Game->GetMaster(), inventory);
  EXPECT_EQ(inventory.CountOf("C002"), 0);

  const IStringHashPtr codes = BuildSiteCodeIndex(Game->GetMaster());
  EXPECT_EQ(codes->GetInfo("ct001"), "C001");
  EXPECT_FALSE(codes->Contains(""));
  const std::string body =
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
  EXPECT_EQ(ParseCollectionBody(body, *codes, inventory), 4);
  const struct {
    const char* Num;
    int Count;
  } expected[] = {{"C001", 3},  {"C002", 0}, {"C003", 0}, {"H001", 2},  {"H002", 0},
                  {"I001", 12}, {"I002", 0}, {"X001", 5}, {"X001a", 5}, {"X001b", 5}};
  for (const auto& e : expected) EXPECT_EQ(inventory.CountOf(e.Num), e.Count) << e.Num;
  EXPECT_EQ(ParseCollectionBody("", *codes, inventory), 0);
}
