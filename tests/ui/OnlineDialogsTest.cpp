// The update dialog and the site synchronisation dialog against the stand-in server on the
// loopback address.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <cstdlib>
#include <vector>

#include "WindowFixture.h"
#include "core/FileUtils.h"
#include "online/TestServer.h"
#include "ui/WindowPrompts.h"
#include "ui/formProgressDef.h"
#include "ui/formUpdatesDef.h"
#include "ui/formVexholmSynchDef.h"
#include "ui/platform/OpenUrl.h"

namespace {

// The space, & and = have to be escaped in a form request; sent raw, they would split or change
// the field.
constexpr const char* Password = "Pa ss&=9";

// Both dialogs block their caller while open, so a test first registers what the player will do
// and then opens the dialog. A timer carries out the answer from inside the dialog's own event
// loop. Message boxes and opened addresses are recorded for checking afterwards.
class OnlineDialogs : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    CreateWindows();
    FUpdates = formBrenmar->formUpdates;
    FSynch = formBrenmar->formVexholmSynch;
    // Short, so that a stalled request fails quickly. Tests with a slow server raise it, or the
    // timeout would end the request before the player cancels.
    FUpdates->HttpOptions.StallTimeout = std::chrono::milliseconds(300);
    FSynch->HttpOptions.StallTimeout = std::chrono::milliseconds(300);
    GetConfig()->WriteString("main", "updateserver", FServer.Address());
    GetConfig()->WriteString("main", "siteserver", FServer.Address());
    // One member per line, name and password parted by a tab.
    FServer.Put("users", std::string("ravenna\t") + Password + "\n");
    // The digits that lead the last field are the count: "3abcd" gives 3 of C001, and "12abcd" in
    // the other list gives 12 of I001.
    FServer.Put("dc.txt", "x,ct001,Ashfall,3abcd\r\n");
    FServer.Put("ma.txt", "x,ic001,Quill,12abcd\r\n");
    FPreviousOpener = SetOpenUrlHook([this](const QUrl& Url) {
      FOpened.push_back(Url);
      return true;
    });
    // The stand-in site speaks plain http: the player agrees to send the password, once.
    FBoxes.PresetAnswer(true);
  }
  void TearDown() override {
    // The hook refers to this fixture, so it is taken out while the fixture is still whole.
    SetOpenUrlHook(FPreviousOpener);
    WindowTest::TearDown();
  }
  // Runs Action once Ready answers true while Modal is the modal window.
  static void WhenUp(QWidget* Modal, std::function<bool()> Ready, std::function<void()> Action) {
    // On the heap, because it has to outlive this call; it removes itself once it has fired.
    auto* Poll = new QTimer();
    Poll->setInterval(5);
    QObject::connect(Poll, &QTimer::timeout, [Modal, Poll, Ready, Action] {
      if (QApplication::activeModalWidget() != Modal || !Ready()) return;
      // Stopped before Action runs, since Action may run events itself and a live timer would then
      // fire a second time. deleteLater is used because the timer is still inside its own signal.
      Poll->stop();
      Poll->deleteLater();
      Action();
    });
    Poll->start();
  }
  // Answers the update dialog once the check is over and it waits for the player (while the
  // server is asked it is up and modal too).
  void WhenChecked(std::function<void()> Action) {
    // Compared with the whole text: a failed check keeps this first line and adds more below it,
    // so it counts as finished too.
    WhenUp(
        FUpdates, [this] { return FUpdates->me->toPlainText() != "Checking for Updates..."; },
        Action);
  }
  // Answers the synchronisation dialog once it is up.
  void WithSynch(std::function<void(TformVexholmSynch&)> Action) {
    // No further condition is needed, as the dialog waits for input from the moment it is modal.
    WhenUp(
        FSynch, [] { return true; }, [this, Action] { Action(*FSynch); });
  }
  // Pass is read as Latin-1, so a password with other characters has to be typed into the field by
  // the test itself.
  static void LogIn(TformVexholmSynch& Form, const char* Pass) {
    Form.edUsername->setText(QStringLiteral("ravenna"));
    Form.edPassword->setText(QString::fromLatin1(Pass));
    Form.btDownload->click();
  }
  // What the player was told, questions left out.
  QStringList Told() const {
    // Gathers everything since the test began, unless the test clears FBoxes.Shown in between.
    QStringList Texts;
    for (const auto& Shown : FBoxes.Shown)
      if (Shown.Kind != TMessageKind::Confirmation) Texts << Shown.Text;
    return Texts;
  }
  QStringList Asked() const {
    QStringList Texts;
    for (const auto& Shown : FBoxes.Shown)
      if (Shown.Kind == TMessageKind::Confirmation) Texts << Shown.Text;
    return Texts;
  }

  TTestSiteServer FServer;
  TformUpdates* FUpdates = nullptr;
  TformVexholmSynch* FSynch = nullptr;
  std::vector<QUrl> FOpened;
  TOpenUrlHook FPreviousOpener;
};

}  // namespace

TEST_F(OnlineDialogs, UpdateOfferedOnceADayAndGetUpdateOpensTheReleasePage) {
  // The first line is the newest release, the rest is the text shown to the player. The program is
  // 3.18, so 3.19 counts as newer.
  FServer.Put("updates_hc.txt", "3.19\r\nSharper dials.\r\n");
  ASSERT_TRUE(formBrenmar->actCheckForUpdates->isEnabled());
  const QString Page = QString::fromStdString(FServer.Address() + "/releases.html");
  // Set by hand, so the result does not depend on how the tested program was installed.
  FUpdates->Packaged = false;
  WhenChecked([this, Page] {
    EXPECT_EQ(FUpdates->windowTitle(), "Checking for Updates");
    EXPECT_EQ(FUpdates->me->toPlainText(), "A new version is available!\n\nSharper dials.");
    EXPECT_TRUE(FUpdates->btUpdate->isEnabled());
    EXPECT_TRUE(FUpdates->lbRelease->isVisible());
    EXPECT_TRUE(FUpdates->lbRelease->text().contains("href=\"" + Page + "\""));
    EXPECT_FALSE(FUpdates->lbRelease->text().contains("package manager"));
    FUpdates->btUpdate->click();
  });
  // Away from Windows the program goes on: only the installer ends it there.
  EXPECT_FALSE(FUpdates->CheckForUpdates(true));
  ASSERT_EQ(FOpened.size(), 1u);
  EXPECT_EQ(FOpened[0].toString(), Page);
  // A completed check stores today's date, which is what silences the next automatic one.
  EXPECT_EQ(GetConfig()->GetLastUpdateCheck(), LocalToday());
  // The same day, the automatic check asks nothing.
  const std::string Requested = FServer.Requests();
  EXPECT_FALSE(FUpdates->CheckForUpdates(true));
  // An unchanged request log shows that the server was not contacted at all, rather than asked and
  // ignored.
  EXPECT_EQ(FServer.Requests(), Requested);
}

TEST_F(OnlineDialogs, APackagedProgramPointsToThePackageManager) {
  FServer.Put("updates_hc.txt", "3.19\r\nSharper dials.\r\n");
  FUpdates->Packaged = true;
  WhenChecked([this] {
    EXPECT_TRUE(FUpdates->lbRelease->isVisible());
    EXPECT_TRUE(FUpdates->lbRelease->text().endsWith("Update it with your package manager"))
        << FUpdates->lbRelease->text().toStdString();
    // Saves a picture of the dialog when the variable names a file; without it the test runs the
    // same.
    if (const char* Shot = std::getenv("TAVROLAN_SHOT_UPDATES")) FUpdates->grab().save(Shot);
    FUpdates->btCancel->click();
  });
  // With false the check is a manual one, which runs even if today's check is already done. That
  // is why it can be repeated below.
  EXPECT_FALSE(FUpdates->CheckForUpdates(false));
  EXPECT_TRUE(FOpened.empty());
  // A check that finds the current release shows no link.
  FServer.Put("updates_hc.txt", "3.18\r\n");
  WhenChecked([this] {
    EXPECT_FALSE(FUpdates->lbRelease->isVisible());
    FUpdates->btCancel->click();
  });
  EXPECT_FALSE(FUpdates->CheckForUpdates(false));
}

TEST_F(OnlineDialogs, ManualCheckTellsTheCurrentReleaseAndAFailure) {
  FServer.Put("updates_hc.txt", "3.18\r\n");
  WhenChecked([this] {
    EXPECT_EQ(FUpdates->me->toPlainText(), "Cool!  You have the current release!");
    // With nothing newer there is nothing to get, so only Cancel is left to close the dialog.
    EXPECT_FALSE(FUpdates->btUpdate->isEnabled());
    FUpdates->btCancel->click();
  });
  EXPECT_FALSE(FUpdates->CheckForUpdates(false));

  GetConfig()->WriteString("main", "updateserver", UnreachableAddress());
  // Two days back, so the automatic check is due and really meets the unreachable server. The same
  // date shows at the end whether a failure was stored as a check.
  GetConfig()->SetLastUpdateCheck(LocalToday() - std::chrono::days(2));
  // Automatic: a failure shows nothing.
  EXPECT_FALSE(FUpdates->CheckForUpdates(true));
  WhenChecked([this] {
    // The failure goes below the first line of the text. Only the beginning is compared, since the
    // system's own wording follows the bracket.
    EXPECT_TRUE(FUpdates->me->toPlainText().startsWith(
        "Checking for Updates...\nFailed to connect to the 127.0.0.1, it may be down\n("))
        << FUpdates->me->toPlainText().toStdString();
    FUpdates->btCancel->click();
  });
  EXPECT_FALSE(FUpdates->CheckForUpdates(false));
  // A failed check does not count, so the next automatic one tries again.
  EXPECT_EQ(GetConfig()->GetLastUpdateCheck(), LocalToday() - std::chrono::days(2));
  EXPECT_TRUE(FOpened.empty());
}

TEST_F(OnlineDialogs, CancelEndsASlowUpdateCheck) {
  FServer.Put("updates_hc.txt", "3.19\r\n");
  FServer.Put("delay", "20");
  // Far longer than the 300 milliseconds until Cancel, so it is the click that ends the request
  // and not the timeout.
  FUpdates->HttpOptions.StallTimeout = std::chrono::seconds(10);
  GetConfig()->SetLastUpdateCheck(LocalToday() - std::chrono::days(2));
  // WhenChecked would not do here: it waits until the check is over, and this click has to come
  // while it still runs.
  QTimer::singleShot(300, FUpdates->btCancel, [this] {
    EXPECT_TRUE(FUpdates->isVisible());
    EXPECT_EQ(FUpdates->me->toPlainText(), "Checking for Updates...");
    FUpdates->btCancel->click();
  });
  EXPECT_FALSE(FUpdates->CheckForUpdates(false));
  EXPECT_FALSE(FUpdates->isVisible());
  EXPECT_EQ(GetConfig()->GetLastUpdateCheck(), LocalToday() - std::chrono::days(2));
}

TEST_F(OnlineDialogs, DownloadReplacesTheInventoryAndKeepsOnlyTheUserName) {
  TFigListInventory& Inventory = FGame->GetInventory();
  // Neither C002 nor H001 is in the downloaded collection. Both have to end at 0, which tells
  // replacing the inventory from adding to it.
  Inventory.SetCount("C002", 4);
  Inventory.SetCount("H001", 2);
  // The remembered name fills the field when the dialog opens; the password field starts empty.
  GetConfig()->WriteString("vexholms.example.com", "SynchUsername", "ravenna");
  ASSERT_TRUE(formBrenmar->miVexholmSynch->isEnabled());
  WithSynch([](TformVexholmSynch& Form) {
    EXPECT_EQ(Form.windowTitle(), "Synchronize with vexholms.example.com");
    EXPECT_EQ(Form.edUsername->text(), "ravenna");
    EXPECT_TRUE(Form.edPassword->text().isEmpty());
    EXPECT_EQ(Form.edPassword->echoMode(), QLineEdit::Password);
    LogIn(Form, Password);
  });
  formBrenmar->miVexholmSynch->trigger();
  ASSERT_EQ(Told().size(), 1);
  EXPECT_TRUE(
      Told()[0].startsWith("Collection downloaded\n\nThe inventory as it was before is "
                           "kept as \""))
      << Told()[0].toStdString();
  // C001 and I001 come from the two served lists, one from each.
  const struct {
    const char* Num;
    int Count;
  } Expected[] = {{"C001", 3}, {"C002", 0}, {"H001", 0}, {"I001", 12}};
  for (const auto& E : Expected) EXPECT_EQ(Inventory.CountOf(E.Num), E.Count) << E.Num;
  EXPECT_TRUE(formBrenmar->isEnabled());
  EXPECT_TRUE(FSynch->edPassword->text().isEmpty());
  // Saved first, so that the search below reads what would really stay on disk.
  GetConfig()->Save();
  const std::string Settings = ReadFileBytes(GetConfig()->GetFileName());
  EXPECT_NE(Settings.find("<SynchUsername>ravenna</SynchUsername>"), std::string::npos);
  // Only the part before the & is searched for, because XML writes that character as an entity and
  // the whole password would not be found even if it were there.
  EXPECT_EQ(Settings.find("Pa ss"), std::string::npos);
  for (const std::string& Caption : FPrompts->Progress)
    EXPECT_EQ(Caption.find("Pa"), std::string::npos) << Caption;
}

TEST_F(OnlineDialogs, RefusedLogInsAndFailedDownloadsChangeNothing) {
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.SetCount("C002", 4);
  // Missing fields, the upload, a wrong password and an unknown member bring the dialog back.
  WithSynch([this](TformVexholmSynch& Form) {
    // These clicks give the first three messages in order: no user name, no password, and the
    // upload.
    Form.edUsername->clear();
    Form.btDownload->click();
    Form.edUsername->setText(QStringLiteral("ravenna"));
    Form.btDownload->click();
    Form.btUpload->click();
    // Registered before the log-in below, because that click is what brings the dialog back. The
    // innermost handler cancels the appearance after the unknown member.
    WithSynch([this](TformVexholmSynch& Form) {
      WithSynch([](TformVexholmSynch& Form) { Form.btCancel->click(); });
      Form.edUsername->setText(QStringLiteral("nobody"));
      Form.edPassword->setText(QString::fromLatin1(Password));
      Form.btDownload->click();
    });
    // Differs from the right password only in its first letter, p for P.
    LogIn(Form, "pa ss&=9");
  });
  FSynch->ShowSynchDialog();
  EXPECT_EQ(Told(), (QStringList{
                        "Please enter your vexholms.example.com username",
                        "Please enter your vexholms.example.com password",
                        "Uploading to the vexholms is not working, but should hopefully be fixed "
                        "by the next release",
                        "Wrong Password.  Don't forget that the password is case sensitive.",
                        "Invalid username",
                    }));
  // The name of the last attempt is remembered although the server refused it.
  EXPECT_EQ(GetConfig()->ReadString("vexholms.example.com", "SynchUsername"), "nobody");

  // The second download fails: the dialog closes and the inventory stays as it was.
  FBoxes.Shown.clear();
  // The first list is still served, so the download fails halfway, with part of the collection
  // already received.
  FServer.Remove("ma.txt");
  WithSynch([](TformVexholmSynch& Form) { LogIn(Form, Password); });
  FSynch->ShowSynchDialog();
  // Just the error: the question about the unencrypted address was answered earlier in this test
  // and is not asked again.
  ASSERT_EQ(FBoxes.Shown.size(), 1u);
  EXPECT_EQ(FBoxes.Shown[0].Kind, TMessageKind::Error);
  EXPECT_TRUE(FBoxes.Shown[0].Text.contains("(HTTP error 500 for http://127.0.0.1:"));
  EXPECT_EQ(Inventory.CountOf("C002"), 4);
  // The first list held 3 of C001. A count of 0 shows that nothing is applied until both lists
  // have arrived.
  EXPECT_EQ(Inventory.CountOf("C001"), 0);
}

// A maintenance page in place of a collection changes nothing and says what came back; a
// collection without any figure is applied only when the player says so.
TEST_F(OnlineDialogs, AReplyThatIsNoCollectionOrHoldsNoFigureChangesNothingUnasked) {
  TFigListInventory& Inventory = FGame->GetInventory();
  Inventory.SetCount("C001", 4);
  FServer.Put("dc.txt", "<html>Down for maintenance</html>");
  WithSynch([](TformVexholmSynch& Form) { LogIn(Form, Password); });
  FSynch->ShowSynchDialog();
  // The test server's address is an http one: its question comes first.
  ASSERT_EQ(FBoxes.Shown.size(), 2u);
  EXPECT_EQ(FBoxes.Shown[0].Kind, TMessageKind::Confirmation);
  EXPECT_EQ(FBoxes.Shown[1].Kind, TMessageKind::Error);
  // The message quotes the reply, so the player can see what the site sent.
  EXPECT_TRUE(FBoxes.Shown[1].Text.contains("'<html>Down for maintenance</html>'"))
      << FBoxes.Shown[1].Text.toStdString();
  EXPECT_EQ(Inventory.CountOf("C001"), 4);

  // A heading line without rows is a valid collection of no figures, unlike the page above.
  FServer.Put("dc.txt", "User,Code,Name,Have\r\n");
  FServer.Put("ma.txt", "User,Code,Name,Have\r\n");
  // No comes first, because Yes empties the inventory and would leave no count to protect.
  for (const bool Yes : {false, true}) {
    FBoxes.Shown.clear();
    FBoxes.PresetAnswer(Yes);
    WithSynch([](TformVexholmSynch& Form) { LogIn(Form, Password); });
    FSynch->ShowSynchDialog();
    ASSERT_FALSE(FBoxes.Shown.empty());
    EXPECT_TRUE(FBoxes.Shown[0].Text.contains("without any figure"))
        << FBoxes.Shown[0].Text.toStdString();
    // No keeps the 4 of C001; Yes applies the empty collection and leaves 0.
    EXPECT_EQ(Inventory.CountOf("C001"), Yes ? 0 : 4);
  }
}

TEST_F(OnlineDialogs, CancelInTheProgressWindowEndsASlowDownload) {
  // The fixture's prompts only record progress captions; this test needs the real progress window
  // with its Cancel button.
  SetUserPrompts(std::make_shared<TWindowPrompts>());
  FGame->GetInventory().SetCount("C002", 4);
  FServer.Put("delay", "20");
  FSynch->HttpOptions.StallTimeout = std::chrono::seconds(10);
  WithSynch([this](TformVexholmSynch& Form) {
    auto* Poll = new QTimer(&Form);
    Poll->setInterval(20);
    QObject::connect(Poll, &QTimer::timeout, [Poll] {
      TformProgress* Progress = ProgressWindow();
      // The window may not exist yet, or may exist hidden, so the timer keeps looking until it is
      // on screen.
      if (!Progress || !Progress->isVisible()) return;
      Poll->stop();
      EXPECT_TRUE(Progress->windowTitle().startsWith("Logging in"))
          << Progress->windowTitle().toStdString();
      Progress->btCancel->click();
    });
    Poll->start();
    // Cancelled, the dialog comes back.
    WithSynch([](TformVexholmSynch& Form) { Form.btCancel->click(); });
    // Last, because both answers above have to be waiting before the slow request starts.
    LogIn(Form, Password);
  });
  FSynch->ShowSynchDialog();
  // Cancelling is the player's own doing, so no message reports it.
  EXPECT_TRUE(Told().isEmpty());
  EXPECT_FALSE(ProgressWindow()->isVisible());
  EXPECT_EQ(FGame->GetInventory().CountOf("C002"), 4);
  EXPECT_TRUE(formBrenmar->isEnabled());
}

TEST_F(OnlineDialogs, APasswordOverPlainHttpIsThePlayersCallAskedOncePerAddress) {
  // Drops the Yes given in SetUp, so the first question gets No and the second Yes.
  FBoxes.Answers.clear();
  FBoxes.PresetAnswer(false);
  FBoxes.PresetAnswer(true);
  const QString Question = QString::fromStdString(
      "The site address " + FServer.Address() +
      " is not encrypted; your password would be sent in the clear. Continue?");
  // No sends nothing and brings the dialog back; Yes logs in.
  WithSynch([this](TformVexholmSynch& Form) {
    WithSynch([this](TformVexholmSynch& Form) {
      // The log-in page is missing from the request log, so the No was obeyed before anything was
      // sent.
      EXPECT_EQ(FServer.Requests().find("member.php"), std::string::npos);
      LogIn(Form, Password);
    });
    LogIn(Form, Password);
  });
  FSynch->ShowSynchDialog();
  // Asked twice, because a No is not remembered; only the Yes settles the matter for this address.
  EXPECT_EQ(Asked(), (QStringList{Question, Question}));
  ASSERT_EQ(Told().size(), 1);
  EXPECT_TRUE(Told()[0].startsWith("Collection downloaded\n")) << Told()[0].toStdString();
  // The same address is not asked about again.
  WithSynch([](TformVexholmSynch& Form) { LogIn(Form, Password); });
  FSynch->ShowSynchDialog();
  // The second download succeeded without a new question: still two questions, but now two
  // messages.
  EXPECT_EQ(Asked().size(), 2);
  EXPECT_EQ(Told().size(), 2);
}

TEST_F(OnlineDialogs, APasswordBeyondAsciiGoesAsUtf8AndLeavesTheFieldEmpty) {
  // UTF-8 bytes of a password with two umlauts and a Greek capital omega. The omega does not exist
  // in Latin-1, so LogIn cannot be used for it.
  const char* Utf8 = "P\xC3\xA4ss w\xC3\xB6rd \xCE\xA9";
  FServer.Put("users", std::string("ravenna\t") + Utf8 + "\n");
  WithSynch([Utf8](TformVexholmSynch& Form) {
    Form.edUsername->setText(QStringLiteral("ravenna"));
    Form.edPassword->setText(QString::fromUtf8(Utf8));
    // Typing a character and deleting it leaves the text the same but gives the field an undo
    // history, which the checks at the end need.
    Form.edPassword->insert(QStringLiteral("!"));
    Form.edPassword->backspace();
    Form.btDownload->click();
  });
  FSynch->ShowSynchDialog();
  ASSERT_EQ(Told().size(), 1);
  EXPECT_TRUE(Told()[0].startsWith("Collection downloaded\n")) << Told()[0].toStdString();
  // Each byte is escaped on its own, so the first umlaut becomes %C3%A4, and a space becomes %20
  // rather than a plus sign. The & at the end shows that the value stops there.
  EXPECT_NE(FServer.Requests().find("password=P%C3%A4ss%20w%C3%B6rd%20%CE%A9&"), std::string::npos)
      << FServer.Requests();
  // Nothing of it is left to undo.
  EXPECT_TRUE(FSynch->edPassword->text().isEmpty());
  // Clearing the text as an ordinary edit could be undone and would bring the password back, so
  // the history has to be gone as well.
  EXPECT_FALSE(FSynch->edPassword->isUndoAvailable());
  FSynch->edPassword->undo();
  EXPECT_TRUE(FSynch->edPassword->text().isEmpty());
}

TEST_F(OnlineDialogs, EveryControlHasAnAccessibleName) {
  for (QWidget* Form : {static_cast<QWidget*>(FUpdates), static_cast<QWidget*>(FSynch)}) {
    // A button is read out by its caption, while an input field has none of its own and needs an
    // accessible name set.
    for (auto* Button : Form->findChildren<QPushButton*>())
      EXPECT_FALSE(Button->text().isEmpty()) << Button->objectName().toStdString();
    for (auto* Edit : Form->findChildren<QLineEdit*>())
      EXPECT_FALSE(Edit->accessibleName().isEmpty()) << Edit->objectName().toStdString();
  }
  EXPECT_EQ(FSynch->edUsername->accessibleName(), "Vexholms Username");
  EXPECT_FALSE(FUpdates->me->accessibleName().isEmpty());
}
