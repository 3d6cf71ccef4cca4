/*
 * Exercises the help side of the program: daily tips, tutorials, the About box with its licence
 * text, and the splash window. Except for the tip rule and the splash, a test first calls
 * CreateWindows and then reaches the windows through formBrenmar, mostly by triggering the menu
 * action a player would use. Results are read from the widgets and from the stored settings, which
 * carry state from one CreateWindows to the next. Where the program would leave the test, by
 * opening a link or starting a tutorial, a hook records the call. Modal windows are answered by a
 * callback set up before the action that opens them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "WindowFixture.h"
#include "ui/LicenseAgreement.h"
#include "ui/formHCAboutDef.h"
#include "ui/formTipOfTheDayDef.h"
#include "ui/formTutorialDef.h"
#include "ui/platform/OpenUrl.h"

namespace {

class HelpWindowsTest : public WindowTest {};

// The next tip is the stored number plus one, modulo 12, and always lands in 0 to 11. So "11"
// gives 0, and "-30" gives -29, which wraps upwards to 7. "2147483647" must give 8, so the
// addition may not overflow an int. Text that is not wholly an int counts as nothing stored: "4x"
// gives 0, not 5.
TEST(TipOfTheDay, NextTipRule) {
  const std::pair<const char*, int> Cases[] = {{"", 0},   {"11", 0},          {"3", 4},
                                               {"-1", 0}, {"-30", 7},         {"x", 0},
                                               {"4x", 0}, {"99999999999", 0}, {"2147483647", 8}};
  for (const auto& [Stored, Tip] : Cases) EXPECT_EQ(NextTipIndex(Stored), Tip) << Stored;
  // Line breaks inside a tip are bare newlines, so the indented list in tip 4 must be found
  // without any carriage return.
  EXPECT_TRUE(TipText(4).contains(QStringLiteral("\n     1) Ideal image size is 150x150 pixels.")));
  EXPECT_FALSE(TipText(4).contains(QLatin1Char('\r')));
}

TEST_F(HelpWindowsTest, TipsAdvanceAndRememberTheirSettings) {
  CreateWindows();
  TformTips* Tips = formBrenmar->formTips;
  EXPECT_EQ(Tips->CurrentTip(), 0);
  EXPECT_EQ(Tips->lblTip->text(), TipText(0));
  EXPECT_EQ(Setting("formTips", "NEXTTIP"), "0");
  EXPECT_TRUE(Tips->cbShowTipsOnStartup->isChecked());
  // Twelve clicks go once round all the tips, so the window ends on tip 0 again.
  for (int Step = 1; Step <= 12; ++Step) Tips->Button1->click();
  EXPECT_EQ(Tips->CurrentTip(), 0);
  Tips->cbShowTipsOnStartup->click();
  // The click alone has to store the setting; the window is not closed first.
  EXPECT_EQ(Setting("formTips", "SHOWTIPS"), "false");

  // The next run shows the next tip, and no tips at start-up.
  GetConfig()->WriteString("formTips", "NEXTTIP", "11");
  // Creating the windows again makes them read the stored values: "11" moves on to tip 0. From
  // here the tips window is fetched anew from formBrenmar instead of through the earlier Tips
  // pointer.
  CreateWindows();
  EXPECT_EQ(formBrenmar->formTips->CurrentTip(), 0);
  EXPECT_FALSE(formBrenmar->formTips->cbShowTipsOnStartup->isChecked());
  formBrenmar->miTips->trigger();
  // The menu shows the tips even though showing them at start-up was switched off above.
  EXPECT_TRUE(formBrenmar->formTips->isVisible());
}

TEST_F(HelpWindowsTest, AOneLessonTutorial) {
  CreateWindows();
  TformTutorial* Tutorial = formBrenmar->formTutorial;
  formBrenmar->acArmyTutorial->trigger();
  EXPECT_TRUE(Tutorial->isVisible());
  EXPECT_EQ(Tutorial->lblTutorial->text(), QStringLiteral("Coming Soon"));
  EXPECT_TRUE(Tutorial->meTutorial->toPlainText().startsWith(
      QStringLiteral("We haven't written this tutorial yet")));
  EXPECT_FALSE(Tutorial->btPrevious->isEnabled());
  // isHidden asks for the button's own hidden flag, whereas isVisible would also depend on its
  // parents being shown.
  EXPECT_TRUE(Tutorial->btMoveMouse->isHidden());
  EXPECT_EQ(Tutorial->btNext->text(), QStringLiteral("Next >>"));
  EXPECT_TRUE(Tutorial->tiFlasher->isActive());
  EXPECT_EQ(Tutorial->tiFlasher->interval(), 500);

  // With a single lesson, the first Next already leads to the closing page. The same button then
  // reads "Close", and its second click shuts the window.
  Tutorial->btNext->click();
  EXPECT_EQ(Tutorial->lblTutorial->text(), QStringLiteral("Tutorial Complete"));
  EXPECT_EQ(Tutorial->meTutorial->toPlainText(), QStringLiteral("You've finished this tutorial!"));
  EXPECT_EQ(Tutorial->btNext->text(), QStringLiteral("Close"));
  EXPECT_TRUE(Tutorial->btPrevious->isEnabled());
  Tutorial->btNext->click();
  EXPECT_FALSE(Tutorial->isVisible());
}

TEST_F(HelpWindowsTest, TheTradesTutorialBlinksPointsAndUnhighlightsOnClose) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  formBrenmar->show();
  TformTutorial* Tutorial = formBrenmar->formTutorial;
  formBrenmar->acTradeTutorial->trigger();
  ASSERT_TRUE(Tutorial->isVisible());
  // Lesson 5 points at "Trade All".
  for (int Step = 0; Step < 4; ++Step) Tutorial->btNext->click();
  QWidget* TradeAll = formTrade->btTradeAll;
  EXPECT_TRUE(TradeAll->font().bold());
  EXPECT_TRUE(TradeAll->font().italic());
  EXPECT_TRUE(TradeAll->font().underline());
  // One blink: off, then on again.
  QMetaObject::invokeMethod(Tutorial->tiFlasher, "timeout", Qt::DirectConnection);
  // The timer's signal was invoked directly, so its handlers have already run here and the test
  // need not wait for a real blink.
  EXPECT_FALSE(TradeAll->font().bold());
  QMetaObject::invokeMethod(Tutorial->tiFlasher, "timeout", Qt::DirectConnection);
  EXPECT_TRUE(TradeAll->font().bold());

  // "Where is it?" brings the trades view back and moves the pointer onto the button.
  formBrenmar->acMasterOnlyView->trigger();
  // Switching to another view first makes the check of view 5 below prove that the button brought
  // the trades back.
  ASSERT_FALSE(Tutorial->btMoveMouse->isHidden());
  Tutorial->btMoveMouse->click();
  EXPECT_EQ(formBrenmar->CurrentView(), 5);
  // QCursor::pos is in screen coordinates, hence the mapping of the button's centre.
  EXPECT_EQ(QCursor::pos(), TradeAll->mapToGlobal(TradeAll->rect().center()));

  Tutorial->close();
  // The last blink left the button bold, so a plain font here shows that closing restores it
  // whatever the phase of the blink.
  EXPECT_FALSE(TradeAll->font().bold());
  EXPECT_FALSE(TradeAll->font().italic());
  EXPECT_FALSE(Tutorial->tiFlasher->isActive());
}

TEST_F(HelpWindowsTest, TheTradesTutorialFromTheMenuStartsOnce) {
  CreateWindows();
  formBrenmar->RestoreLayout();
  int Started = 0;
  // The starter receives the lessons and view action instead of the tutorial window, so the lesson
  // table can be checked by itself. Indexes count from 0: Lessons[3] is the fourth lesson.
  formBrenmar->SetTutorialStarter(
      [&](const std::vector<TTutorialLesson>& Lessons, QAction* ViewAction) {
        ++Started;
        EXPECT_EQ(Lessons.size(), 8u);
        EXPECT_EQ(ViewAction, formBrenmar->acTradeOnlyView);
        // The Count row and "My Trades" are found in the trade pane's filter panel.
        EXPECT_NE(Lessons[3].Control1, nullptr);
        EXPECT_NE(Lessons[3].Control2, nullptr);
        EXPECT_NE(Lessons[7].Control1, nullptr);
      });
  // The action must start from another view, or the switch to view 5 would prove nothing.
  ASSERT_NE(formBrenmar->CurrentView(), 5);
  formBrenmar->acTradeTutorial->trigger();
  // A first visit to the trades view can start this tutorial too. The menu action causes such a
  // visit, yet only one start may result, and "done" is stored for later visits.
  EXPECT_EQ(Started, 1);
  EXPECT_EQ(formBrenmar->CurrentView(), 5);
  EXPECT_EQ(Setting(MainWindowSection, "Tutorial5"), "done");
}

TEST_F(HelpWindowsTest, AboutBoxShowsTheHistoryAndOpensItsLinks) {
  CreateWindows();
  TformHCAboutDialog* About = formBrenmar->formHCAboutDialog;
  EXPECT_EQ(About->windowTitle(), QStringLiteral("About Tavrolan: HeroClix 3.18"));
  EXPECT_TRUE(About->wbHistory->toPlainText().contains(QStringLiteral("3.18")));
  EXPECT_TRUE(std::filesystem::exists(FFolder.Path / "history.html"));

  QList<QUrl> Opened;
  // The hook is global to the program, so the previous one is kept and put back before the results
  // are checked. Returning true reports the link as opened.
  const TOpenUrlHook Previous = SetOpenUrlHook([&](const QUrl& Url) {
    Opened << Url;
    return true;
  });
  emit About->lblEmail->linkActivated(QStringLiteral("mailto:support@tavrolan.example"));
  SetOpenUrlHook(Previous);
  EXPECT_EQ(Opened, (QList<QUrl>{QUrl(QStringLiteral("mailto:support@tavrolan.example"))}));

  // The menu's About shows it modally through the game object.
  WhenModal([](QWidget* Modal) { qobject_cast<QDialog*>(Modal)->accept(); });
  // The callback has to be waiting before this call, since trigger returns only after the modal
  // box has been closed.
  formBrenmar->miAbout->trigger();
  EXPECT_FALSE(About->isVisible());

  TLAgreement* Shown = nullptr;
  QString Text;
  WhenModal([&](QWidget* Modal) {
    // The text is copied while the window is up; afterwards Shown is only compared with nullptr.
    // Any other dialog is accepted as well, so the test fails at the assertion below instead of
    // waiting for ever.
    Shown = qobject_cast<TLAgreement*>(Modal);
    if (Shown) Text = Shown->Memo1->toPlainText();
    qobject_cast<QDialog*>(Modal)->accept();
  });
  formBrenmar->miLicenseAgreement->trigger();
  ASSERT_NE(Shown, nullptr);
  EXPECT_TRUE(Text.startsWith(QStringLiteral("MIT License")));
  EXPECT_TRUE(Text.contains(QStringLiteral("Permission is hereby granted")));
}

TEST_F(HelpWindowsTest, SplashHasNoFrameAndNoCloseButton) {
  TformHCAboutDialog Splash;
  Splash.ShowSplash();
  EXPECT_TRUE(Splash.isVisible());
  EXPECT_TRUE(Splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Splash.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(Splash.btClose->isHidden());
}

}  // namespace
