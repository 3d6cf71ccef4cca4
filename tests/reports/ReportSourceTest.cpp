/*
 * Checks the step before the writers: turning figure lists into the plain data that reports are
 * made of. Counts set in a list pass through a TFigureListMap, which decides rows and columns,
 * into ReportDataFromMap; FillFigureDetail adds the dial and the tip of a single figure.
 * ArmyListingOf and ArmyListingFromFile gather an army's totals and figures from the open army or
 * from a file. The tests take their game from the lists fixture through FGame and set up their
 * lists before reading them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/XmlDom.h"
#include "lists/FigureListMapDef.h"
#include "lists/ListsFixture.h"
#include "reports/ArmySource.h"
#include "reports/ReportSource.h"

namespace {

using ReportSource = ListsTest;

using V = std::vector<std::string>;

}  // namespace

// Three figures of two kinds give two rows: a figure owned twice has one row, while its count goes
// into the total of 160.
TEST_F(ReportSource, MapGivesNameColumnsRowsAndPoints) {
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.SetCount("C001", 2);
  Inventory.SetCount("H001", 1);
  TFigureListMap Map(Inventory, "inventorylistview", true);
  IIntListPtr ColumnList = NewIntList();
  // Looks the columns up by attribute name, so the test does not depend on where the game's
  // definition puts them.
  const int NameColumn = FGame->FindAttribute("name")->GetIndex();
  const int PointsColumn = FGame->FindAttribute("points")->GetIndex();
  // The order of adding is the order of the report's columns and of the values in each row.
  ColumnList->Add(NameColumn);
  ColumnList->Add(PointsColumn);
  Map.SetColumns(*ColumnList);

  const TReportData Data = ReportDataFromMap(Map, {});
  EXPECT_EQ(Data.Name, Inventory.DisplayName());
  EXPECT_EQ(Data.Points, 160);
  EXPECT_EQ(Data.Columns, V({FGame->GetAttribute(NameColumn)->GetName(),
                             FGame->GetAttribute(PointsColumn)->GetName()}));
  ASSERT_EQ(Data.Rows.size(), 2u);
  // Row R of the data is row R of the map, so the report keeps the order of the list view. The
  // points value is the figure's own, not multiplied by its count.
  for (int R = 0; R < 2; ++R) {
    const IFigurePtr F = Map.FigureAt(R);
    EXPECT_EQ(Data.Rows[R].Values, V({F->GetName(), std::to_string(F->GetPoints())}));
    EXPECT_TRUE(Data.Rows[R].Clicks.empty());  // no detail asked for
  }
}

// The callback receives the rows done and the total, and stops the work by returning true. Since
// the work may be stopped, the result is then an optional and has to be checked before use.
TEST_F(ReportSource, ProgressCountsTheRowsAndCanStopTheReport) {
  TFigureListMap Map(FGame->GetMaster(), "masterlistview", false);
  const int RowCount = Map.Count();
  // The later run stops at row 3, which proves something only if there are rows left after it.
  ASSERT_GT(RowCount, 3);
  std::vector<int> Told;
  const auto All = ReportDataFromMap(Map, {}, [&](int Done, int Total) {
    EXPECT_EQ(Total, RowCount);
    Told.push_back(Done);
    return false;
  });
  ASSERT_TRUE(All.has_value());
  EXPECT_EQ(All->Rows.size(), static_cast<std::size_t>(RowCount));
  // One call for each row, and the last call reports the full count, so a progress display reaches
  // its end.
  EXPECT_EQ(static_cast<int>(Told.size()), RowCount);
  EXPECT_EQ(Told.back(), RowCount);

  // Stopping gives no data at all rather than the three rows already read.
  const auto Stopped = ReportDataFromMap(Map, {}, [](int Done, int) { return Done == 3; });
  EXPECT_FALSE(Stopped.has_value());

  // Writing the document out counts the rows again, in every format, and changes nothing.
  const TReportOptions Options{true, true, "https://example.org"};
  const TReportData Data = ReportDataFromMap(Map, Options);
  for (const TReportFormat Format :
       {TReportFormat::Html, TReportFormat::Csv, TReportFormat::Text}) {
    int LastDone = 0;
    const auto Text = BuildReport(Data, Format, Options, [&](int Done, int Total) {
      EXPECT_EQ(Total, RowCount);
      // The count goes up by exactly one per call, starting at 1, with no row skipped or told
      // twice.
      EXPECT_EQ(Done, LastDone + 1);
      LastDone = Done;
      return false;
    });
    ASSERT_TRUE(Text.has_value());
    // The call without a callback returns the text directly and must give the same document.
    EXPECT_EQ(*Text, BuildReport(Data, Format, Options));
    EXPECT_EQ(LastDone, RowCount);
    // Returning true on the first call leaves no document in any of the three formats.
    EXPECT_FALSE(BuildReport(Data, Format, Options, [](int, int) { return true; }).has_value());
  }
}

TEST_F(ReportSource, FigureDetailHasTheDialClickByClickAndTheTip) {
  TReportRow Row;
  FillFigureDetail(*Figure("H001"), {true, true, ""}, Row);
  EXPECT_EQ(Row.FigureName, "Gloomwarden");
  EXPECT_EQ(Row.Tip, "");
  EXPECT_EQ(Row.DialRows, V({"Speed", "Attack", "Defense", "Damage"}));
  ASSERT_EQ(Row.Clicks.size(), 1u);
  // The values stand in the order of DialRows, one for each: Speed 7, Attack 10, Defense 17,
  // Damage 3.
  EXPECT_EQ(Row.Clicks[0].Values, V({"7", "10", "17", "3"}));
  EXPECT_EQ(Row.Clicks[0].Powers, "Toughness");

  // This figure is built from XML to have a tip, a blank attack and two powers. Stealth is written
  // before charge so that the order of the result can be told from the order in the source.
  const IFigurePtr Tipped = FGame->CreateFigure(
      *XmlParse("<fig num=\"I009\" name=\"Tipster\" rank=\"Rookie\" points=\"10\"><tip>Hide.</tip>"
                "<stats speed=\"5\" attack=\"\" defense=\"14\" damage=\"1\" stealth=\"true\" "
                "charge=\"true\"/></fig>"));
  // Starts with an empty row, so nothing left from the figure before can satisfy the checks that
  // follow.
  Row = {};
  FillFigureDetail(*Tipped, {true, true, ""}, Row);
  EXPECT_EQ(Row.Tip, "Hide.");
  // The blank attack stays as an empty value. Dropping it would move 14 and 1 under the wrong dial
  // rows.
  EXPECT_EQ(Row.Clicks[0].Values, V({"5", "", "14", "1"}));
  EXPECT_EQ(Row.Clicks[0].Powers, "Charge, Stealth");

  Row = {};
  // The same figure with both options off: the tip and the dial it has are left out because nobody
  // asked for them.
  FillFigureDetail(*Tipped, {false, false, ""}, Row);
  EXPECT_EQ(Row.Tip, "");
  EXPECT_TRUE(Row.DialRows.empty());
}

// I001 is added first but listed second. FigureCount adds up the copies, 1 + 3 = 4, while Figures
// has one entry for each different figure.
TEST_F(ReportSource, ArmyListingHasTheTotalsAndTheFiguresInIndexOrder) {
  TFigListArmy& Army = FGame->GetArmy();
  Army.AddCount("I001", 1);
  Army.AddCount("C001", 3);
  Army.SetNotes("Hold the line");
  const TArmyListing Listing = ArmyListingOf(Army);
  EXPECT_EQ(Listing.Name, Army.DisplayName());
  EXPECT_EQ(Listing.FigureCount, 4);
  EXPECT_EQ(Listing.Points, 115);
  EXPECT_EQ(Listing.Notes, "Hold the line");
  ASSERT_EQ(Listing.Figures.size(), 2u);
  EXPECT_EQ(Listing.Figures[0].Figure->GetNum(), "C001");
  EXPECT_EQ(Listing.Figures[0].Count, 3);
  EXPECT_EQ(Listing.Figures[1].Figure->GetNum(), "I001");
}

TEST_F(ReportSource, SecondArmyIsReadFromItsFileWithoutSwitching) {
  // The file has no name inside, so the listing's name "reserve" comes from the file name without
  // its extension.
  Write(Army("reserve.xml"), "<army notes=\"spare\"><figure count=\"2\" id=\"I002\"/></army>");
  FGame->OpenArmy("main");
  const TArmyListing Reserve = ArmyListingFromFile(Army("reserve.xml"));
  EXPECT_EQ(Reserve.Name, "reserve");
  EXPECT_EQ(Reserve.FigureCount, 2);
  EXPECT_EQ(Reserve.Points, 50);
  EXPECT_EQ(Reserve.Notes, "spare");
  // Reading the second army must leave the open one current; otherwise a report about two armies
  // would switch the user's army.
  EXPECT_EQ(FGame->GetArmy().DisplayName(), "main");
  // A file that does not exist gives a listing without figures, not an exception.
  EXPECT_TRUE(ArmyListingFromFile(Army("absent.xml")).Figures.empty());
}
