#include <QAction>
#include <QSplitter>
#include <QTabBar>
#include <QUrlQuery>
#include <set>

#include "WindowFixture.h"
#include "ui/FigureStatsLink.h"
#include "ui/TutorialLink.h"
#include "ui/platform/ArrowButton.h"
#include "ui/platform/OpenUrl.h"
#include "ui/platform/StatusBar.h"

namespace {

class TFakeStatsPanel : public IFigureStatsPanel {
 public:
  TFakeStatsPanel() { Panel->setObjectName(QStringLiteral("formFigureStats")); }
  ~TFakeStatsPanel() override { delete Panel.data(); }
  QWidget* Window() override { return Panel; }
  void SetWideLayout(bool On) override { Wide = On; }
  void RequestFigure(const IFigurePtr& Figure) override { Requested = Figure; }
  void ShowFigure(const IFigurePtr& Figure, bool) override { Shown = Figure; }
  QPointer<QWidget> Panel = new QWidget();
  bool Wide = false;
  IFigurePtr Requested, Shown;
};

class MainWindowTest : public WindowTest {
 protected:
  void CreateWindows() {
    WindowTest::CreateWindows();
    formBrenmar->SetFigureStatsPanel(&Stats);
  }
  bool Shown(QWidget* W) const { return W->isVisibleTo(formBrenmar); }
  TFakeStatsPanel Stats;
};

}  // namespace

TEST_F(MainWindowTest, FreshSettingsOpenTheMasterInventoryViewWithStatsAtTheBottom) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  EXPECT_EQ(formBrenmar->CurrentView(), 1);
  EXPECT_EQ(formMaster->parentWidget(), formBrenmar->pnLeftTop);
  EXPECT_EQ(formInventory->parentWidget(), formBrenmar->pnLeftBottom);
  EXPECT_EQ(formBrenmar->abStats->text(), QStringLiteral("Stats: Best"));
  EXPECT_EQ(Stats.Window()->parentWidget(), formBrenmar->pnBottom);
  EXPECT_TRUE(Shown(formBrenmar->pnBottom));
  EXPECT_FALSE(Shown(formBrenmar->pnRightMain));
  EXPECT_TRUE(Stats.Wide);
  // The small database has no start-up figure, so nothing is shown, and nothing breaks.
  EXPECT_EQ(Stats.Shown, Game->GetMaster().GetFigure(Game->GetStartFigureNum()));
}

TEST_F(MainWindowTest, ViewSwitchesDockThePanes) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->acArmyOnlyView->trigger();
  EXPECT_EQ(formBrenmar->tcMain->currentIndex(), 4);
  // Panes out of the view stay hidden children of the main window.
  for (TListPane* Pane :
       {static_cast<TListPane*>(formMaster), static_cast<TListPane*>(formInventory)}) {
    EXPECT_EQ(Pane->parentWidget(), formBrenmar);
    EXPECT_TRUE(Pane->isHidden());
  }
  EXPECT_EQ(Setting(MainWindowSection, "LASTSELECTEDVIEW"), "armyonly");

  // A tab click runs the view of that tab; a one-pane view covers the split panel.
  formBrenmar->tcMain->setCurrentIndex(2);
  EXPECT_TRUE(formBrenmar->acInventoryOnlyView->isChecked());
  EXPECT_EQ(formInventory->parentWidget(), formBrenmar->pnLeftMain);
  EXPECT_FALSE(Shown(formBrenmar->pnLeftMainSplitPanel));
}

TEST_F(MainWindowTest, EachViewShowsTheStatusPanelsOfItsPanes) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  struct TCase {
    QAction* View;
    std::set<int> Shown;
  };
  const TCase Cases[] = {
      {formBrenmar->acMasterOnlyView, {0, 1}},
      {formBrenmar->acMasterInventoryView, {0, 1, 2, 3, 4}},
      {formBrenmar->acInventoryOnlyView, {2, 3, 4}},
      {formBrenmar->acInventoryArmyView, {2, 3, 4, 5, 6, 7}},
      {formBrenmar->acArmyOnlyView, {5, 6, 7}},
      {formBrenmar->acTradeOnlyView, {8, 9}},
  };
  TStatusBar* Bar = formBrenmar->sbMain;
  for (const TCase& C : Cases) {
    C.View->trigger();
    for (int Panel = 0; Panel < 10; ++Panel) {
      const int Expected = C.Shown.count(Panel) ? Bar->TextWidth(Bar->PanelText(Panel)) + 30 : 0;
      EXPECT_EQ(Bar->PanelWidth(Panel), Expected)
          << C.View->objectName().toStdString() << " " << Panel;
    }
  }
  // A hidden panel keeps its text up to date.
  EXPECT_EQ(Bar->PanelText(0), QStringLiteral(" Master figures: 8"));
}

TEST_F(MainWindowTest, PanesReachTheStatisticsPanelThroughTheMainWindow) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formMaster->GetListView()->SelectFigure(Figure("H001"));
  ASSERT_TRUE(Stats.Requested);
  EXPECT_EQ(Stats.Requested->GetNum(), "H001");

  // The master menu's entry shows and hides the panel as the main window's action does.
  const bool Hidden = Stats.Window()->isHidden();
  formMaster->acShowStats->trigger();
  EXPECT_EQ(Stats.Window()->isHidden(), !Hidden);
  formMaster->acShowStats->trigger();
  EXPECT_EQ(Stats.Window()->isHidden(), Hidden);
  // The trade menu's entry only shows it.
  Stats.Window()->hide();
  formTrade->acShowStats->trigger();
  EXPECT_FALSE(Stats.Window()->isHidden());
  formTrade->acShowStats->trigger();
  EXPECT_FALSE(Stats.Window()->isHidden());
}

TEST_F(MainWindowTest, RestoreLayoutReturnsToTheStoredView) {
  const std::pair<const char*, int> Cases[] = {
      {"army", 3},      {"armyonly", 4},  {"inventoryonly", 2}, {"masteronly", 0},
      {"tradeonly", 5}, {"inventory", 1}, {"nonsense", 1}};
  CreateWindows();
  formBrenmar->SetTutorialStarter([](const std::vector<TTutorialLesson>&, QAction*) {});
  for (const auto& [Key, Tab] : Cases) {
    GetConfig()->WriteString(MainWindowSection, "LASTSELECTEDVIEW", Key);
    formBrenmar->RestoreLayout();
    EXPECT_EQ(formBrenmar->CurrentView(), Tab) << Key;
  }
}

TEST_F(MainWindowTest, StatisticsPanelDockingAndVisibility) {
  CreateWindows();
  GetConfig()->WriteString(MainWindowSection, "DOCKSTATS", "vert");
  GetConfig()->WriteString(MainWindowSection, "HIDESTATS", "false");
  formBrenmar->RestoreLayout();
  EXPECT_EQ(Stats.Window()->parentWidget(), formBrenmar->pnRightMain);
  EXPECT_TRUE(Stats.Window()->isHidden());
  EXPECT_FALSE(Shown(formBrenmar->pnRightMain));
  RunIdle();
  EXPECT_EQ(formBrenmar->abDetails->text(), QStringLiteral("&Show Fig Details"));
  EXPECT_FALSE(formBrenmar->acFloatStats->isEnabled());

  formBrenmar->acShowFigureStatistics->trigger();
  EXPECT_FALSE(Stats.Window()->isHidden());
  EXPECT_TRUE(Shown(formBrenmar->pnRightMain));
  EXPECT_EQ(Setting(MainWindowSection, "HIDESTATS"), "true");
  RunIdle();
  EXPECT_EQ(formBrenmar->abDetails->text(), QStringLiteral("&Hide Fig Details"));

  formBrenmar->acFloatStats->trigger();
  EXPECT_TRUE(Stats.Window()->isWindow());
  EXPECT_TRUE(Stats.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(Shown(formBrenmar->pnRightMain));
  EXPECT_EQ(Setting(MainWindowSection, "DOCKSTATS"), "float");
  // Hiding and showing a floating panel opens no dock area.
  formBrenmar->acShowFigureStatistics->trigger();
  formBrenmar->acShowFigureStatistics->trigger();
  EXPECT_FALSE(Shown(formBrenmar->pnRightMain));
  EXPECT_FALSE(Shown(formBrenmar->pnBottom));

  formBrenmar->acHorzDockStats->trigger();
  EXPECT_EQ(Stats.Window()->parentWidget(), formBrenmar->pnBottom);
  EXPECT_TRUE(Stats.Wide);
  EXPECT_TRUE(formBrenmar->acHorzDockStats->isChecked());
  EXPECT_FALSE(formBrenmar->acVertDockStats->isChecked());
}

TEST_F(MainWindowTest, StatsModeButtonCyclesThroughTheFourModes) {
  CreateWindows();
  const QString First = formBrenmar->abStats->text();
  QStringList Seen;
  for (int i = 0; i < 4; ++i) {
    formBrenmar->abStats->click();
    Seen << formBrenmar->abStats->text();
  }
  EXPECT_EQ(Seen,
            (QStringList{QStringLiteral("Stats: Best Close"), QStringLiteral("Stats: Best Ranged"),
                         QStringLiteral("Stats: 1st Click"), QStringLiteral("Stats: Best")}));
  EXPECT_EQ(formBrenmar->abStats->text(), First);
  EXPECT_EQ(GetConfig()->GetStatMode(), 1);
}

TEST_F(MainWindowTest, TheFirstVisitToTradesShowsTheTradesTutorialOnce) {
  int Started = 0;
  std::size_t Lessons = 0;
  CreateWindows();
  formBrenmar->SetTutorialStarter([&](const std::vector<TTutorialLesson>& L, QAction* ViewAction) {
    ++Started;
    Lessons = L.size();
    EXPECT_EQ(ViewAction, formBrenmar->acTradeOnlyView);
  });
  formBrenmar->RestoreLayout();
  formBrenmar->acTradeOnlyView->trigger();
  EXPECT_EQ(Started, 1);
  EXPECT_EQ(Lessons, 8u);
  EXPECT_EQ(Setting(MainWindowSection, "Tutorial5"), "done");
  formBrenmar->acMasterOnlyView->trigger();
  formBrenmar->acTradeOnlyView->trigger();
  EXPECT_EQ(Started, 1);
}

TEST_F(MainWindowTest, ClosingOffersToSaveArmyInventoryAndTradeInThatOrder) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  Game->GetArmy().AddCount("C001", 1);
  Game->GetInventory().AddCount("C002", 1);
  Game->GetTrade().AddCount("C003", 1);
  Prompts->SaveAnswer = false;
  EXPECT_TRUE(formBrenmar->close());
  ASSERT_EQ(Prompts->Asked.size(), 3u);
  EXPECT_EQ(Prompts->Asked[0], Game->GetArmy().DisplayName());
  EXPECT_EQ(Prompts->Asked[1], Game->GetInventory().DisplayName());
  EXPECT_EQ(Prompts->Asked[2], Game->GetTrade().DisplayName());
}

TEST_F(MainWindowTest, BugReportIsAMailWithSubjectAndBody) {
  CreateWindows();
  std::vector<QUrl> Opened;
  TOpenUrlHook Previous = SetOpenUrlHook([&](const QUrl& Url) {
    Opened.push_back(Url);
    return true;
  });
  formBrenmar->actBugReport->trigger();
  SetOpenUrlHook(Previous);
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0].scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(Opened[0].path(), QStringLiteral("support@tavrolan.example"));
  const QUrlQuery Query(Opened[0]);
  EXPECT_EQ(Query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            QStringLiteral("Tavrolan: HeroClix 3.18 - Bug Report"));
  EXPECT_TRUE(Query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                  .startsWith(QStringLiteral(
                      "I found the following bug in Tavrolan: HeroClix 3.18 while running on ")));
}
