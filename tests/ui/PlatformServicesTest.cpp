/*
 * Exercises the services under the windows: message boxes answered by a script, errors thrown in
 * event handlers, idle handlers, the hook for opening addresses and the notice of the first
 * painted rows. Much of this state belongs to the whole process, so the tests put it back: a
 * script ends with its scope, an idle handler is removed by its id and the former hook is set
 * again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <cstdlib>
#include <stdexcept>

#include "GuiTestSupport.h"
#include "ui/platform/DrawGrid.h"
#include "ui/platform/IdleProcessing.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/OpenUrl.h"
#include "ui/platform/PaintedNotice.h"

TEST(MessageBoxes, ScriptAnswersQuestionsInOrderAndRecordsEveryBox) {
  TScriptedMessageBoxes Script;
  Script.PresetAnswer(true);
  Script.PresetAnswer(false);
  EXPECT_TRUE(AskConfirmation(QStringLiteral("First?")));
  EXPECT_FALSE(AskConfirmation(QStringLiteral("Second?")));
  // Both preset answers are used up by now, so the third question falls back to DefaultAnswer.
  Script.DefaultAnswer = true;
  EXPECT_TRUE(AskConfirmation(QStringLiteral("Third?")));
  ShowInformation(QStringLiteral("Done"));
  ShowError(QStringLiteral("Broken"));
  // Three questions and two notices make five records, so the notices are at 3 and 4.
  ASSERT_EQ(Script.Shown.size(), 5u);
  EXPECT_EQ(Script.Shown[3].Kind, TMessageKind::Information);
  EXPECT_EQ(Script.Shown[4].Kind, TMessageKind::Error);
  EXPECT_EQ(Script.Shown[4].Text, QStringLiteral("Broken"));
}

TEST(MessageBoxes, ScriptsNestAndRestoreTheOuterOne) {
  TScriptedMessageBoxes Outer;
  {
    // The inner script takes the boxes while it lives; the end of the block hands them back to
    // Outer.
    TScriptedMessageBoxes Inner;
    ShowInformation(QStringLiteral("inner"));
    EXPECT_EQ(Inner.Shown.size(), 1u);
  }
  ShowInformation(QStringLiteral("outer"));
  ASSERT_EQ(Outer.Shown.size(), 1u);
  EXPECT_EQ(Outer.Shown[0].Text, QStringLiteral("outer"));
}

namespace {
// Throws from its own event handler, the way a model failure surfaces in a window.
class TThrowingObject : public QObject {
 protected:
  bool event(QEvent* Event) override {
    // The bytes 93 and 94 are the curly quotes of windows-1252; the box has to show them as U+201C
    // and U+201D.
    if (Event->type() == QEvent::User) throw std::runtime_error("bad \x93sculpt\x94");
    return QObject::event(Event);
  }
};
}  // namespace

TEST(ApplicationErrors, AnExceptionInAnEventShowsTheErrorBoxAndTheProgramGoesOn) {
  TScriptedMessageBoxes Script;
  TThrowingObject Thrower;
  QEvent Event(QEvent::User);
  // The exception does not reach the caller: the event just counts as not handled.
  EXPECT_FALSE(QApplication::sendEvent(&Thrower, &Event));
  ASSERT_EQ(Script.Shown.size(), 1u);
  EXPECT_EQ(Script.Shown[0].Kind, TMessageKind::Error);
  EXPECT_EQ(Script.Shown[0].Text,
            QStringLiteral("Something weird happened, please report the following error message "
                           "to support@tavrolan.example\r\n\r\nbad \u201Csculpt\u201D"));

  // A timer's handler that throws is caught the same way, and later events still arrive.
  bool Later = false;
  QTimer::singleShot(0, [] { throw std::logic_error("from a timer"); });
  QTimer::singleShot(0, [&] { Later = true; });
  ProcessPending();
  ASSERT_EQ(Script.Shown.size(), 2u);
  EXPECT_TRUE(Script.Shown[1].Text.endsWith(QStringLiteral("\r\n\r\nfrom a timer")));
  EXPECT_TRUE(Later);
}

TEST(IdleProcessing, HandlersRunOnceTheQueueIsEmptyAndRetryUntilDone) {
  TIdleProcessing& Idle = TIdleProcessing::Instance();
  int Calls = 0;
  int Remaining = 3;
  const int Id = Idle.Add([&] {
    ++Calls;
    // True means done. Remaining goes 2, 1, 0, so the handler asks for another turn twice and is
    // done on the third call.
    return --Remaining <= 0;
  });
  EXPECT_TRUE(WaitUntil([&] { return Remaining <= 0; }));
  EXPECT_EQ(Calls, 3);
  // Done: no more calls while nothing happens.
  for (int I = 0; I < 10; ++I) {
    QApplication::processEvents();
    QThread::msleep(5);
  }
  EXPECT_EQ(Calls, 3);

  // An event wakes the handler again after it reported it was done.
  QTimer::singleShot(0, [] {});
  ProcessPending();
  // At least one more call, not exactly one, since the queue may run empty more than once.
  EXPECT_GE(Calls, 4);

  // The handler refers to local variables, so it must be gone before the test returns.
  Idle.Remove(Id);
  const int After = Calls;
  QTimer::singleShot(0, [] {});
  ProcessPending();
  EXPECT_EQ(Calls, After);
}

TEST(IdleProcessing, AHandlerMayRemoveItself) {
  TIdleProcessing& Idle = TIdleProcessing::Instance();
  int Id = 0;
  int Calls = 0;
  // Id is captured by reference because Add returns it only after the lambda is made.
  Id = Idle.Add([&] {
    ++Calls;
    Idle.Remove(Id);
    return true;
  });
  EXPECT_TRUE(Idle.RunOnce());
  // RunOnce also reports true when no handler is left to run.
  EXPECT_TRUE(Idle.RunOnce());
  EXPECT_EQ(Calls, 1);
}

TEST(OpenUrl, HookSeesFilesAsAbsoluteFileUrlsAndAddressesAsGiven) {
  std::vector<QUrl> Opened;
  TOpenUrlHook Previous = SetOpenUrlHook([&](const QUrl& Url) {
    Opened.push_back(Url);
    return true;
  });
  EXPECT_TRUE(OpenFile(QStringLiteral("lastreport.html")));
  EXPECT_TRUE(OpenUrl(QUrl(QStringLiteral("mailto:someone@example.org?subject=Hi"))));
  // The hook writes into the local Opened, so it must not outlive this test.
  SetOpenUrlHook(Previous);
  ASSERT_EQ(Opened.size(), 2u);
  EXPECT_TRUE(Opened[0].isLocalFile());
  EXPECT_TRUE(QFileInfo(Opened[0].toLocalFile()).isAbsolute());
  EXPECT_TRUE(Opened[0].toLocalFile().endsWith(QStringLiteral("/lastreport.html")));
  EXPECT_EQ(Opened[1].scheme(), QStringLiteral("mailto"));
}

TEST(PaintedNotice, SaysOnceWhenAGridFirstPaintedDataRowsAndNothingWithoutTheVariable) {
  auto Painted = [](int Rows) {
    TDrawGrid Grid;
    Grid.SetColCount(2);
    // The row count includes the header, so 1 means no data rows.
    Grid.SetRowCount(Rows);
    Grid.resize(200, 100);
    testing::internal::CaptureStderr();
    Grid.show();
    for (int I = 0; I < 5; ++I) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      // The repaint is forced, so that painting does not hang on the system asking for it.
      Grid.viewport()->repaint();
    }
    return testing::internal::GetCapturedStderr();
  };
  EXPECT_EQ(Painted(5), "") << "no variable, no notice";

  ASSERT_EQ(setenv("TAVROLAN_PAINTED_NOTICE", "1", 1), 0);
  InstallPaintedNotice(*qApp);
  // The variable is set only around the installation, yet the notice still comes later: it is read
  // at installation.
  unsetenv("TAVROLAN_PAINTED_NOTICE");
  EXPECT_EQ(Painted(1), "") << "a header without rows is no list yet";
  const std::string Notice = Painted(5);
  // rfind with position 0 matches only at the start of the text.
  EXPECT_EQ(Notice.rfind("tavrolan: rows painted after ", 0), 0u) << Notice;
  EXPECT_NE(Notice.find(" ms of CPU\n"), std::string::npos) << Notice;
  EXPECT_EQ(Painted(5), "") << "said once only";
}
