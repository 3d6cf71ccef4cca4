// completion, trade-match, backup and restore.
#include <filesystem>

#include "ToolFixture.h"

namespace {

// Runs the collector's commands on small lists whose figures and points can be added up by hand.
// Has looks for single rows or phrases, so a test fixes only the parts of the output it is about.
// The backup test is one sequence in which each step needs the files left by the step before: back
// up, change, dry run, restore, then a damaged archive.
bool Has(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

TEST_F(ToolTest, CompletionPerSetAsTextOrCsvAndOneSet) {
  SetCurrentLists("Shelf", "", "");
  // X001a is a start position of X001: one figure of the special set, held once.
  WriteInventory("Shelf", ListText({{"C001", 2}, {"C002", 1}, {"X001", 1}, {"X001a", 1}}));

  const std::string Csv = ToolOut({"completion", "--format", "csv"});
  // Cuts out the first line with its line end, so the CR LF of the CSV is checked as well.
  EXPECT_EQ(Csv.substr(0, Csv.find('\n') + 1),
            "Set,Rarity,Owned,Figures,Percent,Copies,Points\r\n");
  EXPECT_TRUE(Has(Csv, "\"Infinity Challenge\",,0,2,0.0,0,0\r\n")) << Csv;
  // An empty rarity marks the row for the whole set. Two C001 at 30 points and one C002 at 45 make
  // 3 copies and 105 points, with 2 of 2 figures owned.
  EXPECT_TRUE(Has(Csv, "\"Clobberin Time\",,2,2,100.0,3,105\r\n")) << Csv;
  EXPECT_TRUE(Has(Csv, "\"Clobberin Time\",2,1,1,100.0,1,45\r\n")) << Csv;
  EXPECT_TRUE(Has(Csv, "\"Special\",,1,1,100.0,1,320\r\n")) << Csv;
  // The total adds up the set rows: 2 + 1 of 7 figures is 42.9 percent, 3 + 1 copies, and 105 +
  // 320 points. Counting X001a separately would raise the copies to 5.
  EXPECT_TRUE(Has(Csv, "\"Total\",,3,7,42.9,4,425\r\n")) << Csv;
  EXPECT_FALSE(Has(Csv, "Xplosion"));  // a set with no figures is left out

  const std::string Text = ToolOut({"completion"});
  EXPECT_TRUE(Has(Text, "Hypertime")) << Text;
  EXPECT_TRUE(Has(Text, "Total")) << Text;

  // The set is called Hypertime in the output, so this also checks that its name is found whatever
  // the case.
  const std::string One = ToolOut({"completion", "--set", "hypertime"});
  EXPECT_FALSE(Has(One, "Clobberin")) << One;
  EXPECT_TRUE(Has(One, "Missing:\n  H001 ")) << One;
  EXPECT_TRUE(Has(One, "  H002 Unique Brightmoor\n")) << One;

  const TToolResult Unknown = Tool({"completion", "--set", "Nowhere"});
  EXPECT_EQ(Unknown.Exit, 1);
  EXPECT_TRUE(Has(Unknown.Err, "No set is called \"Nowhere\"")) << Unknown.Err;
  EXPECT_EQ(Tool({"completion", "--format", "xml"}).Exit, 2);
}

TEST_F(ToolTest, TradeMatchBothWaysAndWhatIsNoTradeList) {
  SetCurrentLists("", "", "Swap");
  // A positive count is a figure wanted, a negative one a figure offered. Their lists hold the
  // opposite signs, so both figures match. The smaller count decides: we want 1 C002 and they
  // offer 3, which makes 1 figure for 45 points.
  WriteTrade("Swap", ListText({{"C002", 1}, {"I001", -2}}));
  WriteText(FWorkDir / "theirs.csv", "Figure,Count\nC002,-3\nI001,1\nQ999,2\n");
  WriteText(FWorkDir / "theirs.xml", ListText({{"C002", -3}, {"I001", 1}, {"Q999", 2}}));
  // The length is given because the data holds zero bytes, and a plain C string would end at the
  // first of them.
  WriteText(FWorkDir / "picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));

  for (const char* File : {"theirs.csv", "theirs.xml"}) {
    const std::string Csv = ToolOut({"trade-match", File, "--format", "csv"});
    EXPECT_TRUE(Has(Csv, "they offer,\"C002\",\"Experienced Emberlash\",1,45,45\r\n")) << Csv;
    EXPECT_TRUE(Has(Csv, "they want,\"I001\",\"Rookie Quillon\",1,25,25\r\n")) << Csv;
    // A number the program does not know is still reported, with its count but with name and
    // points left empty.
    EXPECT_TRUE(Has(Csv, "unknown,\"Q999\",,2,,\r\n")) << Csv;
  }
  const std::string Text = ToolOut({"trade-match", "theirs.csv"});
  EXPECT_TRUE(Has(Text, "They offer, we want:")) << Text;
  EXPECT_TRUE(Has(Text, "Total: 1 figures, 45 points")) << Text;

  const TToolResult Picture = Tool({"trade-match", "picture.png"});
  EXPECT_EQ(Picture.Exit, 1);
  EXPECT_TRUE(Has(Picture.Err, "is neither a list file nor a CSV file")) << Picture.Err;
  EXPECT_EQ(Tool({"trade-match", "missing.csv"}).Exit, 1);
  EXPECT_EQ(Tool({"trade-match"}).Exit, 2);
}

TEST_F(ToolTest, BackupAndRestoreKeepingReplacedFilesAside) {
  namespace fs = std::filesystem;
  SetCurrentLists("Shelf", "", "");
  const std::string Shelf = ListText({{"C001", 2}});
  WriteInventory("Shelf", Shelf);
  // Again with an explicit length, for the zero byte in the middle.
  WriteText(InFolder("hcpics/I001.jpg"), std::string("\xFF\xD8\xFF\0\xFF\xD9", 6));

  const std::string Out = ToolOut({"backup", "saved.zip"});
  EXPECT_TRUE(Has(Out, "Backed up to saved.zip: Tavrolan 3.18")) << Out;
  EXPECT_TRUE(Has(Out, "1 pictures")) << Out;
  ASSERT_TRUE(fs::exists(FWorkDir / "saved.zip"));

  // One file now differs from the backup and one is gone, which gives the restore exactly one file
  // to replace and one to add.
  const std::string Changed = ListText({{"C001", 9}});
  WriteInventory("Shelf", Changed);
  fs::remove(InFolder("hcpics/I001.jpg"));
  const std::string Dry = ToolOut({"restore", "saved.zip", "--dry-run"});
  EXPECT_TRUE(Has(Dry, "replace HCInventories/Shelf.xml\n")) << Dry;
  EXPECT_TRUE(Has(Dry, "add     hcpics/I001.jpg\n")) << Dry;
  EXPECT_TRUE(Has(Dry, "Would restore: 1 new, 1 replaced")) << Dry;
  // The dry run names the same work as the real one but must leave the changed inventory as it is.
  EXPECT_EQ(ReadText(InFolder("HCInventories/Shelf.xml")), Changed);

  const std::string Done = ToolOut({"restore", "saved.zip"});
  EXPECT_TRUE(Has(Done, "Restored: 1 new, 1 replaced")) << Done;
  EXPECT_EQ(ReadText(InFolder("HCInventories/Shelf.xml")), Shelf);
  // The file that was replaced is kept beside the restored one, so the newer counts are not lost.
  EXPECT_EQ(ReadText(InFolder("HCInventories/Shelf.replaced-1.bak")), Changed);
  EXPECT_TRUE(fs::exists(InFolder("hcpics/I001.jpg")));

  // A ZIP file has its directory at the end, so the first 100 bytes alone cannot be read as an
  // archive.
  WriteText(FWorkDir / "broken.zip", ReadText(FWorkDir / "saved.zip").substr(0, 100));
  WriteInventory("Shelf", Changed);
  const TToolResult Broken = Tool({"restore", "broken.zip"});
  EXPECT_EQ(Broken.Exit, 1);
  EXPECT_TRUE(Has(Broken.Err, "is refused")) << Broken.Err;
  EXPECT_EQ(ReadText(InFolder("HCInventories/Shelf.xml")), Changed);
  // No second copy was set aside, so the refusal came before any file was touched.
  EXPECT_FALSE(fs::exists(InFolder("HCInventories/Shelf.replaced-2.bak")));
  EXPECT_EQ(Tool({"restore"}).Exit, 2);
  EXPECT_EQ(Tool({"backup"}).Exit, 2);
}

}  // namespace
