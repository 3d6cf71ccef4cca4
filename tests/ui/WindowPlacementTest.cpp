// Where windows open and what they say: the main window's remembered place, dialogs in the
// middle of it, the tip of the day, and the texts the player reads.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "online/ImportFile.h"
#include "reports/ListReport.h"
#include "reports/ReportText.h"
#include "ui/formFigureStatsDef.h"
#include "ui/formHCAboutDef.h"
#include "ui/formHCInstallationWizardDef.h"
#include "ui/formPreferencesDef.h"
#include "ui/formTipOfTheDayDef.h"
#include "ui/formTradeDef.h"
#include "ui/platform/CheckListBox.h"
#include "ui/platform/SidePanel.h"
#include "ui/platform/TextConvert.h"

namespace {

class WindowPlacementTest : public WindowTest {
 protected:
  // Builds the windows, applies the stored layout and only then shows the main window. The wait
  // matters because positions and sizes are dependable only once the window system has put the
  // window on screen.
  void Open() {
    CreateWindows();
    formBrenmar->RestoreLayout();
    formBrenmar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(formBrenmar));
  }
  // Shows a new main window on the stored settings, as the next start does.
  void Reopen() {
    // The old window must be gone before the new one is built: make_unique in CreateWindows would
    // otherwise construct the second while the first still lived. Until Open has run, formBrenmar
    // and the pane pointers point at destroyed windows.
    FMainWindow.reset();
    Open();
  }
  // Adds the horizontal and vertical offsets, so a limit of 8 allows, for example, 5 across and 3
  // down.
  static int Distance(const QPoint& A, const QPoint& B) { return (A - B).manhattanLength(); }
};

}  // namespace

TEST_F(WindowPlacementTest, TheMainWindowComesBackWithItsSizePlaceAndMaximisedState) {
  Open();
  formBrenmar->setGeometry(60, 50, 640, 480);
  // The window system may apply a new geometry late, so the test waits for it before closing;
  // otherwise close could store the earlier place.
  ASSERT_TRUE(WaitUntil([&] { return formBrenmar->geometry() == QRect(60, 50, 640, 480); }));
  formBrenmar->close();
  EXPECT_EQ(Setting(MainWindowSection, "LEFT"), "60");
  EXPECT_EQ(Setting(MainWindowSection, "TOP"), "50");
  EXPECT_EQ(Setting(MainWindowSection, "WIDTH"), "640");
  EXPECT_EQ(Setting(MainWindowSection, "HEIGHT"), "480");
  EXPECT_EQ(Setting(MainWindowSection, "WINDOWSTATE"), "0");

  Reopen();
  EXPECT_EQ(formBrenmar->geometry(), QRect(60, 50, 640, 480));
  formBrenmar->showMaximized();
  ASSERT_TRUE(WaitUntil([&] { return formBrenmar->isMaximized(); }));
  formBrenmar->close();
  // Maximised, the size to come back to is kept.
  EXPECT_EQ(Setting(MainWindowSection, "WINDOWSTATE"), "2");
  EXPECT_EQ(Setting(MainWindowSection, "WIDTH"), "640");
  Reopen();
  EXPECT_TRUE(WaitUntil([&] { return formBrenmar->isMaximized(); }));

  // A place off every screen (a screen since detached, a damaged file) comes back onto one.
  FMainWindow.reset();
  // Saved after the reset, so that nothing the old window does as it goes can overwrite it. The
  // values are left, top, width, height and state; state 0 replaces the stored 2, so the window
  // opens unmaximised and its geometry can be compared.
  GetConfig()->SaveBounds(MainWindowSection, TBounds{90000, -70000, 700, 500, 0});
  Open();
  const QRect Screen = formBrenmar->screen()->availableGeometry();
  EXPECT_TRUE(Screen.contains(formBrenmar->geometry())) << formBrenmar->geometry().x();
  // Bringing the window back moves it but does not shrink it: 700 by 500 stays as stored.
  EXPECT_EQ(formBrenmar->size(), QSize(700, 500));
}

TEST_F(WindowPlacementTest, DialogsOpenInTheMiddleOfTheMainWindow) {
  Open();
  formBrenmar->setGeometry(120, 90, 600, 420);
  ASSERT_TRUE(WaitUntil([&] { return formBrenmar->geometry() == QRect(120, 90, 600, 420); }));
  // Stored at the top-left corner by an earlier version: the dialog still opens centred.
  GetConfig()->SaveBounds("formPreferences", TBounds{0, 0, 300, 200, 0});
  QPoint Centre;
  WhenModal([&Centre](QWidget* Dialog) {
    // The position is read while the dialog is open and carried out through Centre. The reject
    // then closes the dialog, so that the trigger below can return.
    Centre = Dialog->frameGeometry().center();
    static_cast<QDialog*>(Dialog)->reject();
  });
  formBrenmar->miPreferences->trigger();
  EXPECT_LE(Distance(Centre, formBrenmar->frameGeometry().center()), 8);

  GetConfig()->SaveBounds(TipsSection, TBounds{0, 0, 480, 260, 0});
  formBrenmar->miTips->trigger();
  TformTips* Tips = formBrenmar->formTips;
  // The tips window does not hold up the trigger as the preferences dialog does, so the test
  // continues beside it and must wait until it is on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Tips));
  EXPECT_LE(Distance(Tips->frameGeometry().center(), formBrenmar->frameGeometry().center()), 8);
  // The tip has the keyboard: Escape closes it.
  ASSERT_TRUE(WaitUntil([&] {
    // There may be no focus widget for a moment while the focus moves, hence the null test before
    // window() is called.
    return QApplication::focusWidget() && QApplication::focusWidget()->window() == Tips;
  }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(WaitUntil([&] { return Tips->isHidden(); }));
}

TEST_F(WindowPlacementTest, EveryTipCanBeReadToTheEnd) {
  Open();
  TformTips* Tips = formBrenmar->formTips;
  Tips->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Tips));
  for (int I = 0; I < TipCount; ++I) {
    Tips->ShowNextTip();
    ProcessPending();
    // heightForWidth gives the height the wrapped text needs at the label's present width, so it
    // is asked again for each tip, after the layout has settled.
    const int Needed = Tips->lblTip->heightForWidth(Tips->lblTip->width());
    // The label is as high as its text; what the window cannot show scrolls into sight.
    EXPECT_GE(Tips->lblTip->height(), Needed) << "tip " << Tips->CurrentTip();
    EXPECT_EQ(Tips->pnTipScroll->widget(), Tips->lblTip);
  }
}

TEST_F(WindowPlacementTest, TheProgramAndItsPicturesAndButtonsReadAsWhatTheyAre) {
  Open();
  QAccessibleInterface* Program = QAccessible::queryAccessibleInterface(qApp);
  ASSERT_NE(Program, nullptr);
  EXPECT_EQ(Program->text(QAccessible::Name), QStringLiteral("Tavrolan"));

  TformFigureListFilter& Filter = *formMaster->GetListView()->GetFilterPanel();
  const QString Meanings[] = {QStringLiteral("less than"), QStringLiteral("equal to"),
                              QStringLiteral("more than")};
  ASSERT_FALSE(Filter.NumericRows().empty());
  for (const TformFigureListFilter::TNumericFilterRow& Row : Filter.NumericRows()) {
    // Each click moves the operator on by one. The meaning is worked out from the caption the
    // button shows now, so the loop does not depend on the operator it starts with; a caption
    // other than "<" or "=" is taken as "more than".
    for (int Step = 0; Step < 3; ++Step) {
      const QString Name =
          QAccessible::queryAccessibleInterface(Row.Operator)->text(QAccessible::Name);
      const QString Caption = Row.Operator->text();
      const int Meaning = Caption == QStringLiteral("<")   ? 0
                          : Caption == QStringLiteral("=") ? 1
                                                           : 2;
      EXPECT_EQ(Name, Row.Label->text() + QStringLiteral(": ") + Meanings[Meaning]);
      Row.Operator->click();
    }
  }

  QComboBox* Points = formArmy->cbPoints;
  ASSERT_NE(Points->lineEdit(), nullptr);
  // The edit inside an editable combo box is a widget of its own, and it is the one that takes the
  // focus, so it needs a name besides the combo box's.
  EXPECT_FALSE(
      QAccessible::queryAccessibleInterface(Points->lineEdit())->text(QAccessible::Name).isEmpty());
  for (QLabel* Picture :
       {formBrenmar->formFigureStats->ImgFigure, formBrenmar->formFigureStats->ImgFaction}) {
    const QString Description =
        QAccessible::queryAccessibleInterface(Picture)->text(QAccessible::Description);
    EXPECT_FALSE(Description.contains(QLatin1Char('^'))) << Description.toStdString();
  }

  // The filter panel's button is described by what a press does now.
  TSidePanel& Side = formMaster->GetListView()->GetFilterSide();
  // Two presses check the button in both states and leave the panel as it was found. The texts are
  // read before each click: an expanded panel gives "Hide filter panel" and "Click to hide filter
  // panel".
  for (int Press = 0; Press < 2; ++Press) {
    QAccessibleInterface* Button = QAccessible::queryAccessibleInterface(Side.Button());
    const QString Verb = Side.IsExpanded() ? QStringLiteral("hide") : QStringLiteral("show");
    EXPECT_EQ(Button->text(QAccessible::Name),
              Verb.left(1).toUpper() + Verb.mid(1) + QStringLiteral(" filter panel"));
    EXPECT_EQ(Button->text(QAccessible::Description),
              QStringLiteral("Click to ") + Verb + QStringLiteral(" filter panel"));
    Side.Button()->click();
  }
}

TEST_F(WindowPlacementTest, TheAboutBoxAndTheDocumentsNameOneWebSite) {
  Open();
  const QString Site = ToQString(ProductWebSite(*GetConfig()));
  const QString Shown = formBrenmar->formHCAboutDialog->lblWebSite->text();
  // The angle brackets tie the match to the text the player sees between the tags; an address that
  // stood only inside the link's tag would not pass.
  EXPECT_TRUE(Shown.contains(QStringLiteral(">") + Site + QStringLiteral("<")))
      << Shown.toStdString();
  EXPECT_NE(CreditText(FromQString(Site)).find(FromQString(Site)), std::string::npos);
}

TEST_F(WindowPlacementTest, CaptionsAndMessagesAreSpeltRight) {
  Open();
  std::vector<QString> Texts;
  TformHCInstallationWizard Wizard;
  for (QAbstractButton* Button : Wizard.findChildren<QAbstractButton*>())
    Texts.push_back(Button->text());
  // Connected before the tutorial starts, because the lessons come only with the signal. The
  // lambda adds to Texts by reference during StartTradeTutorial, so they are in the list when that
  // call returns.
  QObject::connect(formTrade, &TformTrade::TutorialRequested, formTrade,
                   [&Texts](const std::vector<TTutorialLesson>& Lessons) {
                     for (const TTutorialLesson& Lesson : Lessons) {
                       Texts.push_back(Lesson.Title);
                       Texts.push_back(Lesson.Text);
                     }
                   });
  formTrade->StartTradeTutorial();
  Texts.push_back(QString::fromLatin1(ImportFileCreatedText));
  for (const char* Name : ReportFormatNames) Texts.push_back(QString::fromLatin1(Name));
  // A list left empty would pass the search below without checking anything, so a minimum number
  // of texts is asked for first.
  ASSERT_GT(Texts.size(), 10u);
  for (const char* Fault : {"Destop", "Seperated", "TXT-", "you're wish", "programs folder"})
    for (const QString& Text : Texts)
      EXPECT_FALSE(Text.contains(QString::fromLatin1(Fault))) << Text.toStdString();
  // The loop above shows that no present format name contains "TXT-", yet this spelling must still
  // be found as format 2. An unknown name gives -1.
  EXPECT_EQ(ReportFormatIndex("TXT- Simple text format"), 2);
  EXPECT_EQ(ReportFormatIndex(ReportFormatNames[1]), 1);
  EXPECT_EQ(ReportFormatIndex("PDF"), -1);
}

TEST_F(WindowPlacementTest, TheFilterPanelWidensShowsWholeNamesAndLeavesNoGaps) {
  Open();
  TSidePanel& Side = formMaster->GetListView()->GetFilterSide();
  // Toggled only when closed, since a toggle of an open panel would hide the very widgets measured
  // here.
  if (!Side.IsExpanded()) Side.OnToggle();
  ProcessPending();
  TformFigureListFilter& Filter = *formMaster->GetListView()->GetFilterPanel();

  // No blank line where a switch the list does without would stand.
  int SwitchesBottom = 0;
  // Only the switches in use count, and the lowest of them sets the limit. A QRect's bottom is its
  // last pixel row: a box at 40 with a height of 20 ends at 59, so a row directly below starts at
  // 60, which is bottom plus 1.
  for (QCheckBox* Box : {Filter.cbGroup, Filter.cbVirtual, Filter.cbMyTrades, Filter.cbMissing})
    if (!Box->isHidden()) SwitchesBottom = std::max(SwitchesBottom, Box->geometry().bottom());
  ASSERT_FALSE(Filter.NumericRows().empty());
  EXPECT_LE(Filter.NumericRows().front().Check->y(), SwitchesBottom + 1);

  // A free ability shows its empty box.
  const QImage Abilities = Filter.cbAbilities->viewport()->grab().toImage();
  const QRect First = Filter.cbAbilities->visualItemRect(Filter.cbAbilities->item(0));
  // The box is 12 pixels high and centred in its row: in a row 20 high that starts at 40 its top
  // edge is at 44. The pixel tested lies on that edge, so its grey is the frame and not the
  // filling.
  const int BoxTop = First.top() + (First.height() - 12) / 2;
  EXPECT_EQ(QColor(Abilities.pixel(First.left() + 2, BoxTop)), QColor(112, 112, 112));

  // A name the list cuts short shows whole in a tool tip.
  const QString Long = QStringLiteral("Legion of Super-Heroes of the Thirty-First Century");
  Filter.cbColumns->AddItem(Long, 0);
  // The new item is the last one and may lie out of sight; it is scrolled in so that the point
  // used for the tool tip falls inside the viewport.
  Filter.cbColumns->scrollToItem(Filter.cbColumns->item(Filter.cbColumns->count() - 1));
  const QRect Item =
      Filter.cbColumns->visualItemRect(Filter.cbColumns->item(Filter.cbColumns->count() - 1));
  QHelpEvent Help(QEvent::ToolTip, Item.center(),
                  Filter.cbColumns->viewport()->mapToGlobal(Item.center()));
  // sendEvent delivers the event before it returns, so the tool tip's text can be read at once,
  // without the usual delay of a resting mouse.
  QApplication::sendEvent(Filter.cbColumns->viewport(), &Help);
  EXPECT_EQ(QToolTip::text(), Long);
  QToolTip::hideText();

  // The player drags the panel wider: the lists take the room, and the width is kept.
  const int Before = Side.width();
  const int ListBefore = Filter.cbFactions->width();
  QWidget* Grip = Side.Grip();
  ASSERT_TRUE(Grip->isVisibleTo(formBrenmar));
  // The drag runs from 2 to 82, which is 80 pixels, and the panel must grow by exactly that much.
  // Press, move and release all go to the grip, as they would in a real drag.
  SendMouse(Grip, QEvent::MouseButtonPress, QPoint(2, 10));
  SendMouse(Grip, QEvent::MouseMove, QPoint(82, 10));
  SendMouse(Grip, QEvent::MouseButtonRelease, QPoint(82, 10));
  ProcessPending();
  EXPECT_EQ(Side.width(), Before + 80);
  // The panel's frame keeps a few pixels of the first widening.
  EXPECT_GE(Filter.cbFactions->width(), ListBefore + 70);
  // The width is already stored here, before any window closes, so keeping it does not depend on
  // an orderly end of the program.
  EXPECT_EQ(Setting("masterlistview", "filterpanelwidth"), std::to_string(Before + 80));
  Reopen();
  // Reopen has destroyed the old windows, so Side, Filter and Grip may no longer be used. The new
  // panel is fetched through formMaster, while Before is a plain number and still holds.
  EXPECT_EQ(formMaster->GetListView()->GetFilterSide().width(), Before + 80);
}
