/*
 * Asks for the site's user name and password, fetches the member's collection and applies it to
 * the inventory. ShowSynchDialog loops: btDownloadClick checks the fields, sets FDownloadRequested
 * and hides the dialog, which ends exec(), and Download then runs with the dialog out of the way.
 * Its result decides whether the dialog comes back for another try. The inventory is touched only
 * at the end of Download, after the requests have succeeded.
 */
#include "ui/formVexholmSynchDef.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/UserPrompts.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "online/ServerAddresses.h"
#include "online/SiteSynch.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/PathConvert.h"
#include "ui/platform/SecretField.h"
#include "ui/platform/TextConvert.h"

namespace {

// While the requests run the dialog is hidden and only the progress window answers: the
// window below is disabled, so that nothing changes the inventory half way.
class TDisabledWindow {
 public:
  // Window may be null, for a dialog without a parent. The guarded pointer also covers a window
  // deleted before the destructor runs.
  explicit TDisabledWindow(QWidget* Window) : FWindow(Window) {
    if (FWindow) FWindow->setEnabled(false);
  }
  ~TDisabledWindow() {
    if (FWindow) FWindow->setEnabled(true);
  }
  // A copy would enable the window again as soon as it went, while the original still needs it
  // disabled.
  TDisabledWindow(const TDisabledWindow&) = delete;
  TDisabledWindow& operator=(const TDisabledWindow&) = delete;

 private:
  QPointer<QWidget> FWindow;
};

// The progress window closes however the requests end.
struct TProgressCloser {
  ~TProgressCloser() { UserPrompts().CloseProgress(); }
};

// Buddy must not be null. The accessible name is the text without its last character, so "Vexholms
// Username:" is read as "Vexholms Username"; Text therefore has to end in a colon.
QLabel* NewLabel(const char* Name, const QString& Text, QWidget* Buddy, QWidget* Parent) {
  auto* Label = new QLabel(Text, Parent);
  Label->setObjectName(QString::fromLatin1(Name));
  Label->setBuddy(Buddy);
  Buddy->setAccessibleName(Text.chopped(1));
  return Label;
}

}  // namespace

TformVexholmSynch::TformVexholmSynch(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      edUsername(new QLineEdit(this)),
      edPassword(new QLineEdit(this)),
      btUpload(new QPushButton(QStringLiteral("&Upload"), this)),
      btDownload(new QPushButton(QStringLiteral("&Download"), this)),
      btCancel(new QPushButton(QStringLiteral("&Cancel"), this)) {
  setObjectName(QStringLiteral("formVexholmSynch"));
  edUsername->setObjectName(QStringLiteral("edUsername"));
  edPassword->setObjectName(QStringLiteral("edPassword"));
  edPassword->setEchoMode(QLineEdit::Password);
  lblUsername = NewLabel("lblUsername", QStringLiteral("Vexholms Username:"), edUsername, this);
  lblPassword = NewLabel("lblPassword", QStringLiteral("Vexholms Password:"), edPassword, this);
  btUpload->setObjectName(QStringLiteral("btUpload"));
  btDownload->setObjectName(QStringLiteral("btDownload"));
  btCancel->setObjectName(QStringLiteral("btCancel"));
  btDownload->setDefault(true);
  connect(btUpload, &QPushButton::clicked, this, &TformVexholmSynch::btUploadClick);
  connect(btDownload, &QPushButton::clicked, this, &TformVexholmSynch::btDownloadClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* Fields = new QGridLayout();
  Fields->addWidget(lblUsername, 0, 0);
  Fields->addWidget(edUsername, 0, 1);
  Fields->addWidget(lblPassword, 1, 0);
  Fields->addWidget(edPassword, 1, 1);
  Fields->setColumnMinimumWidth(1, 180);
  auto* Buttons = new QHBoxLayout();
  Buttons->addStretch();
  Buttons->addWidget(btUpload);
  Buttons->addWidget(btDownload);
  Buttons->addWidget(btCancel);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Fields);
  Layout->addLayout(Buttons);
  // Holds the dialog at the size its layout asks for; the user cannot resize it.
  Layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TformVexholmSynch::ShowSynchDialog() {
  const std::string Site = GetGame().GetVexholmsName();
  IConfig& Config = *GetConfig();
  setWindowTitle(QStringLiteral("Synchronize with ") + ToQString(Site));
  edUsername->setText(ToQString(Config.ReadString(Site, SynchUsernameKey)));
  ClearSecretField(edPassword);
  // Download ends the modal loop so that the requests run outside it; a refused log-in
  // brings the dialog back.
  bool Again = true;
  while (Again) {
    // Reset on each round, so that Cancel or the close box after a refused log-in ends the loop
    // instead of repeating the download.
    FDownloadRequested = false;
    exec();
    Again = FDownloadRequested && Download();
  }
  // Reached after a cancel as well as after a download, so a name that was typed is kept either
  // way.
  Config.WriteString(Site, SynchUsernameKey, FromQString(edUsername->text()));
  ClearSecretField(edPassword);
}

void TformVexholmSynch::btUploadClick() { ShowError(QString::fromLatin1(UploadNotWorkingText)); }

void TformVexholmSynch::btDownloadClick() {
  // Only whether a password was entered is passed on, not its text. An empty result means that
  // both fields are filled.
  const std::string Missing = MissingCredentialText(
      GetGame().GetVexholmsName(), FromQString(edUsername->text()), !edPassword->text().isEmpty());
  if (!Missing.empty()) {
    ShowError(ToQString(Missing));
    return;
  }
  // Set before hide(), because the loop in ShowSynchDialog goes by this flag and not by the
  // dialog's result code.
  FDownloadRequested = true;
  hide();
}

bool TformVexholmSynch::Download() {
  IGame& Game = GetGame();
  const std::string Site = Game.GetVexholmsName();
  std::string Server;
  try {
    Server = SiteServerAddress(*GetConfig(), Site);
  } catch (const EServerAddress& Refused) {
    ClearSecretField(edPassword);
    ShowError(MessageToQString(Refused.what()));
    return false;
  }
  // A password over plain http is the player's call, asked once for each such address.
  if (IsUnencryptedAddress(Server) && Server != FAcceptedUnencrypted) {
    // Declining gives true, which brings the dialog back. The accepted address is kept as long as
    // this dialog exists, and a different http address asks again.
    if (!AskConfirmation(ToQString(UnencryptedSiteText(Server) + " Continue?"))) return true;
    FAcceptedUnencrypted = Server;
  }
  // The site reads UTF-8, whatever the code page of the settings file.
  const std::string User = edUsername->text().toUtf8().toStdString();
  // From here the password lives in this one text, wiped when it goes.
  const TSecretText Password = TakeSecretText(edPassword);
  std::vector<std::string> Bodies;
  {
    // Destroyed in reverse order: the progress window closes first, then the window below is
    // enabled. Both are done before the questions and messages after this block.
    TDisabledWindow Busy(parentWidget());
    TProgressCloser Closer;
    try {
      TSiteSession Session(Server, Site, HttpOptions);
      Session.LogIn(User, Password.View());
      // Bodies is assigned only when the whole download returns, so a failure part way leaves no
      // partial collection to apply.
      Bodies = Session.Download(Game.HasArchEnemies());
    } catch (const EHttpCancelled&) {
      return true;
    } catch (const ESiteLoginRefused& Refused) {
      // Closer acts only at the end of the enclosing block, after the error box, so the progress
      // window is closed here first. CloseProgress therefore runs twice on this path.
      UserPrompts().CloseProgress();
      ShowError(MessageToQString(Refused.what()));
      return true;
    } catch (const ESiteError& Failure) {
      UserPrompts().CloseProgress();
      ShowError(MessageToQString(Failure.what()));
      // Unlike a refused log-in, another site error ends the loop, and the dialog does not come
      // back.
      return false;
    }
  }
  // Every request succeeded: only now does the inventory change, in one step.
  if (SiteCollectionEmptiesInventory(Game.GetMaster(), Game.GetInventory(), Bodies) &&
      !AskConfirmation(MessageToQString(EmptySiteCollectionText(Site) + " Continue?")))
    return false;
  // Gives the name under which the former inventory is kept, which the message passes on to the
  // player.
  const std::string Kept = ApplySiteCollection(Game.GetMaster(), Game.GetInventory(), Bodies);
  ShowInformation(QString::fromLatin1(CollectionDownloadedText) + QStringLiteral("\n\n") +
                  MessageToQString("The inventory as it was before is kept as \"" + Kept + "\"."));
  return false;
}
