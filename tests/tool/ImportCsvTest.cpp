// import-csv: the current inventory from a CSV file.
#include <filesystem>

#include "ToolFixture.h"
#include "lists/FigureListDef.h"

namespace {

// The inventory the tool leaves, as the program would read it.
int CountInInventory(const std::filesystem::path& Folder, const std::string& Num) {
  TModelGame Model(Folder);
  return Model.List("inventory").CountOf(Num);
}

}  // namespace

TEST_F(ToolTest, ImportCsvReplacesOrAddsAndRefusesUnmatchedRows) {
  SetCurrentLists("Shelf", "", "");
  WriteInventory("Shelf", ListText({{"C001", 4}, {"H002", 1}}));
  WriteText(FWorkDir / "good.csv", "Figure;Count\nc001;2\ni002;1\n");
  WriteText(FWorkDir / "names.csv", "\"Quillon\",3\n\"rookie emberlash\",1\n");
  WriteText(FWorkDir / "bad.csv", "Number,Count\nI001,1\nZ404,2\nH001,lots\n");

  EXPECT_EQ(
      ToolOut({"import-csv", "good.csv", "--number-column", "1", "--count-column", "2", "--add"}),
      "Added 2 figures from 2 rows to Shelf\n");
  EXPECT_EQ(CountInInventory(FFolder, "C001"), 6);
  EXPECT_EQ(CountInInventory(FFolder, "H002"), 1);

  EXPECT_EQ(ToolOut({"import-csv", "names.csv", "--name-column", "1", "--count-column", "2"}),
            "Imported 2 figures from 2 rows to Shelf\n");
  EXPECT_EQ(CountInInventory(FFolder, "I001"), 3);
  EXPECT_EQ(CountInInventory(FFolder, "C001"), 1);
  EXPECT_EQ(CountInInventory(FFolder, "H002"), 0);

  const TToolResult Refused =
      Tool({"import-csv", "bad.csv", "--number-column", "1", "--count-column", "2"});
  EXPECT_EQ(Refused.Exit, 1);
  EXPECT_NE(Refused.Err.find("Row 3: \"Z404\" matches no figure\n"), std::string::npos);
  EXPECT_NE(Refused.Err.find("Row 4: \"H001\" has no count"), std::string::npos);
  EXPECT_EQ(CountInInventory(FFolder, "I001"), 3);  // nothing imported

  EXPECT_EQ(ToolOut({"import-csv", "bad.csv", "--number-column", "1", "--count-column", "2",
                     "--add", "--ignore-unmatched"}),
            "Added 1 figures from 3 rows to Shelf\n2 rows matched no figure and were left out\n");
  EXPECT_EQ(CountInInventory(FFolder, "I001"), 4);
}

TEST_F(ToolTest, ImportCsvOfNoCsvOrWithoutAColumnFails) {
  WriteText(FWorkDir / "picture.csv", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  const TToolResult Binary =
      Tool({"import-csv", "picture.csv", "--number-column", "1", "--count-column", "2"});
  EXPECT_EQ(Binary.Exit, 1);
  EXPECT_NE(Binary.Err.find("not a CSV file"), std::string::npos);
  const TToolResult Both = Tool({"import-csv", "picture.csv", "--number-column", "1",
                                 "--name-column", "2", "--count-column", "3"});
  EXPECT_EQ(Both.Exit, 2);
  EXPECT_EQ(Tool({"import-csv", "picture.csv", "--number-column", "1"}).Exit, 2);
}
