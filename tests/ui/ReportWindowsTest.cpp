// The report wizard, the tournament-info dialog and the two army documents, driven from the main
// window's Reports menu with the desktop's opener replaced by a recorder.
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <optional>

#include "WindowFixture.h"
#include "reports/ArmyDocuments.h"
#include "reports/ArmySource.h"
#include "reports/ListReport.h"
#include "reports/ReportSource.h"
#include "reports/ReportText.h"
#include "ui/ArmyDocumentFlows.h"
#include "ui/DocumentOutput.h"
#include "ui/formReportWizardDef.h"
#include "ui/formScoreCardFillerDef.h"
#include "ui/platform/OpenUrl.h"
#include "ui/platform/SidePanel.h"
#include "ui/platform/TextConvert.h"

namespace {

// Runs each test with the windows up and the opener replaced: what would go to the desktop is
// recorded in FOpened instead.
class ReportWindowsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    CreateWindows();
    FPreviousOpener = SetOpenUrlHook([this](const QUrl& Url) {
      FOpened.push_back(Url);
      // Read at each call, so a test can change the answer after SetUp.
      return FOpenerWorks;
    });
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it has to be replaced before the fixture is
    // gone.
    SetOpenUrlHook(FPreviousOpener);
    WindowTest::TearDown();
  }
  // Finds a menu entry by its object name and triggers it. A failed ASSERT leaves only this
  // function, not the test that called it, and so callers check for themselves that a window came
  // up.
  void Trigger(const char* Entry) {
    auto* Action = formBrenmar->findChild<QAction*>(QString::fromLatin1(Entry));
    ASSERT_NE(Action, nullptr) << Entry;
    ASSERT_TRUE(Action->isEnabled()) << Entry;
    Action->trigger();
  }
  // Answers the report wizard once it is up.
  static void WithWizard(std::function<void(TformReportWizard&)> Action) {
    // The callback keeps its own copy of Action, because WithWizard returns before the wizard
    // opens. It has to be called before the entry is triggered, since the trigger returns only
    // once the wizard is closed.
    WhenModal([Action](QWidget* Modal) {
      auto* Wizard = qobject_cast<TformReportWizard*>(Modal);
      ASSERT_NE(Wizard, nullptr);
      Action(*Wizard);
    });
  }
  static std::string Document(const std::string& Name) { return DocumentPath(Name); }
  static QUrl UrlOf(const std::string& Name) {
    return QUrl::fromLocalFile(QString::fromStdString(Document(Name)));
  }
  // The document builders take the web site as an argument, so expected texts must be built with
  // the one from the same settings.
  static std::string WebSite() { return ProductWebSite(*GetConfig()); }

  std::vector<QUrl> FOpened;
  // What the recorder answers; false plays a desktop that cannot open the document.
  bool FOpenerWorks = true;
  TOpenUrlHook FPreviousOpener;
};

}  // namespace

TEST_F(ReportWindowsTest, EachReportEntryOpensTheWizardOnItsListAndCancelOnlyStoresTheOptions) {
  // One menu entry with the ending of its settings section and the list the wizard must show.
  struct TCase {
    const char* Entry;
    std::string Kind;
    TFigList* List;
  };
  const TCase Cases[] = {{"miGenerateMasterReport", "master", &FGame->GetMaster()},
                         {"miGenerateInventoryReport", "inventory", &FGame->GetInventory()},
                         {"miGenerateArmyReport", "army", &FGame->GetArmy()},
                         {"miGenerateTradeReport", "trade", &FGame->GetTrade()}};
  // Each kind of report has its own section, so the options stored in one round do not show in the
  // next: every wizard starts with both boxes clear and the first format.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Kind);
    const std::string Section = "generatereport-" + Case.Kind;
    bool Seen = false;
    WithWizard([&](TformReportWizard& Wizard) {
      Seen = true;
      EXPECT_EQ(Wizard.windowTitle(), QStringLiteral("Report Wizard"));
      // Compares addresses: the wizard works on the game's own list, not on a copy.
      EXPECT_EQ(&Wizard.GetListView()->GetMap().GetList(), Case.List);
      EXPECT_FALSE(Wizard.cbShowTips->isChecked());
      EXPECT_FALSE(Wizard.cbClicks->isChecked());
      EXPECT_EQ(Wizard.cbFormat->currentIndex(), 0);
      // Only the tips are switched on and the clicks are left alone, so that both stored values,
      // on and off, are seen below.
      Wizard.cbShowTips->setChecked(true);
      Wizard.cbFormat->setCurrentIndex(2);
      Wizard.btCancel->click();
    });
    Trigger(Case.Entry);
    EXPECT_TRUE(Seen);
    // A switch is stored as -1 for on and 0 for off.
    EXPECT_EQ(Setting(Section, "showtips"), "-1");
    EXPECT_EQ(Setting(Section, "showclicks"), "0");
    // The format is stored by its text, not by its index 2.
    EXPECT_EQ(Setting(Section, "reportformat"), "TXT - Simple text format");
  }
  // Cancel wrote nothing and opened nothing; the options were also saved to the file.
  for (const char* Name : {"lastreport.html", "lastreport.csv", "lastreport.txt"})
    EXPECT_FALSE(std::filesystem::exists(Document(Name))) << Name;
  EXPECT_TRUE(FOpened.empty());
  EXPECT_NE(Read(GetConfig()->GetFileName()).find("TXT - Simple text format"), std::string::npos);

  // The next run starts from the stored options.
  WithWizard([](TformReportWizard& Wizard) {
    EXPECT_TRUE(Wizard.cbShowTips->isChecked());
    EXPECT_EQ(Wizard.cbFormat->currentText(), QStringLiteral("TXT - Simple text format"));
    Wizard.btCancel->click();
  });
  // The trade section still holds the choices made in the last round of the loop.
  Trigger("miGenerateTradeReport");

  // A settings file of an earlier version names the formats with their old spelling.
  GetConfig()->WriteString("generatereport-trade", "reportformat", "CSV - Comma Seperated Values");
  WithWizard([](TformReportWizard& Wizard) {
    EXPECT_EQ(Wizard.cbFormat->currentText(), QStringLiteral("CSV - Comma Separated Values"));
    Wizard.btCancel->click();
  });
  Trigger("miGenerateTradeReport");
}

TEST_F(ReportWindowsTest, PaneReportButtonsOpenTheWizardOnTheirList) {
  const std::pair<TListPane*, TFigList*> Cases[] = {{formMaster, &FGame->GetMaster()},
                                                    {formInventory, &FGame->GetInventory()},
                                                    {formTrade, &FGame->GetTrade()}};
  for (const auto& [Pane, List] : Cases) {
    SCOPED_TRACE(Pane->objectName().toStdString());
    ASSERT_TRUE(Pane->acReport->isEnabled());
    // Stays null if no wizard opens, so the comparison below fails instead of passing unnoticed.
    TFigList* Shown = nullptr;
    WithWizard([&Shown](TformReportWizard& Wizard) {
      Shown = &Wizard.GetListView()->GetMap().GetList();
      Wizard.btCancel->click();
    });
    Pane->sbReport->click();
    EXPECT_EQ(Shown, List);
  }
}

TEST_F(ReportWindowsTest, GenerateWritesTheBuildersTextInTheChosenFormatAndOpensIt) {
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.SetCount("C001", 2);
  Inventory.SetCount("X001", 1);
  Inventory.SetCount("I001", 3);
  for (int Format = 0; Format < 3; ++Format) {
    SCOPED_TRACE(Format);
    // Cleared each round, so that exactly one opened document is expected for each format.
    FOpened.clear();
    WithWizard([Format](TformReportWizard& Wizard) {
      // A filter chosen in the wizard shapes the report's rows.
      Wizard.GetListView()->GetMap().SetNameMask(Format == 1 ? "" : "s");
      Wizard.cbShowTips->setChecked(true);
      // Clicks are on for formats 0 and 1 and off for 2; the expected options below repeat this
      // and have to change with it.
      Wizard.cbClicks->setChecked(Format != 2);
      Wizard.cbFormat->setCurrentIndex(Format);
      Wizard.btGenerate->click();
    });
    Trigger("miGenerateInventoryReport");

    // The index in the format box is also the value of the enum.
    const auto Kind = static_cast<TReportFormat>(Format);
    TReportOptions Options{true, Format != 2, WebSite()};
    // Built from the section the wizard stored when it closed, so it carries the same name mask.
    // It therefore has to come after the trigger.
    const TFigureListMap Map(Inventory, "generatereport-inventory", true);
    const std::string Expected = BuildReport(ReportDataFromMap(Map, Options), Kind, Options);
    EXPECT_EQ(Read(Document(ReportFileName(Kind))), Expected);
    // Guards the comparison above, which two empty texts would pass as well.
    EXPECT_NE(Expected.find("Ashfall"), std::string::npos);
    ASSERT_EQ(FOpened.size(), 1u);
    EXPECT_EQ(FOpened[0], UrlOf(ReportFileName(Kind)));
    EXPECT_EQ(Setting("generatereport-inventory", "reportformat"), ReportFormatNames[Format]);
  }
  // No box came up in any of the three rounds.
  EXPECT_TRUE(FBoxes.Shown.empty());
}

TEST_F(ReportWindowsTest, WizardKeepsItsLayoutInItsOwnSectionAndOpensItsFilters) {
  // The player closed the wizard's filter panel and opened its statistics last time.
  GetConfig()->WriteString("generatereport-master", "filterpanelstatus", ">");
  GetConfig()->WriteString("generatereport-master", "statpanelstatus", ">");
  IFigureListView& Pane = *formMaster->GetListView();
  // The pane's columns and row count are noted first, to show later that the wizard's changes did
  // not reach it.
  const std::string PaneColumns = Setting("masterlistview", "columns");
  const int PaneColumnCount = Pane.GetMap().ColumnCount();
  const int PaneRows = Pane.GetMap().Count();

  WithWizard([](TformReportWizard& Wizard) {
    IFigureListView& View = *Wizard.GetListView();
    // Both panels were stored the other way round, so these captures show that the wizard opens
    // with filters open and statistics closed whatever was stored.
    EXPECT_EQ(View.GetFilterSide().Caption(), QStringLiteral("<"));  // open
    EXPECT_EQ(View.GetStatsSide().Caption(), QStringLiteral("<"));   // closed
    TFigureListMap& Map = View.GetMap();
    Map.SetNameMask("Gloom");
    IIntListPtr Columns = NewIntList();
    // Columns are set by attribute index, which is looked up by name so the test does not rely on
    // the order of the attributes.
    Columns->Add(GetGame().FindAttribute("name")->GetIndex());
    Columns->Add(GetGame().FindAttribute("points")->GetIndex());
    Map.SetColumns(*Columns);
    EXPECT_EQ(Map.Count(), 1);
    Wizard.btCancel->click();
  });
  Trigger("miGenerateMasterReport");

  // Cancel drops the report but keeps the layout: mask and columns are now in the wizard's
  // section, while the pane's section and its live map are unchanged.
  EXPECT_EQ(Setting("generatereport-master", "namemaskstring"), "Gloom");
  EXPECT_NE(Setting("generatereport-master", "columns"), PaneColumns);
  EXPECT_EQ(Setting("masterlistview", "namemaskstring"), "");
  EXPECT_EQ(Setting("masterlistview", "columns"), PaneColumns);
  EXPECT_EQ(Pane.GetMap().ColumnCount(), PaneColumnCount);
  EXPECT_EQ(Pane.GetMap().Count(), PaneRows);

  // The next run shows the wizard's own layout again.
  WithWizard([](TformReportWizard& Wizard) {
    // One row from the stored mask and two columns, name and points.
    EXPECT_EQ(Wizard.GetListView()->GetMap().Count(), 1);
    EXPECT_EQ(Wizard.GetListView()->GetMap().ColumnCount(), 2);
    Wizard.btCancel->click();
  });
  Trigger("miGenerateMasterReport");
}

TEST_F(ReportWindowsTest, FailedWriteKeepsThePreviousReportAndSaysSo) {
  // A known text in place of the last report shows whether the failed write touched it.
  Write(Document("lastreport.csv"), "the previous report");
  // The write stops half way, as on a full disk.
  SetWriteFailureForTests([](const std::string& File) { return File.ends_with("lastreport.csv"); });
  WithWizard([](TformReportWizard& Wizard) {
    Wizard.cbFormat->setCurrentIndex(1);
    Wizard.btGenerate->click();
  });
  Trigger("miGenerateMasterReport");
  // Switched off before the checks, so that no later write fails, even if an ASSERT ends the test
  // early.
  SetWriteFailureForTests({});
  EXPECT_EQ(Read(Document("lastreport.csv")), "the previous report");
  // A report that was not written must not be opened, or the player would take the previous one
  // for the new one.
  EXPECT_TRUE(FOpened.empty());
  ASSERT_EQ(FBoxes.Shown.size(), 1u);
  EXPECT_EQ(FBoxes.Shown[0].Kind, TMessageKind::Error);
  EXPECT_TRUE(FBoxes.Shown[0].Text.contains(QStringLiteral("previous lastreport.csv was left")));
}

TEST_F(ReportWindowsTest, DocumentThatCannotBeOpenedSaysWhereItIs) {
  FOpenerWorks = false;
  // The result is still true: the document was written and only opening it failed.
  EXPECT_TRUE(MakeCribSheet());
  ASSERT_EQ(FBoxes.Shown.size(), 2u);  // the key question, then the notice
  EXPECT_EQ(FBoxes.Shown[1].Kind, TMessageKind::Information);
  EXPECT_TRUE(FBoxes.Shown[1].Text.contains(QString::fromStdString(Document("cribsheet.html"))));
}

TEST_F(ReportWindowsTest, ScorecardRemembersThePlayerAndPrintsTheSecondArmy) {
  // Two saved armies besides the current one; the second is printed from its file.
  FGame->GetArmy().AddCount("C001", 3);
  // Saved before the switch, so that the army can be opened again by its name below.
  FGame->GetArmy().Save();
  const std::string CurrentName = FGame->GetArmy().DisplayName();
  FGame->OpenArmy("Reserve");
  FGame->GetArmy().AddCount("H001", 1);
  FGame->GetArmy().Save();
  FGame->OpenArmy(CurrentName);
  // Loaded after both saves, so that Reserve is among the saved armies.
  FGame->LoadArmyStats(false);
  // The army is found by name because its place in the list is not fixed; -1 means it is missing,
  // and the ASSERT keeps that from being used as an index.
  int Reserve = -1;
  for (int I = 0; I < FGame->GetArmyStatsCount(); ++I)
    if (FGame->GetArmyStats(I)->GetName() == "Reserve") Reserve = I;
  ASSERT_GE(Reserve, 0);

  WhenModal([Reserve](QWidget* Modal) {
    auto* Filler = qobject_cast<TformScoreCardFiller*>(Modal);
    ASSERT_NE(Filler, nullptr);
    EXPECT_EQ(Filler->windowTitle(), QStringLiteral("Tournament Info"));
    EXPECT_EQ(Filler->cbSecondArmy->itemText(0), QStringLiteral("{not applicable}"));
    EXPECT_EQ(Filler->cbSecondArmy->currentIndex(), 0);
    Filler->edName->setText(QStringLiteral("Mara Quell"));
    Filler->edPhone->setText(QStringLiteral("555-0100"));
    Filler->edEmail->setText(QStringLiteral("mara@example.org"));
    // Entry 0 stands for no second army, so the army at index 1, for example, is entry 2.
    Filler->cbSecondArmy->setCurrentIndex(Reserve + 1);
    Filler->btOk->click();
  });
  Trigger("GenerateTournamentScoreCard1");

  // The third field is the screen name, which the dialog was left without.
  const TPlayerInfo Player{"Mara Quell", "555-0100", "", "mara@example.org"};
  // The expected second army is read from its file, just as it has to be printed while another
  // army is open.
  const TArmyListing Second = ArmyListingFromFile(FGame->GetArmyStats(Reserve)->GetFileName());
  EXPECT_EQ(Read(Document(ScorecardFileName)),
            BuildScorecard(Player, ArmyListingOf(FGame->GetArmy()), &Second, WebSite()));
  EXPECT_EQ(FGame->GetArmy().DisplayName(), CurrentName);  // never switched
  ASSERT_EQ(FOpened.size(), 1u);
  EXPECT_EQ(FOpened[0], UrlOf(ScorecardFileName));
  EXPECT_EQ(Setting("formScoreCardFiller", "name"), "Mara Quell");
  EXPECT_EQ(Setting("formScoreCardFiller", "screenname"), "");

  // The fields come back; the second army does not. Clear empties the fields, and closing
  // without Ok keeps the stored ones and writes nothing.
  Write(Document(ScorecardFileName), "kept");
  WhenModal([](QWidget* Modal) {
    auto* Filler = qobject_cast<TformScoreCardFiller*>(Modal);
    ASSERT_NE(Filler, nullptr);
    EXPECT_EQ(Filler->edName->text(), QStringLiteral("Mara Quell"));
    EXPECT_EQ(Filler->edPhone->text(), QStringLiteral("555-0100"));
    EXPECT_EQ(Filler->edEmail->text(), QStringLiteral("mara@example.org"));
    // Only the player's details are remembered; the second army starts again at entry 0.
    EXPECT_EQ(Filler->cbSecondArmy->currentIndex(), 0);
    Filler->btClear->click();
    EXPECT_TRUE(Filler->edName->text().isEmpty());
    EXPECT_TRUE(Filler->edEmail->text().isEmpty());
    Filler->reject();
  });
  // False means the dialog was closed without Ok.
  EXPECT_FALSE(MakeScorecard(formBrenmar));
  EXPECT_EQ(Read(Document(ScorecardFileName)), "kept");
  // Clear emptied only the fields on screen; the stored name changes with Ok alone.
  EXPECT_EQ(Setting("formScoreCardFiller", "name"), "Mara Quell");
  // The one address is from the first run, so nothing was opened this time.
  EXPECT_EQ(FOpened.size(), 1u);
}

// A name with letters beyond the code page, typed in the dialog: the settings and the document
// keep each letter (as its byte or its reference), and the dialog shows the name again as typed.
TEST_F(ReportWindowsTest, ScorecardKeepsEveryLetterOfTheName) {
  const QString Typed = QStringLiteral("\u0141ukasz \u03A9mega \u041F\u0451\u0442\u0440 No\u00EBl");
  // A letter outside windows-1252 becomes a decimal reference: U+0141 is 321, U+03A9 is 937. The
  // letter U+00EB is in the code page and stays the single byte EB.
  const std::string Kept = "&#321;ukasz &#937;mega &#1055;&#1105;&#1090;&#1088; No\xEBl";
  WhenModal([&](QWidget* Modal) {
    auto* Filler = qobject_cast<TformScoreCardFiller*>(Modal);
    ASSERT_NE(Filler, nullptr);
    Filler->edName->setText(Typed);
    Filler->btOk->click();
  });
  Trigger("GenerateTournamentScoreCard1");
  EXPECT_EQ(Setting("formScoreCardFiller", "name"), Kept);
  const std::string Card = Read(Document(ScorecardFileName));
  // The references go into the page as they are; if their & were escaped, the browser would show
  // the digits instead of the letter.
  EXPECT_NE(Card.find("<tr><td>" + Kept + "</td>"), std::string::npos) << Card;
  // The page has to name its code page, or the byte EB could be read as something else.
  EXPECT_NE(Card.find("<meta charset=\"windows-1252\">"), std::string::npos);

  WhenModal([&](QWidget* Modal) {
    auto* Filler = qobject_cast<TformScoreCardFiller*>(Modal);
    ASSERT_NE(Filler, nullptr);
    // The dialog turns the references back into letters, so saving again does not pile one
    // encoding on another.
    EXPECT_EQ(Filler->edName->text(), Typed);
    Filler->reject();
  });
  EXPECT_FALSE(MakeScorecard(formBrenmar));
}

TEST_F(ReportWindowsTest, CribSheetAsksAboutTheKeyAndNoLeavesItOut) {
  FGame->GetArmy().AddCount("H001", 1);
  FGame->GetArmy().AddCount("I002", 2);
  // One listing serves both rounds, since the army does not change between them.
  const TArmyListing Army = ArmyListingOf(FGame->GetArmy());
  for (const bool Yes : {false, true}) {
    SCOPED_TRACE(Yes);
    // The boxes are cleared each round but FOpened is not, so it holds two addresses at the end.
    FBoxes.Shown.clear();
    FBoxes.PresetAnswer(Yes);
    Trigger("miCribSheet");
    ASSERT_EQ(FBoxes.Shown.size(), 1u);
    EXPECT_EQ(FBoxes.Shown[0].Kind, TMessageKind::Confirmation);
    EXPECT_EQ(FBoxes.Shown[0].Text, QStringLiteral("Include Special Ability Key?"));
    EXPECT_EQ(Read(Document(CribSheetFileName)), BuildCribSheet(Army, Yes, WebSite()));
  }
  // Without a difference between the two texts the checks in the loop could not tell whether the
  // answer was followed.
  EXPECT_NE(BuildCribSheet(Army, true, WebSite()), BuildCribSheet(Army, false, WebSite()));
  ASSERT_EQ(FOpened.size(), 2u);
  EXPECT_EQ(FOpened[1], UrlOf(CribSheetFileName));
}

// Options stored by an older program or by hand read as the settings read every switch.
TEST_F(ReportWindowsTest, StoredOptionsReadAsSwitchesWhateverTheirSpelling) {
  // Numbers other than 0 are on, as 2 shows; the word true counts in either case, while an empty
  // text and words such as yes are off.
  const std::pair<const char*, bool> Cases[] = {{"-1", true},   {"1", true},    {"true", true},
                                                {"TRUE", true}, {"0", false},   {"false", false},
                                                {"", false},    {"yes", false}, {"2", true}};
  for (const auto& Case : Cases) {
    // Plain names rather than a structured binding: a lambda below captures them.
    const char* const Stored = Case.first;
    const bool On = Case.second;
    SCOPED_TRACE(Stored);
    // Written anew each round, because closing the wizard stores the switches again in its own
    // spelling.
    GetConfig()->WriteString("generatereport-army", "showtips", Stored);
    GetConfig()->WriteString("generatereport-army", "showclicks", Stored);
    bool Seen = false;
    WithWizard([&](TformReportWizard& Wizard) {
      Seen = true;
      EXPECT_EQ(Wizard.cbShowTips->isChecked(), On);
      EXPECT_EQ(Wizard.cbClicks->isChecked(), On);
      Wizard.btCancel->click();
    });
    Trigger("miGenerateArmyReport");
    // The checks on the boxes run inside the callback, so without this a wizard that never opened
    // would pass.
    EXPECT_TRUE(Seen);
  }
}
