/*
 * Drives the main window through its actions, tabs, buttons and splitter, and checks what follows
 * in the docking of the panes, the status bar, the stored settings and the figure statistics
 * panel. Most tests hand the window a fake statistics panel, which records the figures and layout
 * it is given; where it is docked is read from its widget's parent. The windows have to be created
 * first, and a test about views then calls RestoreLayout, which applies the stored settings. The
 * last two tests use the base fixture directly, without the fake.
 */
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QUrlQuery>
#include <set>

#include "WindowFixture.h"
#include "ui/FigureStatsLink.h"
#include "ui/TutorialLink.h"
#include "ui/platform/ArrowButton.h"
#include "ui/platform/OpenUrl.h"
#include "ui/platform/ProportionalSplitter.h"
#include "ui/platform/SidePanel.h"
#include "ui/platform/StatusBar.h"

namespace {

// RequestFigure and ShowFigure fill separate fields, so a test can tell a pane's request from a
// figure the window itself puts on the panel.
class TFakeStatsPanel : public IFigureStatsPanel {
 public:
  TFakeStatsPanel() { Panel->setObjectName(QStringLiteral("formFigureStats")); }
  // Once docked, the widget is a child of the main window, and Qt deletes children with their
  // parent. The QPointer is null in that case and the delete does nothing; a widget that is still
  // alive is freed here.
  ~TFakeStatsPanel() override { delete Panel.data(); }
  QWidget* Window() override { return Panel; }
  void SetWideLayout(bool On) override { Wide = On; }
  void RequestFigure(const IFigurePtr& Figure) override { Requested = Figure; }
  void ShowFigure(const IFigurePtr& Figure, bool) override { Shown = Figure; }
  // Created by the member initializer, so it already exists when the constructor body names it.
  QPointer<QWidget> Panel = new QWidget();
  bool Wide = false;
  IFigurePtr Requested, Shown;
};

class MainWindowTest : public WindowTest {
 protected:
  // Hides the base version of the same name, so tests of this fixture get the fake along with the
  // windows. The base call comes first because formBrenmar has to exist before it can take the
  // panel.
  void CreateWindows() {
    WindowTest::CreateWindows();
    formBrenmar->SetFigureStatsPanel(&FStats);
  }
  // Asks whether W would be visible if the main window were. Most tests never show the window, and
  // plain isVisible would then be false for every widget in it.
  bool Shown(QWidget* W) const { return W->isVisibleTo(formBrenmar); }
  TFakeStatsPanel FStats;
};

}  // namespace

TEST_F(MainWindowTest, FreshSettingsOpenTheMasterInventoryViewWithStatsAtTheBottom) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  EXPECT_EQ(formBrenmar->CurrentView(), 1);
  EXPECT_EQ(formMaster->parentWidget(), formBrenmar->pnLeftTop);
  EXPECT_EQ(formInventory->parentWidget(), formBrenmar->pnLeftBottom);
  // With fresh settings the statistics mode is the one the button calls Best.
  EXPECT_EQ(formBrenmar->abStats->text(), QStringLiteral("Stats: Best"));
  EXPECT_EQ(FStats.Window()->parentWidget(), formBrenmar->pnBottom);
  EXPECT_TRUE(Shown(formBrenmar->pnBottom));
  EXPECT_FALSE(Shown(formBrenmar->pnRightMain));
  // The dock at the bottom goes with the wide layout of the panel.
  EXPECT_TRUE(FStats.Wide);
  // The small database has no start-up figure: the panel shows the figure the master pane,
  // which leads the view, has selected.
  ASSERT_TRUE(FStats.Shown);
  // Compares the figure pointers, so it has to be the very object the master list has selected.
  EXPECT_EQ(FStats.Shown, formMaster->GetListView()->GetSelectedFigure());
}

TEST_F(MainWindowTest, ViewSwitchesDockThePanes) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->acArmyOnlyView->trigger();
  // Tabs and views share their numbers: the army-only view is tab 4, and CurrentView returns the
  // same index.
  EXPECT_EQ(formBrenmar->tcMain->currentIndex(), 4);
  // Panes out of the view stay hidden children of the main window.
  for (TListPane* Pane :
       {static_cast<TListPane*>(formMaster), static_cast<TListPane*>(formInventory)}) {
    EXPECT_EQ(Pane->parentWidget(), formBrenmar);
    EXPECT_TRUE(Pane->isHidden());
  }
  // The view is stored at the switch itself, without waiting for the window to close.
  EXPECT_EQ(Setting(MainWindowSection, "LASTSELECTEDVIEW"), "armyonly");

  // A tab click runs the view of that tab; a one-pane view covers the split panel.
  formBrenmar->tcMain->setCurrentIndex(2);
  EXPECT_TRUE(formBrenmar->acInventoryOnlyView->isChecked());
  // A single pane moves into pnLeftMain itself and not into one of the two halves of the split.
  EXPECT_EQ(formInventory->parentWidget(), formBrenmar->pnLeftMain);
  EXPECT_FALSE(Shown(formBrenmar->pnLeftMainSplitPanel));
}

TEST_F(MainWindowTest, EachViewShowsTheStatusPanelsOfItsPanes) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  struct TCase {
    QAction* View;
    // Indexes of the status bar panels that should have a width in this view.
    std::set<int> Shown;
  };
  // Panels 0 and 1 belong to the master list, 2 to 4 to the inventory, 5 to 7 to the army, 8 and 9
  // to trades. A view of two panes shows the union: inventory and army give 2 to 7.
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
      // Hiding sets a panel's width to 0 and keeps its index, so the numbers mean the same in
      // every view. A shown panel is as wide as its current text plus 30 pixels.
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
  // Selecting a figure in the list is enough to send the request; the pane has no direct link to
  // the fake.
  formMaster->GetListView()->SelectFigure(Figure("H001"));
  ASSERT_TRUE(FStats.Requested);
  EXPECT_EQ(FStats.Requested->GetNum(), "H001");

  // The master menu's entry shows and hides the panel as the main window's action does.
  const bool Hidden = FStats.Window()->isHidden();
  formMaster->acShowStats->trigger();
  // Compared with the state before the first trigger, so the test holds whether the panel starts
  // shown or hidden.
  EXPECT_EQ(FStats.Window()->isHidden(), !Hidden);
  formMaster->acShowStats->trigger();
  EXPECT_EQ(FStats.Window()->isHidden(), Hidden);
  // The trade menu's entry only shows it.
  FStats.Window()->hide();
  formTrade->acShowStats->trigger();
  EXPECT_FALSE(FStats.Window()->isHidden());
  // The second trigger tells showing from toggling: a toggle would hide the panel again here.
  formTrade->acShowStats->trigger();
  EXPECT_FALSE(FStats.Window()->isHidden());
}

TEST_F(MainWindowTest, RestoreLayoutReturnsToTheStoredView) {
  // Stored key and expected tab. An unknown key such as "nonsense" falls back to view 1, the
  // master and inventory view.
  const std::pair<const char*, int> Cases[] = {
      {"army", 3},      {"armyonly", 4},  {"inventoryonly", 2}, {"masteronly", 0},
      {"tradeonly", 5}, {"inventory", 1}, {"nonsense", 1}};
  CreateWindows();
  // The first visit to the trades view calls the tutorial starter, so the "tradeonly" case needs
  // one that does nothing.
  formBrenmar->SetTutorialStarter([](const std::vector<TTutorialLesson>&, QAction*) {});
  for (const auto& [Key, Tab] : Cases) {
    // The same window is restored again and again, so RestoreLayout has to replace the view left
    // by the case before.
    GetConfig()->WriteString(MainWindowSection, "LASTSELECTEDVIEW", Key);
    formBrenmar->RestoreLayout();
    EXPECT_EQ(formBrenmar->CurrentView(), Tab) << Key;
  }
}

TEST_F(MainWindowTest, StatisticsPanelDockingAndVisibility) {
  CreateWindows();
  GetConfig()->WriteString(MainWindowSection, "DOCKSTATS", "vert");
  // The stored value runs against its key: "false" leaves the panel hidden, and "true" is written
  // once it is shown. Settings already stored depend on this meaning.
  GetConfig()->WriteString(MainWindowSection, "HIDESTATS", "false");
  formBrenmar->RestoreLayout();
  EXPECT_EQ(FStats.Window()->parentWidget(), formBrenmar->pnRightMain);
  EXPECT_TRUE(FStats.Window()->isHidden());
  EXPECT_FALSE(Shown(formBrenmar->pnRightMain));
  // The button caption and the enabled state of the actions are read after an idle pass, which
  // brings them up to date.
  RunIdle();
  EXPECT_EQ(formBrenmar->abDetails->text(), QStringLiteral("Show Fig &Details"));
  // A hidden panel cannot be floated; the action is used further down, after the panel has been
  // shown.
  EXPECT_FALSE(formBrenmar->acFloatStats->isEnabled());
  // The Views menu's entry is checked exactly while the panel is visible.
  EXPECT_TRUE(formBrenmar->acShowFigureStatistics->isCheckable());
  EXPECT_FALSE(formBrenmar->acShowFigureStatistics->isChecked());

  formBrenmar->acShowFigureStatistics->trigger();
  EXPECT_FALSE(FStats.Window()->isHidden());
  // The dock area opens and closes with the panel, so a hidden panel leaves no empty strip.
  EXPECT_TRUE(Shown(formBrenmar->pnRightMain));
  EXPECT_EQ(Setting(MainWindowSection, "HIDESTATS"), "true");
  RunIdle();
  EXPECT_EQ(formBrenmar->abDetails->text(), QStringLiteral("Hide Fig &Details"));
  EXPECT_TRUE(formBrenmar->acShowFigureStatistics->isChecked());
  formBrenmar->abDetails->click();
  EXPECT_FALSE(formBrenmar->acShowFigureStatistics->isChecked());
  formBrenmar->abDetails->click();
  EXPECT_TRUE(formBrenmar->acShowFigureStatistics->isChecked());

  formBrenmar->acFloatStats->trigger();
  // Floating makes the panel a top-level window of its own, so the dock area it left has to close.
  EXPECT_TRUE(FStats.Window()->isWindow());
  EXPECT_TRUE(FStats.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(Shown(formBrenmar->pnRightMain));
  EXPECT_EQ(Setting(MainWindowSection, "DOCKSTATS"), "float");
  // Hiding and showing a floating panel opens no dock area.
  formBrenmar->acShowFigureStatistics->trigger();
  formBrenmar->acShowFigureStatistics->trigger();
  EXPECT_FALSE(Shown(formBrenmar->pnRightMain));
  EXPECT_FALSE(Shown(formBrenmar->pnBottom));

  formBrenmar->acHorzDockStats->trigger();
  EXPECT_EQ(FStats.Window()->parentWidget(), formBrenmar->pnBottom);
  // Docking at the bottom switches the wide layout on again, and of the two dock actions only the
  // matching one is checked.
  EXPECT_TRUE(FStats.Wide);
  EXPECT_TRUE(formBrenmar->acHorzDockStats->isChecked());
  EXPECT_FALSE(formBrenmar->acVertDockStats->isChecked());
}

TEST_F(MainWindowTest, StatsModeButtonCyclesThroughTheFourModes) {
  CreateWindows();
  const QString First = formBrenmar->abStats->text();
  QStringList Seen;
  // Four clicks go once round the modes, so the last caption has to equal the first.
  for (int I = 0; I < 4; ++I) {
    formBrenmar->abStats->click();
    Seen << formBrenmar->abStats->text();
  }
  EXPECT_EQ(Seen,
            (QStringList{QStringLiteral("Stats: Best Close"), QStringLiteral("Stats: Best Ranged"),
                         QStringLiteral("Stats: 1st Click"), QStringLiteral("Stats: Best")}));
  EXPECT_EQ(formBrenmar->abStats->text(), First);
  // Mode 1 is the number stored while the button reads "Stats: Best".
  EXPECT_EQ(GetConfig()->GetStatMode(), 1);
}

TEST_F(MainWindowTest, TheFirstVisitToTradesShowsTheTradesTutorialOnce) {
  int Started = 0;
  std::size_t Lessons = 0;
  CreateWindows();
  // Set before the trades view is first opened. The lambda holds references to the two counters,
  // which live as long as the triggers in this test.
  formBrenmar->SetTutorialStarter([&](const std::vector<TTutorialLesson>& L, QAction* ViewAction) {
    ++Started;
    Lessons = L.size();
    EXPECT_EQ(ViewAction, formBrenmar->acTradeOnlyView);
  });
  formBrenmar->RestoreLayout();
  formBrenmar->acTradeOnlyView->trigger();
  EXPECT_EQ(Started, 1);
  EXPECT_EQ(Lessons, 8u);
  // This stored mark is what keeps the tutorial from starting a second time.
  EXPECT_EQ(Setting(MainWindowSection, "Tutorial5"), "done");
  // Leaving for another view makes the next trigger a real second visit.
  formBrenmar->acMasterOnlyView->trigger();
  formBrenmar->acTradeOnlyView->trigger();
  EXPECT_EQ(Started, 1);
}

TEST_F(MainWindowTest, ClosingOffersToSaveArmyInventoryAndTradeInThatOrder) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  // One changed count in each list is enough for closing to ask about it.
  FGame->GetArmy().AddCount("C001", 1);
  FGame->GetInventory().AddCount("C002", 1);
  FGame->GetTrade().AddCount("C003", 1);
  // Answering No discards the changes but does not stop the closing, so close() still returns
  // true.
  FPrompts->SaveAnswer = false;
  EXPECT_TRUE(formBrenmar->close());
  ASSERT_EQ(FPrompts->Asked.size(), 3u);
  EXPECT_EQ(FPrompts->Asked[0], FGame->GetArmy().DisplayName());
  EXPECT_EQ(FPrompts->Asked[1], FGame->GetInventory().DisplayName());
  EXPECT_EQ(FPrompts->Asked[2], FGame->GetTrade().DisplayName());
}

TEST_F(MainWindowTest, BugReportIsAMailWithSubjectAndBody) {
  CreateWindows();
  std::vector<QUrl> Opened;
  // Returning true reports the address as opened, and no mail program starts during the test.
  TOpenUrlHook Previous = SetOpenUrlHook([&](const QUrl& Url) {
    Opened.push_back(Url);
    return true;
  });
  formBrenmar->actBugReport->trigger();
  // Put back before the first ASSERT, which leaves the function on failure. The hook refers to the
  // local vector and must not outlive it.
  SetOpenUrlHook(Previous);
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0].scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(Opened[0].path(), QStringLiteral("support@tavrolan.example"));
  const QUrlQuery Query(Opened[0]);
  // Subject and body travel percent-encoded in the address; full decoding gives back the plain
  // text to compare.
  EXPECT_EQ(Query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            QStringLiteral("Tavrolan: HeroClix 3.18 - Bug Report"));
  EXPECT_TRUE(Query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                  .startsWith(QStringLiteral(
                      "I found the following bug in Tavrolan: HeroClix 3.18 while running on ")));
}

TEST_F(MainWindowTest, TheToolbarStaysPutWhateverTheStatsModeSays) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  // The layout is only settled once pending events have run; geometry read earlier would not be
  // the final one.
  ProcessPending();
  const QRect Clear = formBrenmar->btClearAllFilters->geometry();
  const QRect Details = formBrenmar->abDetails->geometry();
  for (int I = 0; I < 4; ++I) {
    formBrenmar->abStats->click();
    ProcessPending();
    const QString Mode = formBrenmar->abStats->text();
    // Captions differ in length, from "Stats: Best" with 11 characters to "Stats: Best Ranged"
    // with 18, yet the neighbours may not move by a pixel.
    EXPECT_EQ(formBrenmar->btClearAllFilters->geometry(), Clear) << Mode.toStdString();
    EXPECT_EQ(formBrenmar->abDetails->geometry(), Details) << Mode.toStdString();
    // A fixed width alone would not do: it also has to hold the current caption without cutting
    // it.
    EXPECT_GE(formBrenmar->abStats->width(), formBrenmar->abStats->sizeHint().width());
  }
  EXPECT_GE(Clear.width(), formBrenmar->btClearAllFilters->sizeHint().width());
}

TEST_F(MainWindowTest, TheMasterAndInventoryPanesShareTheSplitEvenlyAndItIsRemembered) {
  // Builds and shows a window of the given height and returns the master pane's share of the two
  // panes. A second call needs the earlier window destroyed first.
  const auto ShowWindow = [this](int Height) {
    CreateWindows();
    formBrenmar->RestoreLayout();
    formBrenmar->show();
    formBrenmar->resize(1000, Height);
    ProcessPending();
    // The cast prevents an integer division, which would give 0. Heights of 300 and 200 give 0.6.
    return static_cast<double>(formMaster->height()) /
           (formMaster->height() + formInventory->height());
  };
  ShowWindow(1000);
  ASSERT_EQ(formBrenmar->CurrentView(), 1);
  EXPECT_NEAR(formMaster->height(), formInventory->height(), 12);

  // The player drags the splitter 60 pixels down.
  QWidget* Handle = formBrenmar->spLeftPanel->handle(1);
  const int Master = formMaster->height();
  // From y 1 to y 61 on the handle between the two panes makes the drag of 60 pixels.
  SendMouse(Handle, QEvent::MouseButtonPress, QPoint(5, 1));
  SendMouse(Handle, QEvent::MouseMove, QPoint(5, 61));
  SendMouse(Handle, QEvent::MouseButtonRelease, QPoint(5, 61));
  ProcessPending();
  EXPECT_NEAR(formMaster->height(), Master + 60, 4);
  const double Share =
      static_cast<double>(formMaster->height()) / (formMaster->height() + formInventory->height());

  // The next start keeps the proportion, on a window of another height too.
  FMainWindow.reset();
  // At another height pixel values cannot match, so the share is compared: 560 of 1000 pixels
  // would become 448 of 800, both 0.56.
  EXPECT_NEAR(ShowWindow(800), Share, 0.02);
}

TEST_F(MainWindowTest, WindowsCarryTheProgramIconAndExactlyTheirOwnCaption) {
  CreateWindows();
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_FALSE(formBrenmar->windowIcon().isNull());
  // An icon made from a missing image file is not null in Qt, so a picture is drawn from it as
  // well.
  EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull());
  EXPECT_EQ(formBrenmar->windowTitle(), QStringLiteral("Tavrolan: HeroClix 3.18"));
  // A display name set on the application would be appended to every window's title.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
}

TEST_F(MainWindowTest, ClosingWritesTheSettingsWhileTheWindowIsStillThere) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  formBrenmar->acArmyOnlyView->trigger();
  // A quick restart must not meet a settings file that the closing program still writes.
  EXPECT_TRUE(formBrenmar->close());
  // Looked for directly after close() returns, with no events run in between, so the writing has
  // to be finished by then.
  ASSERT_TRUE(FileExists(InFolder("hcconfig.xml")));
  EXPECT_NE(Read(InFolder("hcconfig.xml")).find("armyonly"), std::string::npos);
}

// Without a figure statistics panel, nothing that would show one is offered.
TEST_F(WindowTest, WhatWouldShowNoStatisticsIsHidden) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  formBrenmar->SetFigureStatsPanel(nullptr);
  ProcessPending();
  // The window was shown first because in a window not shown isVisible is false for everything and
  // would prove nothing.
  EXPECT_FALSE(formBrenmar->abDetails->isVisible());
  EXPECT_FALSE(formBrenmar->acShowFigureStatistics->isVisible());
}

// Every list view offers its list statistics panel at its right edge: the randomizer in every
// pane, and the army's notes in the army pane, where a fresh start opens it.
TEST_F(WindowTest, EveryPaneOffersTheRandomizerAndTheArmyPaneItsNotes) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  const std::pair<QAction*, TListPane*> Views[] = {
      {formBrenmar->acMasterOnlyView, formMaster},
      {formBrenmar->acInventoryOnlyView, formInventory},
      {formBrenmar->acArmyOnlyView, formArmy},
      {formBrenmar->acTradeOnlyView, formTrade}};
  // Takes the call that the first visit to the trades view makes, so no tutorial gets in the way
  // of the loop.
  formBrenmar->SetTutorialStarter([](const std::vector<TTutorialLesson>&, QAction*) {});
  for (const auto& [View, Pane] : Views) {
    SCOPED_TRACE(Pane->objectName().toStdString());
    View->trigger();
    ProcessPending();
    TSidePanel& Side = Pane->GetListView()->GetStatsSide();
    ASSERT_TRUE(Side.isVisible());
    EXPECT_TRUE(Side.Button()->isVisible());
    TformFigureListStats* Stats = Pane->GetListView()->GetListStatsPanel();
    const bool Army = Pane == formArmy;
    // The notes tab stays in the page control in all four panes; only its visibility differs.
    EXPECT_EQ(Stats->pcMain->isTabVisible(Stats->pcMain->indexOf(Stats->tsNotes)), Army);
    EXPECT_EQ(Side.IsExpanded(), Army);
    // After the fresh state is checked, a closed side is opened so that its contents can be
    // checked too.
    if (!Side.IsExpanded()) Side.Button()->click();
    ProcessPending();
    EXPECT_TRUE(Stats->isVisible());
    // In the army pane the notes tab is in front and may cover the button, so it is not required
    // there.
    EXPECT_TRUE(Stats->btGo->isVisible() || Army);
    if (Army) {
      EXPECT_EQ(Stats->pcMain->currentWidget(), Stats->tsNotes);
      EXPECT_TRUE(Stats->meNotes->isVisible());
    }
  }
}
