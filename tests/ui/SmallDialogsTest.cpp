/*
 * Checks the program's small dialogs: the name prompt, the progress window and the question about
 * saving differences. The blocking calls, AskName and AskSaveDifferences, are answered by a
 * function handed to WhenModal beforehand, which works the open dialog and so decides the value
 * the call returns. Layout is checked on forms built directly and filled by Prepare, without a
 * blocking call. The progress window is shared by successive ShowProgress calls, so its test
 * follows one window through a cancel, a finish and a new start, and hides it again at the end.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <cstdlib>

#include "GuiTestSupport.h"
#include "ui/formEditNameDef.h"
#include "ui/formProgressDef.h"
#include "ui/formSaveDifferences.h"

namespace {
// Finds the edit by its object name, since AskName builds the prompt itself and the test is handed
// only a plain QWidget. Renaming the widget would make this return null.
QLineEdit* NameEdit(QWidget* Prompt) {
  return Prompt->findChild<QLineEdit*>(QStringLiteral("edName"));
}
}  // namespace

TEST(AskName, EnterEscapeAndTheCloseBox) {
  struct TCase {
    const char* Label;
    std::function<void(QWidget*)> Answer;
    QString Expected;
  };
  // Each case pairs an action on the open prompt with the text AskName must then return. An action
  // has to close the prompt before it ends, or the call would go on waiting.
  const TCase Cases[] = {
      {"Enter returns the typed name",
       [](QWidget* Prompt) {
         TypeText(NameEdit(Prompt), QStringLiteral("Spring Event"));
         TypeKey(NameEdit(Prompt), Qt::Key_Return);
       },
       QStringLiteral("Spring Event")},
      {"the close box returns the typed name too",
       [](QWidget* Prompt) {
         TypeText(NameEdit(Prompt), QStringLiteral("Swaps"));
         Prompt->close();
       },
       QStringLiteral("Swaps")},
      {"Escape empties the text and leaves the prompt open",
       [](QWidget* Prompt) {
         TypeText(NameEdit(Prompt), QStringLiteral("Oops"));
         TypeKey(NameEdit(Prompt), Qt::Key_Escape);
         EXPECT_TRUE(Prompt->isVisible());
         EXPECT_TRUE(NameEdit(Prompt)->text().isEmpty());
         // Escape has only emptied the edit, so Enter is still needed to end the prompt. Key_Enter
         // is the keypad key, while the first case uses Key_Return, so both are covered.
         TypeKey(NameEdit(Prompt), Qt::Key_Enter);
       },
       QString()},
  };
  for (const TCase& C : Cases) {
    // Set up anew for each case and before AskName, which does not return until the prompt has
    // been answered.
    WhenModal(C.Answer);
    EXPECT_EQ(AskName(QStringLiteral("Enter new inventory name:")), C.Expected) << C.Label;
  }
}

TEST(AskName, TheEditFollowsThePromptAndTheWindowFitsBoth) {
  TformEditName Short;
  Short.Prepare(QStringLiteral("Name:"));
  TformEditName Long;
  Long.Prepare(QStringLiteral("Enter new army name for the great spring tournament at the hall:"));
  for (TformEditName* Form : {&Short, &Long}) {
    // The edit keeps its width of 121 and stands 20 pixels after the label, with 20 more to the
    // window's edge. Only the label's width therefore makes the long prompt's window wider than
    // the short one's.
    EXPECT_EQ(Form->edName->x(), Form->lblEdit->x() + Form->lblEdit->width() + 20);
    EXPECT_EQ(Form->width(), Form->edName->x() + Form->edName->width() + 20);
    EXPECT_EQ(Form->edName->width(), 121);
  }
  EXPECT_GT(Long.width(), Short.width());
  EXPECT_EQ(Long.windowTitle(),
            QStringLiteral("  Enter new army name for the great spring tournament at the hall:"));
}

// A list is named after its file: a name the file cannot hold whole shows, while it is typed,
// the name it will be saved under and the letters left out; a plain name shows nothing.
TEST(AskName, ANameTheFileCannotHoldShowsWhatItWillBeSavedAs) {
  TformEditName Form;
  Form.Prepare(QStringLiteral("Enter new army name:"));
  // Taken before anything is typed, so that the end of the test can show that the window returns
  // to this size once the note is gone.
  const QSize Plain = Form.size();
  TypeText(Form.edName, QStringLiteral("\u0141\u00F3d\u017A \u00E4rmy 2"));
  // isVisibleTo tells whether the note would show if the form did, so the form need not be opened.
  // Of the typed name, the first two letters, the fourth and the "a" with dots drop out, which
  // leaves "d rmy 2" with its spaces and digit.
  EXPECT_TRUE(Form.lblFileName->isVisibleTo(&Form));
  EXPECT_EQ(Form.lblFileName->text(),
            QStringLiteral("Saved as \"d rmy 2\": a file name cannot hold \u0141 \u00F3 \u017A "
                           "\u00E4"));
  EXPECT_EQ(Form.edName->accessibleDescription(), Form.lblFileName->text());
  // The note fits in the window, under the name.
  EXPECT_GE(Form.lblFileName->y(), Form.edName->geometry().bottom());
  EXPECT_LE(Form.lblFileName->geometry().bottom(), Form.height());
  EXPECT_GE(Form.lblFileName->height(), Form.lblFileName->sizeHint().height());
  // For a look at the prompt: TAVROLAN_TEST_PICTURES=folder keeps a picture of it there.
  if (const char* Folder = std::getenv("TAVROLAN_TEST_PICTURES"))
    Form.grab().save(QString::fromLocal8Bit(Folder) + QStringLiteral("/name-prompt-note.png"));

  Form.edName->setText(QStringLiteral("Spring Army 2"));
  EXPECT_FALSE(Form.lblFileName->isVisibleTo(&Form));
  EXPECT_EQ(Form.size(), Plain);
}

TEST(ShowProgress, CancelRaisesTheFlagUntilTheNextOperation) {
  // The second argument sets the maximum when it is above zero; the later calls pass 0 and the bar
  // keeps its 10. The result is the cancel flag, still false here.
  EXPECT_FALSE(ShowProgress(0, 10, QStringLiteral("Loading armies")));
  TformProgress* Window = ProgressWindow();
  ASSERT_NE(Window, nullptr);
  EXPECT_TRUE(Window->isVisible());
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Loading armies"));
  EXPECT_EQ(Window->pbMain->maximum(), 10);

  Window->btCancel->click();
  EXPECT_TRUE(ProgressCancelled());
  // The flag stays raised from one call to the next, so a loop that looks at the result only at
  // its next step still learns of the cancel.
  EXPECT_TRUE(ShowProgress(3, 0, QStringLiteral("Loading armies")));
  EXPECT_TRUE(Window->isVisible());  // Cancel does not close the window
  EXPECT_EQ(Window->pbMain->maximum(), 10);

  // Past the maximum the bar is full.
  ShowProgress(25, 0, QStringLiteral("Loading armies"));
  EXPECT_EQ(Window->pbMain->value(), 10);

  // A position of -1 ends the operation: it hides the window and clears the flag, so the result is
  // false even though Cancel was clicked.
  EXPECT_FALSE(ShowProgress(-1, 0, QString()));
  EXPECT_FALSE(Window->isVisible());
  EXPECT_FALSE(ProgressCancelled());

  // A click on Cancel while the window was hidden does not reach the next operation.
  Window->btCancel->click();
  EXPECT_FALSE(ShowProgress(0, 5, QStringLiteral("Next")));
  EXPECT_EQ(ProgressWindow(), Window);
  // The window outlives this test, so it is hidden again and the flag left clear for whatever runs
  // next.
  ShowProgress(-1, 0, QString());
}

TEST(SaveDifferences, SaveDiscardAndEscape) {
  const QStringList Lines = {QStringLiteral("Added 1 Brass Sentinel"),
                             QStringLiteral("Removed 2 Ash Walker")};
  WhenModal([&](QWidget* Dialog) {
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("Save Differences?"));
    EXPECT_EQ(Dialog->findChild<QLabel*>(QStringLiteral("lblQuery"))->text(),
              QStringLiteral("Do you want to save these changes to myinventoryxml?"));
    EXPECT_EQ(Dialog->findChild<QListWidget*>(QStringLiteral("lbMain"))->count(), 2);
    Dialog->findChild<QPushButton*>(QStringLiteral("btSave"))->click();
  });
  EXPECT_TRUE(AskSaveDifferences(QStringLiteral("myinventoryxml"), Lines));

  WhenModal([](QWidget* Dialog) {
    Dialog->findChild<QPushButton*>(QStringLiteral("btDiscard"))->click();
  });
  EXPECT_FALSE(AskSaveDifferences(QStringLiteral("myinventoryxml"), Lines));

  // Escape gives the same false as Discard, so leaving the question this way never counts as
  // consent to save.
  WhenModal([](QWidget* Dialog) { TypeKey(Dialog, Qt::Key_Escape); });
  EXPECT_FALSE(AskSaveDifferences(QStringLiteral("myinventoryxml"), Lines));
}

TEST(SaveDifferences, TheDialogFitsItsQuestionAndTheCountsLineUp) {
  TformDoSaveDiffs Form;
  Form.Prepare(QStringLiteral("the inventory of the spring tournament at the hall"),
               {QStringLiteral("  1 Rookie Ashfall"), QStringLiteral("-12 Veteran Ashfall")});
  Form.show();
  // The layout settles while pending events are handled, so the geometry is read only after this.
  ProcessPending();
  const QRect Query = Form.lblQuery->geometry();
  EXPECT_GE(Query.width(), Form.lblQuery->sizeHint().width());
  EXPECT_LE(Query.right(), Form.width() - 8);
  EXPECT_LE(Form.btDiscard->geometry().right(), Form.width());
  EXPECT_LT(Form.btSave->geometry().right(), Form.btDiscard->x());
  if (const QScreen* Screen = Form.screen()) {
    EXPECT_LE(Form.width(), Screen->availableGeometry().width());
  }
  // The three-place counts stand in one column.
  const QFontMetrics Metrics(Form.lbMain->font());
  // Equal widths for these two strings need a font in which the space, the minus and these digits
  // advance alike. In a proportional font the names after the counts would not line up.
  EXPECT_EQ(Metrics.horizontalAdvance(QStringLiteral("  1 ")),
            Metrics.horizontalAdvance(QStringLiteral("-12 ")));
  Form.close();
}
