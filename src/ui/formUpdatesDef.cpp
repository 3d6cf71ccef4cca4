#include "ui/formUpdatesDef.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ProgramLocation.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "online/ServerAddresses.h"
#include "online/UpdateCheck.h"
#include "ui/platform/OpenUrl.h"
#include "ui/platform/TextConvert.h"

TformUpdates::TformUpdates(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lbStatus(new QLabel(QStringLiteral("Status:"), this)),
      me(new QPlainTextEdit(this)),
      lbRelease(new QLabel(this)),
      btUpdate(new QPushButton(QStringLiteral("Get Update"), this)),
      btCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("formUpdates"));
  setWindowTitle(QStringLiteral("Checking for Updates"));
  lbStatus->setObjectName(QStringLiteral("lbStatus"));
  me->setObjectName(QStringLiteral("me"));
  me->setReadOnly(true);
  me->setAccessibleName(QStringLiteral("Status"));
  lbStatus->setBuddy(me);
  lbRelease->setObjectName(QStringLiteral("lbRelease"));
  lbRelease->setTextFormat(Qt::RichText);
  lbRelease->setTextInteractionFlags(Qt::TextBrowserInteraction);
  lbRelease->setWordWrap(true);
  lbRelease->hide();
  connect(lbRelease, &QLabel::linkActivated, this,
          [](const QString& Link) { OpenUrl(QUrl(Link)); });
  // A program in a system location (a package's, in /usr/bin) is updated by the system's
  // package manager, not by a download, also when root runs it.
  Packaged = IsSystemLocation(ExecutableFolder());
  btUpdate->setObjectName(QStringLiteral("btUpdate"));
  btUpdate->setDefault(true);
  btUpdate->setEnabled(false);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  btCancel->setAutoDefault(false);
  connect(btUpdate, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &TformUpdates::reject);

  auto* Buttons = new QHBoxLayout();
  Buttons->addStretch();
  Buttons->addWidget(btUpdate);
  Buttons->addWidget(btCancel);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(lbStatus);
  Layout->addWidget(me);
  Layout->addWidget(lbRelease);
  Layout->addLayout(Buttons);
  resize(420, 260);
}

void TformUpdates::reject() {
  // While the server is asked, Cancel (or Escape) ends the request; the check then stops.
  if (FChecking) {
    FCancelRequested = true;
    return;
  }
  QDialog::reject();
}

bool TformUpdates::Work(long long SoFar) {
  QApplication::processEvents();
  return FCancelRequested;
}

void TformUpdates::ShowLines(const std::vector<std::string>& Lines) {
  me->clear();
  for (const std::string& Line : Lines) me->appendPlainText(ToQString(Line));
}

bool TformUpdates::CheckForUpdates(bool Automatic) {
  if (FChecking || isVisible()) return false;
  IConfig& Config = *GetConfig();
  if (Automatic && !AutomaticUpdateCheckDue(Config, LocalToday())) return false;
  const std::string GameCode = GetGame().GetGameCode();

  btUpdate->setEnabled(false);
  lbRelease->hide();
  ShowLines({CheckingForUpdatesText});
  FCancelRequested = false;
  TUpdateCheckResult Result;
  {
    // Up and modal while the request runs: the program repaints, and only Cancel answers.
    FChecking = true;
    struct TDone {
      TformUpdates& Form;
      ~TDone() {
        Form.FChecking = false;
        Form.hide();
        Form.setWindowModality(Qt::NonModal);
      }
    } Done{*this};
    setWindowModality(Qt::ApplicationModal);
    show();
    QApplication::processEvents();
    THttpClient Client(HttpOptions);
    Client.SetEvents(this);
    try {
      Result = RunUpdateCheck(Client, Config, GameCode, LocalToday());
    } catch (const EHttpCancelled&) {
      return false;
    }
  }
  ShowLines(Result.Lines);
  btUpdate->setEnabled(Result.NewRelease);
  // An automatic check says nothing unless there is something to get.
  if (Automatic && !Result.NewRelease) return false;
  const std::string Server = Result.NewRelease ? UpdateServerAddress(Config) : std::string();
#if defined(Q_OS_WIN)
  if (exec() != QDialog::Accepted) return false;
  // The installer replaces the running program, which therefore ends.
  OpenUrl(QUrl(ToQString(InstallerAddress(Server, GameCode))));
  return true;
#else
  // Elsewhere a new release comes from the release page (or the package manager), and
  // the program goes on.
  const QString Page = ToQString(Result.NewRelease ? ReleasePageAddress(Server) : std::string());
  if (Result.NewRelease) {
    QString Text = QStringLiteral("<a href=\"%1\">%1</a>").arg(Page.toHtmlEscaped());
    if (Packaged) Text += QStringLiteral(" &nbsp; Update it with your package manager");
    lbRelease->setText(Text);
    lbRelease->show();
  }
  if (exec() == QDialog::Accepted) OpenUrl(QUrl(Page));
  return false;
#endif
}
