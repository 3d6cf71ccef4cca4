// An inventory from a spreadsheet: reading CSV text, matching rows to figures, and putting
// the counts into the inventory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListsFixture.h"
#include "lists/CsvImport.h"

namespace {

using CsvImport = ListsTest;

TEST(CsvRead, SeparatorsQuotesAndEncodings) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    char Separator;
    std::vector<std::vector<std::string>> Rows;
  };
  // The separator is picked from the first line: "a;b,c;d" has two semicolons against one comma.
  // Blank lines are dropped, but a lone separator is a row of two empty fields. The byte order
  // mark stands in a literal of its own, because C, a and f are hex digits and would otherwise be
  // read as part of the last escape.
  const TCase Cases[] = {
      {"comma", "Number,Count\r\nC001,2\r\n", ',', {{"Number", "Count"}, {"C001", "2"}}},
      {"semicolon wins on the first line",
       "a;b,c;d\nx;y,z;w",
       ';',
       {{"a", "b,c", "d"}, {"x", "y,z", "w"}}},
      {"quotes hold separators, doubled quotes and line breaks",
       "\"Say \"\"hi\"\", Bob\",\"two\r\nlines\"\n",
       ',',
       {{"Say \"hi\", Bob", "two\r\nlines"}}},
      {"empty fields and blank lines", "a,,c\n\n\n,\n", ',', {{"a", "", "c"}, {"", ""}}},
      {"UTF-8 with a mark becomes the code page",
       "\xEF\xBB\xBF"
       "Caf\xC3\xA9,\xE2\x82\xAC",
       ',',
       {{"Caf\xE9", "\x80"}}},
      {"Windows-1252 stays", "Caf\xE9,1", ',', {{"Caf\xE9", "1"}}},
  };
  for (const TCase& Case : Cases) {
    const TCsvTable Table = ParseCsv(Case.Bytes);
    EXPECT_EQ(Table.Separator, Case.Separator) << Case.Name;
    EXPECT_EQ(Table.Rows, Case.Rows) << Case.Name;
  }
}

TEST(CsvRead, WhatIsNoCsvIsToldSo) {
  // A quote still open at the end of the text and a file of blank lines only are errors too,
  // rather than a partial or empty table.
  for (const std::string& Bytes : {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                                   std::string("a,\"never closed\n1,2"), std::string("\r\n\r\n")})
    EXPECT_THROW(ParseCsv(Bytes), ECsvError);
}

// Rows are matched without regard to case, and blanks around a count are ignored. Row numbers in
// the messages include the header, so Z999, the fourth data row, is row 5, while RowsRead leaves
// the header out.
TEST_F(CsvImport, MatchesNumbersAndNamesAndListsTheRest) {
  const TCsvTable ByNumber =
      ParseCsv("Figure;Owned\nc001;2\nI001; 3 \nX001b;1\nZ999;4\nH001;many\nH002;-1\n;5\nc001;1\n");
  // The second argument is the count column: "Owned" there is no number, so the first row is a
  // header.
  ASSERT_TRUE(CsvHasHeader(ByNumber, 1));
  // The mapping gives the figure's column, whether it holds numbers or names, the count column,
  // and whether to skip a header.
  const TCsvImport Numbers = MatchCsv(ByNumber, {0, ckNumber, 1, true});
  ASSERT_EQ(Numbers.Matched.size(), 3u);
  EXPECT_EQ(Numbers.Matched[0].Num, "C001");
  EXPECT_EQ(Numbers.Matched[0].Count, 3);     // two rows of one figure add up
  EXPECT_EQ(Numbers.Matched[2].Num, "X001");  // a virtual figure counts as its base figure
  EXPECT_EQ(Numbers.RowsRead, 8);
  EXPECT_EQ(
      DescribeRejected(Numbers),
      (std::vector<std::string>{
          "Row 5: \"Z999\" matches no figure", "Row 6: \"H001\" has no count from 0 to 1000000",
          "Row 7: \"H002\" has no count from 0 to 1000000", "Row 8: \"\" has no figure number"}));
  // Four rows are imported but only 3 figures, since both c001 rows go to one figure.
  EXPECT_EQ(DescribeCsvImport(Numbers, ckNumber),
            "4 of 8 rows are imported (3 figures); left out: 1 matches no figure, 2 have a count "
            "that is not a number from 0 to 1000000, 1 has no figure number.");

  const TCsvTable ByName = ParseCsv("2,QUILL\n1,rookie ashfall\n1,Ashfall\n1,colossus nine\n");
  EXPECT_FALSE(CsvHasHeader(ByName, 0));
  const TCsvImport Names = MatchCsv(ByName, {1, ckName, 0, false});
  ASSERT_EQ(Names.Matched.size(), 3u);
  EXPECT_EQ(Names.Matched[0].Num, "I001");
  EXPECT_EQ(Names.Matched[1].Num, "C001");
  EXPECT_EQ(Names.Matched[2].Num, "X001");
  ASSERT_EQ(Names.Unmatched.size(), 1u);
  EXPECT_EQ(Names.Unmatched[0].Row, 3);  // three ranks share the name
  EXPECT_EQ(DescribeCsvImport(Names, ckName),
            "3 of 4 rows are imported (3 figures); left out: 1 names several figures.");
}

// Adding gives 5 + 2 = 7 C001 and leaves H001 alone. Replacing sets C001 to 2 and clears H001,
// which the import does not name. X001b becomes 1 in both cases because it shares the count of
// X001.
TEST_F(CsvImport, ReplaceOrAddIsOneStep) {
  Write(Inventory("mine.xml"),
        "<army>\r\n  <figure count=\"5\" id=\"C001\"/>\r\n  <figure count=\"1\" id=\"H001\"/>\r\n"
        "</army>\r\n");
  const TCsvImport Import = MatchCsv(ParseCsv("C001,2\nX001,1\n"), {0, ckNumber, 1, false});
  struct TCase {
    bool Add;
    int C001, H001, X001b;
  };
  for (const TCase& Case : {TCase{true, 7, 1, 1}, TCase{false, 2, 0, 1}}) {
    // The inventory is read from the file again for each case, so the second does not start from
    // the counts of the first.
    TFigListInventory Inv(Inventory("mine.xml"));
    TRecordedHistory History;
    Inv.SetHistory(&History);
    TNotifyCounter Notified(Inv.GetListeners());
    ApplyCsvImport(Inv, Import, Case.Add);
    EXPECT_EQ(Inv.CountOf("C001"), Case.C001);
    EXPECT_EQ(Inv.CountOf("H001"), Case.H001);
    EXPECT_EQ(Inv.CountOf("X001b"), Case.X001b);
    EXPECT_EQ(Notified.Count, 1);
    ASSERT_EQ(History.Steps.size(), 1u);
    EXPECT_EQ(History.Steps[0].Caption, "Import CSV");
    Inv.ApplyChange(History.Steps[0], true);
    EXPECT_EQ(Inv.CountOf("C001"), 5);
    EXPECT_EQ(Inv.CountOf("H001"), 1);
    EXPECT_EQ(Inv.CountOf("X001b"), 0);
    // Undoing the single step brings back the state that was loaded, so the inventory no longer
    // counts as modified.
    EXPECT_FALSE(Inv.IsModified());
  }
}

}  // namespace
