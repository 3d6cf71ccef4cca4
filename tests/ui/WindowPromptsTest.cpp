/*
 * Drives the user prompts and the status bar through their Qt widgets and checks both what is
 * displayed and what the caller gets back. Each dialog handler is handed to WhenModal before the
 * call that opens the dialog, because the answer has to be given while that call is still waiting.
 * Texts are checked in both directions between the Unicode widgets and the callers' byte strings.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "GuiTestSupport.h"
#include "ui/WindowPrompts.h"
#include "ui/formProgressDef.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/StatusBar.h"

// The model's questions reach the dialogs with their texts converted from the file code page.
TEST(WindowPrompts, ModelQuestionsReachTheDialogs) {
  TWindowPrompts Prompts;

  WhenModal([](QWidget* Dialog) {
    EXPECT_EQ(Dialog->findChild<QLabel*>(QStringLiteral("lblQuery"))->text(),
              QStringLiteral("Do you want to save these changes to Caf\u00E9 list?"));
    auto* Lines = Dialog->findChild<QListWidget*>(QStringLiteral("lbMain"));
    // Bytes 0x93 and 0x94 in the line passed below must arrive as the curly quotes U+201C and
    // U+201D.
    EXPECT_EQ(Lines->item(0)->text(), QStringLiteral("  1 Veteran \u201CAsh\u201D Walker"));
    Dialog->findChild<QPushButton*>(QStringLiteral("btDiscard"))->click();
  });
  // The list's name is its file's name; the lines are game text.
  EXPECT_FALSE(Prompts.AskSaveDifferences("Caf\xC3\xA9 list", {"  1 Veteran \x93"
                                                               "Ash\x94 Walker"}));

  WhenModal([](QWidget* Prompt) {
    auto* Edit = Prompt->findChild<QLineEdit*>(QStringLiteral("edName"));
    TypeText(Edit, QStringLiteral("No\u00EBl"));
    TypeKey(Edit, Qt::Key_Return);
  });
  // The typed U+00EB comes back as the single byte 0xEB, not as two UTF-8 bytes.
  EXPECT_EQ(Prompts.AskName("Enter new army name:"), "No\xEBl");

  EXPECT_FALSE(Prompts.ShowProgress("Loading armies", 4, 1));
  ProgressWindow()->btCancel->click();
  EXPECT_TRUE(Prompts.ProgressCancelled());
  Prompts.CloseProgress();
  EXPECT_FALSE(ProgressWindow()->isVisible());
  EXPECT_FALSE(Prompts.ProgressCancelled());

  TScriptedMessageBoxes Script;
  Prompts.TellUser("kept aside as inv.damaged-1.xml");
  // This has to stop the test on failure, because the next line indexes Shown[0].
  ASSERT_EQ(Script.Shown.size(), 1u);
  EXPECT_EQ(Script.Shown[0].Kind, TMessageKind::Information);
}

TEST(StatusBar, PanelsKeepTextAtAnyWidth) {
  TStatusBar Bar;
  Bar.SetPanelCount(11, 50);
  EXPECT_EQ(Bar.PanelWidth(4), 50);
  Bar.SetPanelText(3, QStringLiteral(" Inventory figure count: 12"));
  Bar.SetPanelWidth(3, 0);
  EXPECT_EQ(Bar.PanelText(3), QStringLiteral(" Inventory figure count: 12"));
  EXPECT_EQ(Bar.PanelWidth(3), 0);
  // Out of range is ignored, not a crash.
  Bar.SetPanelText(11, QStringLiteral("x"));
  // With 11 panels the valid indexes are 0 to 10, so 11 is the first one outside.
  EXPECT_EQ(Bar.PanelText(11), QString());
  EXPECT_GT(Bar.TextWidth(QStringLiteral(" Master figures: 656")), 0);
  Bar.resize(800, 22);
  Bar.grab();
}
