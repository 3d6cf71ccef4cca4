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

TEST_F(ReportSource, MapGivesNameColumnsRowsAndPoints) {
  TFigListInventory& inventory = Game->GetInventory();
  inventory.SetCount("C001", 2);
  inventory.SetCount("H001", 1);
  TFigureListMap map(inventory, "inventorylistview", true);
  IIntListPtr columns = NewIntList();
  const int name = Game->FindAttribute("name")->GetIndex();
  const int points = Game->FindAttribute("points")->GetIndex();
  columns->Add(name);
  columns->Add(points);
  map.SetColumns(*columns);

  const TReportData data = ReportDataFromMap(map, {});
  EXPECT_EQ(data.Name, inventory.DisplayName());
  EXPECT_EQ(data.Points, 160);
  EXPECT_EQ(data.Columns,
            V({Game->GetAttribute(name)->GetName(), Game->GetAttribute(points)->GetName()}));
  ASSERT_EQ(data.Rows.size(), 2u);
  for (int r = 0; r < 2; ++r) {
    const IFigurePtr f = map.FigureAt(r);
    EXPECT_EQ(data.Rows[r].Values, V({f->GetName(), std::to_string(f->GetPoints())}));
    EXPECT_TRUE(data.Rows[r].Clicks.empty());  // no detail asked for
  }
}

TEST_F(ReportSource, ProgressCountsTheRowsAndCanStopTheReport) {
  TFigureListMap map(Game->GetMaster(), "masterlistview", false);
  const int rows = map.Count();
  ASSERT_GT(rows, 3);
  std::vector<int> told;
  const auto all = ReportDataFromMap(map, {}, [&](int done, int total) {
    EXPECT_EQ(total, rows);
    told.push_back(done);
    return false;
  });
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->Rows.size(), static_cast<std::size_t>(rows));
  EXPECT_EQ(static_cast<int>(told.size()), rows);
  EXPECT_EQ(told.back(), rows);

  const auto stopped = ReportDataFromMap(map, {}, [](int done, int) { return done == 3; });
  EXPECT_FALSE(stopped.has_value());

  // Writing the document out counts the rows again, in every format, and changes nothing.
  const TReportOptions options{true, true, "https://example.org"};
  const TReportData data = ReportDataFromMap(map, options);
  for (const TReportFormat format :
       {TReportFormat::Html, TReportFormat::Csv, TReportFormat::Text}) {
    int last = 0;
    const auto text = BuildReport(data, format, options, [&](int done, int total) {
      EXPECT_EQ(total, rows);
      EXPECT_EQ(done, last + 1);
      last = done;
      return false;
    });
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, BuildReport(data, format, options));
    EXPECT_EQ(last, rows);
    EXPECT_FALSE(BuildReport(data, format, options, [](int, int) { return true; }).has_value());
  }
}

TEST_F(ReportSource, FigureDetailHasTheDialClickByClickAndTheTip) {
  TReportRow row;
  FillFigureDetail(*Figure("H001"), {true, true, ""}, row);
  EXPECT_EQ(row.FigureName, "Gloomwarden");
  EXPECT_EQ(row.Tip, "");
  EXPECT_EQ(row.DialRows, V({"Speed", "Attack", "Defense", "Damage"}));
  ASSERT_EQ(row.Clicks.size(), 1u);
  EXPECT_EQ(row.Clicks[0].Values, V({"7", "10", "17", "3"}));
  EXPECT_EQ(row.Clicks[0].Powers, "Toughness");

  const IFigurePtr tipped = Game->CreateFigure(
      *XmlParse("<fig num=\"I009\" name=\"Tipster\" rank=\"Rookie\" points=\"10\"><tip>Hide.</tip>"
                "<stats speed=\"5\" attack=\"\" defense=\"14\" damage=\"1\" stealth=\"true\" "
                "charge=\"true\"/></fig>"));
  row = {};
  FillFigureDetail(*tipped, {true, true, ""}, row);
  EXPECT_EQ(row.Tip, "Hide.");
  EXPECT_EQ(row.Clicks[0].Values, V({"5", "", "14", "1"}));
  EXPECT_EQ(row.Clicks[0].Powers, "Charge, Stealth");

  row = {};
  FillFigureDetail(*tipped, {false, false, ""}, row);
  EXPECT_EQ(row.Tip, "");
  EXPECT_TRUE(row.DialRows.empty());
}

TEST_F(ReportSource, ArmyListingHasTheTotalsAndTheFiguresInIndexOrder) {
  TFigListArmy& army = Game->GetArmy();
  army.AddCount("I001", 1);
  army.AddCount("C001", 3);
  army.SetNotes("Hold the line");
  const TArmyListing listing = ArmyListingOf(army);
  EXPECT_EQ(listing.Name, army.DisplayName());
  EXPECT_EQ(listing.FigureCount, 4);
  EXPECT_EQ(listing.Points, 115);
  EXPECT_EQ(listing.Notes, "Hold the line");
  ASSERT_EQ(listing.Figures.size(), 2u);
  EXPECT_EQ(listing.Figures[0].Figure->GetNum(), "C001");
  EXPECT_EQ(listing.Figures[0].Count, 3);
  EXPECT_EQ(listing.Figures[1].Figure->GetNum(), "I001");
}

TEST_F(ReportSource, SecondArmyIsReadFromItsFileWithoutSwitching) {
  Write(Army("reserve.xml"), "<army notes=\"spare\"><figure count=\"2\" id=\"I002\"/></army>");
  Game->OpenArmy("main");
  const TArmyListing reserve = ArmyListingFromFile(Army("reserve.xml"));
  EXPECT_EQ(reserve.Name, "reserve");
  EXPECT_EQ(reserve.FigureCount, 2);
  EXPECT_EQ(reserve.Points, 50);
  EXPECT_EQ(reserve.Notes, "spare");
  EXPECT_EQ(Game->GetArmy().DisplayName(), "main");
  EXPECT_TRUE(ArmyListingFromFile(Army("absent.xml")).Figures.empty());
}
