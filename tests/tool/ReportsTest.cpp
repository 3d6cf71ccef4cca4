// report: the wizard's document of every kind of list in every format,
// compared with the model's report of the same map.
#include <filesystem>

#include "ToolFixture.h"
#include "core/CollectionUtils.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"
#include "reports/ListReport.h"
#include "reports/ReportSource.h"
#include "reports/ReportText.h"

namespace fs = std::filesystem;

namespace {

TReportFormat FormatOf(const std::string& Name) {
  return Name == "csv"   ? TReportFormat::Csv
         : Name == "txt" ? TReportFormat::Text
                         : TReportFormat::Html;
}

// The document the model makes of the current list of that kind, with the
// layout stored for that report kind.
std::string ModelReport(const fs::path& Folder, const std::string& Kind, const std::string& Format,
                        bool Tips, bool Clicks) {
  TModelGame Model(Folder);
  TFigureListMap Map(Model.List(Kind), "generatereport-" + Kind, Kind != "master");
  TReportOptions Options;
  Options.ShowTips = Tips;
  Options.ShowClicks = Clicks;
  Options.WebSite = ProductWebSite(Model.Config());
  return BuildReport(ReportDataFromMap(Map, Options), FormatOf(Format), Options);
}

class ReportTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    SetCurrentLists("Owned", "Strike", "Swap");
    WriteInventory("Owned", ListText({{"C001", 2}, {"I001", 1}, {"I002", 3}, {"X001", 1}}));
    WriteArmy("Strike", ListText({{"C001", 1}, {"H001", 1}, {"I002", 2}}));
    WriteTrade("Swap", ListText({{"C002", 2}, {"I001", -1}, {"H002", -3}}));
  }
};

}  // namespace

TEST_F(ReportTest, EveryKindAndFormatIsTheModelsDocument) {
  // Layouts of the report kinds, stored as the wizard's embedded view stores
  // them: points first and highest first for the master report, a name mask
  // for the army report.
  {
    TModelGame Model(FFolder);
    IGame& Game = Model.Game();
    const int Points = Game.FindAttribute("points")->GetIndex();
    const int Name = Game.FindAttribute("name")->GetIndex();
    TFigureListMap Master(Game.GetMaster(), "generatereport-master", false);
    IIntListPtr Columns = NewIntList();
    Columns->Add(Points);
    Columns->Add(Name);
    Master.SetColumns(*Columns);
    Master.ToggleSort(Points);
    TFigureListMap Army(Game.GetArmy(), "generatereport-army", true);
    Army.SetNameMask("TESS");
    Model.Config().Save();
  }
  const std::vector<std::string> Kinds = {"master", "inventory", "army", "trade"};
  const std::vector<std::string> Formats = {"html", "csv", "txt"};
  for (const std::string& Kind : Kinds)
    for (const std::string& Format : Formats)
      for (int Options = 0; Options < 4; ++Options) {
        const bool Tips = Options & 1, Clicks = Options & 2;
        std::vector<std::string> Args = {"report", Kind, "--format", Format, "--output", "-"};
        if (Tips) Args.push_back("--tips");
        if (Clicks) Args.push_back("--clicks");
        EXPECT_EQ(ToolOut(Args), ModelReport(FFolder, Kind, Format, Tips, Clicks))
            << Kind << " " << Format << " " << Options;
      }

  // The stored layouts are the report kinds' own, not the panes'.
  const std::string Master = ToolOut({"report", "master", "--format", "csv", "--output", "-"});
  EXPECT_EQ(Master.find("\"Points\",\"Name\"\r\n\"320\",\"Towering Nine\"\r\n"),
            Master.find("\"Points\""))
      << Master;
  const std::string Army = ToolOut({"report", "army", "--format", "txt", "--output", "-"});
  EXPECT_NE(Army.find("Tessaly"), std::string::npos) << Army;
  EXPECT_EQ(Army.find("Vex, the Hollow"), std::string::npos) << Army;
}

TEST_F(ReportTest, WritesToTheFixedNameInTheProgramFolderOrWhereTheUserSays) {
  EXPECT_EQ(ToolOut({"report", "inventory"}), "");
  EXPECT_EQ(ReadText(InFolder("lastreport.html")),
            ModelReport(FFolder, "inventory", "html", false, false));
  EXPECT_EQ(ToolOut({"report", "trade", "--format", "txt", "--tips"}), "");
  EXPECT_EQ(ReadText(InFolder("lastreport.txt")),
            ModelReport(FFolder, "trade", "txt", true, false));

  // A relative FILE means what it meant where the tool was started.
  EXPECT_EQ(Tool({"report", "army", "--output", "out/army.csv"}).Exit, 1);
  EXPECT_FALSE(fs::exists(InFolder("out")));
  fs::create_directories(FWorkDir / "out");
  EXPECT_EQ(ToolOut({"report", "army", "--format", "csv", "--output", "out/army.csv"}), "");
  EXPECT_EQ(ReadText(FWorkDir / "out" / "army.csv"),
            ModelReport(FFolder, "army", "csv", false, false));
}
