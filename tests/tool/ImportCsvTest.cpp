// import-csv: the current inventory from a CSV file.
#include <filesystem>
#include <string>
#include <vector>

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

  // The rows left out are named too.
  const TToolResult Ignored = Tool({"import-csv", "bad.csv", "--number-column", "1",
                                    "--count-column", "2", "--add", "--ignore-unmatched"});
  EXPECT_EQ(Ignored.Exit, 0);
  EXPECT_EQ(Ignored.Out,
            "Added 1 figures from 3 rows to Shelf\n2 rows matched no figure and were left out\n");
  EXPECT_NE(Ignored.Err.find("Row 3: \"Z404\" matches no figure\n"), std::string::npos);
  EXPECT_EQ(CountInInventory(FFolder, "I001"), 4);
}

// A file with no row that can be imported changes nothing and fails, in either mode: a
// first row whose count is no whole number is a header only when no other cell of it names
// a figure, so a lone row with a bad count is named rather than taken for a header.
TEST_F(ToolTest, ImportCsvWithNoImportableRowChangesNothing) {
  SetCurrentLists("Shelf", "", "");
  WriteInventory("Shelf", ListText({{"C001", 4}, {"H002", 1}}));
  const std::string Before = ReadText(FFolder / "HCInventories" / "Shelf.xml");
  const struct {
    const char* Text;
    const char* Said;
  } Cases[] = {
      {"I002,4.0\n", "Row 1: \"I002\" has no count"},
      {"I002,99999999999\n", "Row 1: \"I002\" has no count"},
      {"I002\n", "Row 1: \"I002\" has no count"},
      {"Tessaly,lots\n", "Row 1: \"Tessaly\" has no count"},
      {"Number,Count\n", "has no row that can be imported"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    WriteText(FWorkDir / "one.csv", Case.Text);
    for (const bool Add : {false, true}) {
      std::vector<std::string> Args = {"import-csv", "one.csv",        "--number-column",
                                       "1",          "--count-column", "2"};
      if (std::string(Case.Text).starts_with("Tessaly")) Args[2] = "--name-column";
      if (Add) Args.insert(Args.end(), {"--add", "--ignore-unmatched"});
      const TToolResult Result = Tool(Args);
      EXPECT_EQ(Result.Exit, 1) << Result.Out;
      EXPECT_NE(Result.Err.find(Case.Said), std::string::npos) << Result.Err;
      EXPECT_EQ(ReadText(FFolder / "HCInventories" / "Shelf.xml"), Before);
    }
  }
  // A sign before a count is a count.
  WriteText(FWorkDir / "one.csv", "I002,+4\n");
  EXPECT_EQ(ToolOut({"import-csv", "one.csv", "--number-column", "1", "--count-column", "2"}),
            "Imported 1 figures from 1 rows to Shelf\n");
  EXPECT_EQ(CountInInventory(FFolder, "I002"), 4);

  // An unreadable file is named.
  WriteText(FWorkDir / "quote.csv", "\"I002,4\n");
  const TToolResult Unclosed =
      Tool({"import-csv", "quote.csv", "--number-column", "1", "--count-column", "2"});
  EXPECT_EQ(Unclosed.Exit, 1);
  EXPECT_NE(Unclosed.Err.find("\"" + (FWorkDir / "quote.csv").string() + "\""), std::string::npos)
      << Unclosed.Err;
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
